#include "tvlgeo/geoid/ICGEMGdf.h"

#include "tvlgeo/geoid/QTextStreamEx.h"

#include <QMap>

namespace Tvl::TvlGeo {

QString ICGEMGdf::extension() const
{
    return QStringLiteral("gdf");
}

QString ICGEMGdf::description() const
{
    return QStringLiteral("ICGEM Geoid File (GDF)");
}

GeoidReadResult ICGEMGdf::read(
    const GeoidConversionSettings & /*settings*/, QTextStreamEx &input, Util::IProgress *progress)
{
    GeoidReadResult result = startRead(QStringLiteral("Reading ICGEMGdf File..."), progress);
    GtxGrid &grid = *result.grid;

    bool inHeader = false;
    bool headerDone = false;
    QMap<QString, QString> keys;
    while (!headerDone && !input.atEnd()) {
        const QString line = input.readLine().trimmed();
        if (!inHeader) {
            inHeader = line.contains(QLatin1String("generating_institute"));
            continue;
        }
        if (line.contains(QLatin1String("end_of_head"))) {
            headerDone = true;
            break;
        }
        const QStringList parts = splitAtBlanks(line);
        if (parts.size() == 2)
            keys.insert(parts.at(0).trimmed(), parts.at(1).trimmed());
    }
    if (!headerDone) {
        grid.clear();
        result.message = QStringLiteral("Unable to Read Header, is this an ICGEMGdf file?");
        return result;
    }

    const auto value = [&keys](const char *key) { return number(keys.value(QLatin1String(key))); };
    grid.nullValue = value("gapvalue");
    grid.latOrigin = value("latlimit_south");
    grid.lonOrigin = value("longlimit_west");
    grid.columnCount = keys.value(QStringLiteral("longitude_parallels")).toInt();
    grid.rowCount = keys.value(QStringLiteral("latitude_parallels")).toInt();
    grid.latStep = grid.lonStep = value("gridstep");
    grid.northFirst = true;
    if (keys.value(QStringLiteral("grid_format")) != QLatin1String("long_lat_value")
        || grid.latStep == 0.0 || grid.columnCount == 0 || grid.rowCount == 0) {
        result.message = QStringLiteral("Unable to interprete ICGEM GDF Header");
        return result;
    }

    while (!input.atEnd()) {
        const QStringList parts = splitAtBlanks(input.readLine().trimmed());
        if (parts.size() != 3)
            continue;
        grid.nodes.emplace_back(number(parts.at(0)), number(parts.at(1)), number(parts.at(2)));
        if (reportHeight(result, progress))
            return result;
    }
    return result;
}

} // namespace Tvl::TvlGeo
