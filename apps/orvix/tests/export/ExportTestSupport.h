#pragma once

#include "export/ExportPacket.h"
#include "export/IExporter.h"

#include "surveyconfig/SurveyConfiguration.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace ExportTest {

struct RecordedPacket
{
    int deviceId = 1;
    int messageId = 0;
    int decoderKind = 0;
    double time = 0.0;
    QByteArray bytes;
};

// An own raw file holding the configuration, then the packets; the header's first time
// orders files for the export.
bool writeRawFile(const QString &path, double firstTime,
    const Tvl::SurveyConfig::SurveyConfiguration &configuration,
    const std::vector<RecordedPacket> &packets);

// Seconds since 1970 of a UTC date and time.
double utc(int year, int month, int day, int hour, int minute, int second, int millisecond = 0);

// Notes every call the job makes and writes each packet's bytes.
class RecordingExporter : public GenericExport::IExporter
{
public:
    struct Log
    {
        QStringList calls;
        int prepareCount = 0;
        int currentFile = -1;
        std::vector<int> beginIndexes;
        std::vector<int> endIndexes;
        int finishCount = 0;
        int packets = 0;
    };

    explicit RecordingExporter(Log &log)
        : m_log(log)
    { }

    int formatId() const override { return 99; }
    QString formatName() const override { return QStringLiteral("Recording"); }
    QString fileExtension(const QString &) const override { return QStringLiteral("S7K"); }
    void prepare(const Tvl::SurveyConfig::SurveyConfiguration &,
        const GenericExport::ExportSettings &) override;
    void beginFile(QIODevice *, const QString &, const Tvl::SurveyConfig::SurveyConfiguration &,
        int fileIndex) override;
    bool writeRawPacket(QIODevice *output, const GenericExport::ExportPacket &packet) override;
    void endFile(QIODevice *, const QString &, int fileIndex) override;
    void finish() override;

private:
    Log &m_log;
};

} // namespace ExportTest
