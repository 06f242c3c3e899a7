/*
 * Turns a text file of points into the nodes of a GtxGrid, x from the easting and y from the
 * northing. read() decodes line by line with the format from the settings; for a gridded kind it
 * then has deriveGridHeader() sort the nodes into rows and work out origin, counts and steps.
 */
#include "tvlgeo/geoid/ASCII_Base.h"

#include "tvlgeo/geoid/GeoidConversionSettings.h"
#include "tvlgeo/geoid/QTextStreamEx.h"

#include "data/results/PingBeam.h"
#include "decode/files/PointLabels.h"
#include "decode/formats/CodecASCII.h"
#include "decode/formats/FormatDef.h"
#include "util/IProgress.h"

#include <algorithm>

namespace Tvl::TvlGeo {

bool ASCII_Base::needsCrs() const
{
    return true;
}

GeoidReadResult ASCII_Base::read(
    const GeoidConversionSettings &settings, QTextStreamEx &input, Util::IProgress *progress)
{
    Decode::Fmt::FormatDef format;
    const bool formatValid
        = format.fromSettingsMap(settings.asciiFormat, QString()) && !format.fields.isEmpty();
    Decode::CodecASCII codec;
    codec.setOptions(&format);

    GeoidReadResult result;
    result.isGrid = formatValid && isGridded();
    result.grid = std::make_shared<GtxGrid>();
    GtxGrid &grid = *result.grid;
    if (progress) {
        progress->setText(QStringLiteral("Reading ASCII File..."));
        progress->setProgress(0);
    }

    Decode::PointLabels labels;
    // Lines the codec cannot decode, such as headings, are passed over without an error.
    while (!input.atEnd()) {
        const QString line = input.readLine();
        Data::PingBeam beam {};
        if (codec.decodeLine(line, beam, labels))
            grid.nodes.emplace_back(beam.easting, beam.northing, Data::getBeamZ(beam));
        const qint64 position = input.fileDevice ? input.fileDevice->pos() : 0;
        const int percent = input.fileSize > 0 ? int(position * 100 / input.fileSize) : 0;
        // A true return is the user's cancel; the result then holds the nodes so far and the
        // message, with no header derived.
        if (progress && progress->setProgress(percent)) {
            result.message = QStringLiteral("Cancelled By User");
            return result;
        }
    }

    // These values stand for loose points; only a regular grid gets others below.
    grid.latOrigin = grid.lonOrigin = grid.latStep = grid.lonStep = 0.0;
    grid.rowCount = grid.columnCount = 0;
    grid.northFirst = false;
    grid.nullValue = settings.noDataValue;
    if (result.isGrid && !grid.nodes.empty())
        result.message = deriveGridHeader(grid);
    return result;
}

// Needs at least one node, which read() checks; columns is then never zero. Equal y values are
// matched exactly, without tolerance.
QString ASCII_Base::deriveGridHeader(GtxGrid &grid)
{
    auto &nodes = grid.nodes;
    std::sort(nodes.begin(), nodes.end(),
        [](const Math::Point3D &a, const Math::Point3D &b) { return a.y < b.y; });
    const auto firstRowEnd = std::find_if(
        nodes.begin(), nodes.end(), [&nodes](const Math::Point3D &n) { return n.y != nodes[0].y; });
    // The lowest row sets the width. With 7 nodes, 3 of them on the lowest y, rows is 7 / 3 = 2,
    // and 2 * 3 is not 7, so the file is refused.
    const auto columns = std::size_t(firstRowEnd - nodes.begin());
    const std::size_t rows = nodes.size() / columns;

    // Rows of different lengths would scramble the blocks below and misplace every height.
    bool regular = nodes.size() == rows * columns;
    for (std::size_t r = 0; regular && r < rows; ++r) {
        const double y = nodes[r * columns].y;
        regular = std::all_of(nodes.begin() + std::ptrdiff_t(r * columns),
            nodes.begin() + std::ptrdiff_t((r + 1) * columns),
            [y](const Math::Point3D &n) { return n.y == y; });
    }
    if (!regular) {
        return QStringLiteral(
            "The rows of the file do not all hold the same number of points; it is not a "
            "regular grid.");
    }

    // The sort by y left the order within a row open.
    for (std::size_t r = 0; r < rows; ++r) {
        std::sort(nodes.begin() + std::ptrdiff_t(r * columns),
            nodes.begin() + std::ptrdiff_t((r + 1) * columns),
            [](const Math::Point3D &a, const Math::Point3D &b) { return a.x < b.x; });
    }
    grid.columnCount = std::int32_t(columns);
    grid.rowCount = std::int32_t(rows);
    grid.latOrigin = nodes.front().y;
    grid.lonOrigin = nodes.front().x;
    if (nodes.size() >= 2)
        grid.lonStep = nodes[1].x - nodes[0].x;
    // Averaged over all rows: y from 50.00 to 50.02 in 3 rows gives 0.01.
    if (rows > 1)
        grid.latStep = (nodes.back().y - grid.latOrigin) / double(rows - 1);
    return QString();
}

} // namespace Tvl::TvlGeo
