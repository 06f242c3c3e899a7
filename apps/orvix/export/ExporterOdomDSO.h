#pragma once

#include "export/ExportSettings.h"
#include "export/IExporter.h"

namespace GenericExport {

// Writes the recorded Echotrac packets of the selected devices, each behind the fixed
// 32-byte record header that eChart reads.
class ExporterOdomDSO : public IExporter
{
public:
    // The decoder kind of the Echotrac packets.
    static constexpr int EchotracDecoderKind = 101;
    static constexpr int HeaderSize = 32;

    ExporterOdomDSO();
    ~ExporterOdomDSO() override;

    int formatId() const override;
    QString formatName() const override;
    QString fileExtension(const QString &inputPath) const override;
    bool forcesRunInOut() const override;
    void prepare(const Tvl::SurveyConfig::SurveyConfiguration &configuration,
        const ExportSettings &settings) override;
    bool writeRawPacket(QIODevice *output, const ExportPacket &packet) override;

    static QByteArray recordHeader(double time, int payloadLength);

private:
    ExportSettings m_settings;
};

} // namespace GenericExport
