#include "ranvel/app/PositionLine.h"

#include <QLocale>
#include <QStringList>

bool PositionLine::parse(const QString &line, PositionLine &position)
{
    const QStringList parts = line.split(QLatin1Char(','));
    if (parts.size() < 6 || parts[0] != QLatin1String("Pos"))
        return false;
    const QLocale c = QLocale::c();
    // The trailing CR of the writer's line end stays on the last field.
    position.latitude = c.toDouble(parts[3].trimmed());
    position.longitude = c.toDouble(parts[4].trimmed());
    position.height = c.toDouble(parts[5].trimmed());
    return true;
}
