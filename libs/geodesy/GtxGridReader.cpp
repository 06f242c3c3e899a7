/*
 * Walks a mapped GTX grid one row per call, turning each node into a longitude, latitude and
 * height point, transforming it from WGS 84 when a target was given, and clipping it to the area.
 * A successful open must come before readNextRow. The row counter doubles as the open flag: -1
 * means closed, and the header's row count means finished.
 */
#include "geodesy/GtxGridReader.h"

#include "geodesy/GeoTransform.h"
#include "math/Point3D.h"

#include <QtEndian>

#include <cstring>

namespace Tvl {
namespace GDALWrapper {

GtxGridReader::GtxGridReader() = default;

GtxGridReader::GtxGridReader(
    const Math::CRSDef &target, bool heightMode, const Math::PolyLine3D &area)
    : m_transform(std::make_unique<GeoTransform>(Math::CRSDef::wgs84(), target, heightMode ? 1 : 0))
    , m_areaLine(area)
    , m_area(area, false)
{
}

GtxGridReader::~GtxGridReader() = default;

bool GtxGridReader::open(const QString &path)
{
    close();
    m_failedTransforms = 0;
    GtxFileInfo header = readGtxFileInfo(path, false);
    // Computed in 64 bits, since 50000 x 50000 nodes of 4 bytes already exceed a 32-bit integer.
    const int64_t needed = header.headerSize
        + static_cast<int64_t>(header.rows) * static_cast<int64_t>(header.columns) * 4;
    if (!header.valid || header.rows < 0 || header.columns < 0 || !m_file.open(path)
        || m_file.size() < needed) {
        // A truncated grid would be read past its end.
        m_file.close();
        m_header = GtxFileInfo();
        return false;
    }
    m_header = header;
    m_nextRow = 0;
    return true;
}

void GtxGridReader::close()
{
    m_file.close();
    // The header stays as it was; only the file and the row position are given up.
    m_nextRow = -1;
}

bool GtxGridReader::rewind()
{
    // The count of failed transformations runs on, so nodes refused in a second pass are counted
    // again.
    if (isOpen())
        m_nextRow = 0;
    return isOpen();
}

void GtxGridReader::clearArea()
{
    // With the line empty, readNextRow no longer clips, since it needs at least two points to do
    // so.
    m_areaLine.clear();
    m_area.clear();
}

Math::PolyLine3D GtxGridReader::readNextRow(int32_t &percent)
{
    Math::PolyLine3D row;
    if (!isOpen() || m_nextRow >= m_header.rows) {
        percent = 100;
        return row;
    }
    // Counts the rows before this one: row 50 of 200 gives 25. The last row still stays below 100,
    // so percent 100 marks the end, while an empty row alone may just have had all its nodes left
    // out.
    percent = static_cast<int32_t>(static_cast<int64_t>(m_nextRow) * 100 / m_header.rows);
    const uchar *values = m_file.begin() + m_header.headerSize
        + static_cast<int64_t>(m_header.columns) * m_nextRow * 4;
    const bool clip = m_areaLine.count() >= 2;
    for (int32_t i = 0; i < m_header.columns; ++i) {
        // The bytes are swapped as an integer and then copied into the float, so no float ever
        // holds the unswapped bits.
        const quint32 bits = qFromBigEndian<quint32>(values + static_cast<int64_t>(i) * 4);
        float v;
        std::memcpy(&v, &bits, sizeof v);
        if (v == m_header.noDataValue)
            continue;
        Math::Point3D p(m_header.deltaLongitude * i + m_header.lowerLeftLongitude,
            m_header.deltaLatitude * m_nextRow + m_header.lowerLeftLatitude, v);
        // A refused node would put degrees among the metres.
        if (m_transform && !m_transform->transform(p)) {
            ++m_failedTransforms;
            continue;
        }
        // The area is tested after the transformation, so its points must be in target
        // coordinates.
        if (!clip || m_area.contains(p.x, p.y))
            row.addPoint(p);
    }
    // Read as zeros past where the file now ends (cut shorter by another program, its disk
    // gone), whatever page the cut fell in: no nodes, and no rows after it.
    if (values + static_cast<int64_t>(m_header.columns) * 4 > m_file.begin() + m_file.endNow()) {
        m_nextRow = m_header.rows;
        percent = 100;
        return Math::PolyLine3D();
    }
    ++m_nextRow;
    return row;
}

} // namespace GDALWrapper
} // namespace Tvl
