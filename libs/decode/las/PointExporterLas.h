#pragma once

#include "decode/las/IPointExporter.h"

#include <memory>

namespace Tvl::Data {
struct PingBeam;
}

namespace Tvl::Decode {

class ILasPointWrapper;

// LAS 1.2 points of record format 3 from processed pings: LAS is written directly, LAZ
// through the LASzip library, loaded at run time; without that library LAZ fails with a
// clear message. In update mode the classification and withheld flag of an existing file's
// points are written into "EDIT_" + its name beside it, compressed like the input.
class PointExporterLas : public IPointExporter
{
public:
    explicit PointExporterLas(bool compressed);
    ~PointExporterLas() override;
    PointExporterLas(const PointExporterLas &) = delete;
    PointExporterLas &operator=(const PointExporterLas &) = delete;

    QString defaultExtension() const override;
    bool open(const QString &path, int mode, int flags) override;
    bool isReady() const override;
    // A new file is created by the first ping, whose reference position gives its offsets.
    bool writePing(const Data::PingResult &ping) override;
    bool close() override;
    QString errorText() const override { return m_error; }

    // The edited copy's path of an input file.
    static QString editFileName(const QString &input);

private:
    int m_mode = 0;
    int m_flags = 0;
    QString m_path;
    bool m_compressed;
    std::unique_ptr<ILasPointWrapper> m_wrapper;
    QString m_error;
};

} // namespace Tvl::Decode
