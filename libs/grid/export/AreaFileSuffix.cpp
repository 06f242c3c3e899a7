/*
 * Builds the name suffix that tells one area's export from another's, falling back on the id when
 * sanitizing leaves an empty name.
 */
#include "grid/export/AreaFileSuffix.h"

#include "util/FilePaths.h"

namespace Tvl::Grid::Export {

QString areaFileSuffix(const QString &areaName, int32_t areaId)
{
    const QString safe = Util::sanitizeFileName(areaName);
    if (safe.isEmpty())
        return QStringLiteral("_NoName") + QString::number(areaId);
    return QLatin1Char('_') + safe;
}

} // namespace Tvl::Grid::Export
