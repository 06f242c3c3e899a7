#pragma once

#include "decode/files/IResultFileReader.h"
#include "math/CRSDef.h"

#include <QString>

#include <memory>
#include <vector>

namespace Tvl::Decode {

// Any raster GDAL opens, read as soundings: every cell with data becomes a beam at the cell
// centre, each row delivered in chunks of at most 256 cells as pings.
class GDALGridReader : public IResultFileReader
{
public:
    GDALGridReader();
    explicit GDALGridReader(const Math::CRSDef &crs);
    ~GDALGridReader() override;
    GDALGridReader(const GDALGridReader &) = delete;
    GDALGridReader &operator=(const GDALGridReader &) = delete;

    bool open(const QString &path) override;
    void close() override;
    int formatNumber() const override;
    bool isOpen() const override;
    // A chunk whose cells are all without data gives a ping without beams.
    bool readNextPing(Data::PingResult &ping) override;
    int progressPercent() const override;

    int width() const { return m_width; }
    int height() const { return m_height; }
    // The chunks of a row: equal widths up to 256, a remainder of up to 64 joining the last.
    static std::vector<int> chunkWidths(int width);

private:
    struct Dataset;

    Math::CRSDef m_crs; // kept, not used in reading
    std::unique_ptr<Dataset> m_dataset;
    int m_width = 0;
    int m_height = 0;
    std::vector<int> m_chunkWidths;
    std::vector<double> m_rowBuffer;
    int m_row = 0;
    int m_chunk = 0;
    qint64 m_pingCounter = 0;
};

} // namespace Tvl::Decode
