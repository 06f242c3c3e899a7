#pragma once

#include "export/ExportSettings.h"
#include "export/ExporterS7KSettings.h"
#include "export/IExporter.h"

#include "surveyconfig/systems/SystemMotion.h"

#include <QByteArray>

namespace Tvl::Data {
class RawDataMotion;
class RawDataPos;
} // namespace Tvl::Data

namespace GenericExport {

// Writes a 7k data file: the recorded 7k records of the selected devices, and position,
// attitude and heading records built from chosen systems in place of the sonar's own.
class ExporterS7K : public IExporter
{
public:
    static constexpr int ResonDecoderKind = 104;
    static constexpr int MessagePosition = 10022;
    static constexpr int MessageAttitude = 10023;
    static constexpr int MessageHeading = 10024;
    static constexpr int MessageMotion = 10026;

    explicit ExporterS7K(const QVariantMap &advanced);
    ~ExporterS7K() override;

    int formatId() const override;
    QString formatName() const override;
    QString fileExtension(const QString &inputPath) const override;
    bool wantsDecodedItems() const override;
    void prepare(const Tvl::SurveyConfig::SurveyConfiguration &configuration,
        const ExportSettings &settings) override;
    bool writeRawPacket(QIODevice *output, const ExportPacket &packet) override;

    const ExporterS7KSettings &s7kSettings() const { return m_s7k; }

    // A whole record: frame, data section and a zero checksum.
    static QByteArray record(quint32 type, double time, const QByteArray &data);
    static QByteArray positionRecord(const Tvl::Data::RawDataPos &position);
    QByteArray attitudeRecord(const Tvl::Data::RawDataMotion &motion) const;
    static QByteArray headingRecord(const Tvl::Data::RawDataMotion &motion);
    // UTM zone of a longitude; -180 counts as zone 1.
    static int zoneOf(double longitude);

private:
    bool isReplaced(int messageType) const;
    bool writeRecorded(QIODevice *output, const ExportPacket &packet) const;

    ExporterS7KSettings m_s7k;
    ExportSettings m_settings;
    Tvl::SurveyConfig::SystemMotion m_mru;
};

} // namespace GenericExport
