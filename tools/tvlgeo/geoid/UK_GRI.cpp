#include "tvlgeo/geoid/UK_GRI.h"

#include "tvlgeo/geoid/QTextStreamEx.h"

namespace Tvl::TvlGeo {

QString UK_GRI::extension() const
{
    return QStringLiteral("gri");
}

QString UK_GRI::description() const
{
    return QStringLiteral("ASCII Grid gri file (OSGM15)");
}

GeoidReadResult UK_GRI::read(
    const GeoidConversionSettings & /*settings*/, QTextStreamEx &input, Util::IProgress *progress)
{
    GeoidReadResult result = startRead(QStringLiteral("Reading UK_GRI File..."), progress);
    GtxGrid &grid = *result.grid;

    bool headerFound = false;
    while (!input.atEnd()) {
        const QStringList parts = splitAtBlanks(input.readLine().trimmed());
        if (!headerFound) {
            grid.nullValue = 999999999.0;
            if (parts.size() != 6)
                continue;
            grid.latOrigin = number(parts.at(0));
            grid.lonOrigin = number(parts.at(2));
            grid.latStep = number(parts.at(4));
            grid.lonStep = number(parts.at(5));
            grid.columnCount = nodeCount(grid.lonOrigin, number(parts.at(3)), grid.lonStep);
            grid.rowCount = nodeCount(grid.latOrigin, number(parts.at(1)), grid.latStep);
            grid.northFirst = true;
            headerFound = grid.latStep != 0.0 && grid.columnCount != 0 && grid.rowCount != 0;
            continue;
        }
        for (const QString &part : parts) {
            bool ok = false;
            const double height = part.toDouble(&ok);
            if (!ok)
                continue;
            grid.nodes.emplace_back(0.0, 0.0, height);
            if (reportHeight(result, progress))
                return result;
        }
    }
    if (!headerFound) {
        grid.clear();
        result.message = QStringLiteral("Unable to Read Header, is this really a UK GRI file?");
    }
    return result;
}

} // namespace Tvl::TvlGeo
