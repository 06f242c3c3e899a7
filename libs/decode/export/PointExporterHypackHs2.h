#pragma once

#include "decode/files/IPointExporter.h"

#include <QString>

#include <memory>

namespace Tvl::Platform {
class IHs2Kit;
}

namespace Tvl::Decode {

// Beam flags written back into a HYPACK HS2 file through the HS2 reader kit, record by
// record; the kit rewrites the file when it is closed.
class PointExporterHypackHs2 : public IPointExporter
{
public:
    // The system's kit; without it every open fails.
    PointExporterHypackHs2();
    // Null stands for a missing kit. programPath: the file whose folder the kit writes into.
    PointExporterHypackHs2(std::unique_ptr<Platform::IHs2Kit> kit, const QString &programPath);
    ~PointExporterHypackHs2() override;

    QString checkAccess() const override;
    bool writesNewFiles() const override { return false; }
    bool updatesInPlace() const override { return true; }
    QString defaultSuffix() const override { return QStringLiteral("h2s"); }
    bool open(const QString &path, int mode, int selection, bool singleOutput) override;
    bool isOpen() const override { return m_recordCount > 0; }
    bool writePing(const Data::PingResult &) override { return false; }
    // Beams of the record without a point stay rejected; beam numbers above the kit's
    // buffer are left out.
    bool updatePing(const Data::PingResult &ping) override;
    bool close(int reason) override;

private:
    std::unique_ptr<Platform::IHs2Kit> m_kit;
    QString m_programPath;
    QString m_path;
    int m_recordCount = 0;
};

} // namespace Tvl::Decode
