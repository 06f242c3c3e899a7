#include "tvlgeo/geoid/IGN_MNT.h"

#include "tvlgeo/geoid/QTextStreamEx.h"

namespace Tvl::TvlGeo {

QString IGN_MNT::extension() const
{
    return QStringLiteral("mnt");
}

QString IGN_MNT::description() const
{
    return QStringLiteral("IGN France MNT File");
}

GeoidReadResult IGN_MNT::read(
    const GeoidConversionSettings & /*settings*/, QTextStreamEx &input, Util::IProgress *progress)
{
    GeoidReadResult result = startRead(QStringLiteral("Reading MNT File..."), progress);
    GtxGrid &grid = *result.grid;
    const QStringList header = splitAtBlanks(input.readLine());
    const int stride = header.size() >= 12 ? header.at(6).toInt() : 0;
    if (header.size() < 12) {
        result.message = QStringLiteral("Can not read header, should have 12 fields");
        return result;
    }
    grid.lonOrigin = number(header.at(0));
    grid.latOrigin = number(header.at(2));
    grid.lonStep = number(header.at(4));
    grid.latStep = number(header.at(5));
    grid.columnCount = nodeCount(grid.lonOrigin, number(header.at(1)), grid.lonStep);
    grid.rowCount = nodeCount(grid.latOrigin, number(header.at(3)), grid.latStep);
    grid.northFirst = true;
    // A stride below 1 would never move on to the next height; an empty grid has no place
    // for heights either.
    if (stride < 1 || grid.columnCount == 0 || grid.rowCount == 0) {
        result.message = QStringLiteral("Can not read header, should have 12 fields");
        return result;
    }

    std::size_t n = 0;
    while (!input.atEnd()) {
        const QStringList parts = splitAtBlanks(input.readLine());
        for (int i = 0; i < parts.size(); i += stride, ++n) {
            const auto column = static_cast<double>(n % std::size_t(grid.columnCount));
            const auto row = static_cast<double>(
                grid.rowCount - std::int64_t(n / std::size_t(grid.columnCount)) - 1);
            grid.nodes.emplace_back(column, row, number(parts.at(i)));
            if (reportHeight(result, progress))
                return result;
        }
    }
    return result;
}

} // namespace Tvl::TvlGeo
