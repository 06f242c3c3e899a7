/*
 * Reads a binary grid through a fixed frame, into which a format plugs its layout, its header
 * decoding and the decoding of one value. Control runs from layout() through the size check to
 * readHeader(), which sets the counts, the steps and the place of the first node, and then row by
 * row through one buffer. The device is read in sequence, so nothing may move its position between
 * the header and the last row.
 */
#include "tvlgeo/geoid/BinaryGridReader.h"

#include "tvlgeo/geoid/QTextStreamEx.h"

#include "math/ScalarMath.h"
#include "util/IProgress.h"

#include <QIODevice>

#include <vector>

namespace Tvl::TvlGeo {

bool BinaryGridReader::needsCrs() const
{
    return false;
}

bool BinaryGridReader::isBinary() const
{
    return true;
}

int BinaryGridReader::valueSize() const
{
    return layout().valueSize;
}

bool BinaryGridReader::validCounts(std::int32_t rows, std::int32_t columns)
{
    return rows > 0 && columns > 0;
}

GeoidReadResult BinaryGridReader::read(
    const GeoidConversionSettings & /*settings*/, QTextStreamEx &input, Util::IProgress *progress)
{
    GeoidReadResult result;
    result.grid = std::make_shared<GtxGrid>();
    GtxGrid &grid = *result.grid;
    const Layout format = layout();
    QIODevice *file = input.fileDevice;
    if (!file || input.fileSize < format.minimumSize) {
        result.message = format.tooSmallText;
        return result;
    }
    const QByteArray header = file->read(format.headerSize);
    Rows rows;
    // The order matters: readHeader() sees only a header of full length, and the counts are tested
    // only after it has set them.
    if (header.size() != format.headerSize || !readHeader(header, result, rows)
        || !validCounts(grid.rowCount, grid.columnCount)) {
        result.message = format.badHeaderText;
        return result;
    }
    // Eastings of a projected file are left as they are.
    if (result.isGrid) {
        // The header's origin and the first node's longitude go through the same normalization;
        // changing one alone could set them a turn apart.
        grid.lonOrigin = Math::normalizeAngle180(grid.lonOrigin);
        rows.firstLongitude = Math::normalizeAngle180(rows.firstLongitude);
    }

    const int size = valueSize();
    // Widened before the multiplication: 600,000,000 columns of 4 bytes make 2,400,000,000, more
    // than a 32-bit int holds.
    const qint64 rowBytes = qint64(grid.columnCount) * size;
    // A file shorter than its header says would give nodes of stale bytes: refuse it.
    if (input.fileSize < format.headerSize + rowBytes * grid.rowCount) {
        grid.clear();
        result.message = QStringLiteral(
            "The file ends before its last row; it is shorter than its header says.");
        return result;
    }

    if (progress) {
        progress->setText(format.readingText);
        progress->setProgress(0);
    }
    std::vector<char> buffer(std::size_t(rowBytes), 0);
    grid.nodes.reserve(std::size_t(grid.rowCount) * std::size_t(grid.columnCount));
    double latitude = rows.firstLatitude;
    for (std::int32_t row = 0; row < grid.rowCount; ++row) {
        if (file->read(buffer.data(), rowBytes) != rowBytes) {
            grid.clear();
            result.message = QStringLiteral("The file could not be read to its end.");
            return result;
        }
        for (std::int32_t column = 0; column < grid.columnCount; ++column) {
            // Longitudes are worked out from the first one: from 5 with a step of 0.25, column 3
            // lies at 5.75.
            grid.nodes.emplace_back(rows.firstLongitude + column * grid.lonStep, latitude,
                value(buffer.data() + std::size_t(column) * std::size_t(size)));
        }
        latitude += rows.latitudeStep;
        if (progress && progress->setProgress(int(qint64(row) * 100 / grid.rowCount)))
            break;
    }
    return result;
}

} // namespace Tvl::TvlGeo
