#pragma once

#include "export/ExportSettings.h"
#include "export/ExporterBinaryDumpSettings.h"
#include "export/IExporter.h"

#include <map>
#include <utility>

namespace GenericExport {

// Writes the recorded packets of the selected devices byte for byte, framed as its settings say.
class ExporterBinaryDump : public IExporter
{
public:
    ExporterBinaryDump();
    ~ExporterBinaryDump() override;

    int formatId() const override;
    QString formatName() const override;
    QString fileExtension(const QString &inputPath) const override;
    void prepare(const Tvl::SurveyConfig::SurveyConfiguration &configuration,
        const ExportSettings &settings) override;
    bool writeRawPacket(QIODevice *output, const ExportPacket &packet) override;

    const ExporterBinaryDumpSettings &dumpSettings() const { return m_dump; }

private:
    QString fieldText(int id, const ExportPacket &packet) const;

    ExporterBinaryDumpSettings m_dump;
    ExportSettings m_settings;
    // Device id to (port description, device name).
    std::map<int, std::pair<QString, QString>> m_devices;
};

} // namespace GenericExport
