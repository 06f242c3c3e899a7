#include "ranvel/app/PositionLine.h"

#include "util/CNumber.h"

#include <QStringList>

bool PositionLine::parse(const QString &line, PositionLine &position)
{
    const QStringList parts = line.split(QLatin1Char(','));
    if (parts.size() < 6 || parts[0] != QLatin1String("Pos"))
        return false;
    // The trailing CR of the writer's line end stays on the last field.
    position.latitude = Tvl::Util::cDouble(parts[3]);
    position.longitude = Tvl::Util::cDouble(parts[4]);
    position.height = Tvl::Util::cDouble(parts[5]);
    return true;
}
