/*
 * Declares an exporter that is also a QObject, because the text to write arrives through a signal.
 * Output pointer and write flag carry the state between the feeding call and the slot it triggers.
 */
#pragma once

#include "export/ExportSettings.h"
#include "export/IExporter.h"

#include <QObject>

namespace Tvl::OrvixShared {
class GenericOutCore;
} // namespace Tvl::OrvixShared

namespace GenericExport {

// Feeds recorded items, offline, through the user's ASCII output streams and writes what
// they emit.
class ExporterGenericASCII : public QObject, public IExporter
{
    Q_OBJECT

public:
    ExporterGenericASCII();
    ~ExporterGenericASCII() override;

    int formatId() const override;
    QString formatName() const override;
    QString fileExtension(const QString &inputPath) const override;
    bool wantsDecodedItems() const override;
    bool needsResults() const override;
    void prepare(const Tvl::SurveyConfig::SurveyConfiguration &configuration,
        const ExportSettings &settings) override;
    bool writeRawPacket(QIODevice *output, const ExportPacket &packet) override;
    bool writeResult(QIODevice *output, const Tvl::Data::IData_Ptr &result) override;

private slots:
    // Runs during feed(), which must have set m_output before.
    void onOutputData(int streamIndex, const QByteArray &data, double dataTime);

private:
    // True when the last text emitted for these items was written completely, false when none was
    // emitted.
    bool feed(QIODevice *output, const std::vector<Tvl::Data::IData_Ptr> &items);

    ExportSettings m_settings;
    Tvl::OrvixShared::GenericOutCore *m_core = nullptr; // a child
    // Set anew by each feed() call that is given an output.
    QIODevice *m_output = nullptr; // not owned
    bool m_lastWriteComplete = false;
    // Worked out by prepare() from the stream definitions.
    bool m_needsResults = false;
};

} // namespace GenericExport
