#pragma once

#include "geodesy/GtxFileInfo.h"
#include "math/CRSDef.h"
#include "math/PointInPolygon.h"
#include "math/PolyLine3D.h"
#include "util/MappedFile.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace Tvl {
namespace GDALWrapper {

class GeoTransform;

// A GTX geoid grid handed out row by row, south to north and west to east within a row, as
// points in a target reference system, optionally clipped to an area. Nodes marked missing and
// nodes the transformation refuses are left out; the refused ones are counted.
class GtxGridReader
{
public:
    // No transformation, no area.
    GtxGridReader();
    // heightMode false keeps the file's values as they are.
    GtxGridReader(const Math::CRSDef &target, bool heightMode, const Math::PolyLine3D &area);
    ~GtxGridReader();
    GtxGridReader(const GtxGridReader &) = delete;
    GtxGridReader &operator=(const GtxGridReader &) = delete;

    // Closes first. False for a file that cannot be read or is shorter than its header says.
    bool open(const QString &path);
    bool isOpen() const { return m_nextRow >= 0; }
    void close();
    bool rewind();
    void clearArea();

    const GtxFileInfo &header() const { return m_header; }
    // The next row's points; empty with percent 100 after the last row.
    Math::PolyLine3D readNextRow(int32_t &percent);
    // Nodes left out because the transformation failed, since the last open.
    int64_t failedTransforms() const { return m_failedTransforms; }
    // Whether another program cut the file shorter, or its disk went away, while it was read:
    // the rows from there on were not read.
    bool changedWhileRead() const { return m_file.endNow() < m_file.size(); }

private:
    GtxFileInfo m_header;
    Util::MappedFile m_file;
    std::unique_ptr<GeoTransform> m_transform;
    int32_t m_nextRow = -1;
    Math::PolyLine3D m_areaLine;
    Math::PointInPolygon m_area;
    int64_t m_failedTransforms = 0;
};

} // namespace GDALWrapper
} // namespace Tvl
