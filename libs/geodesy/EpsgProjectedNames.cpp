#include "geodesy/EpsgProjectedNames.h"

#include "geodesy/GdalData.h"
#include "util/TextFiles.h"

#include <QFileInfo>
#include <QStringList>

namespace Tvl {
namespace GDALWrapper {

EpsgProjectedNames::EpsgProjectedNames()
{
    load();
}

bool EpsgProjectedNames::load()
{
    m_names.clear();
    initGdalData();
    return loadFile(gdalDataFolder() + QStringLiteral("/pcs.csv"));
}

bool EpsgProjectedNames::loadFile(const QString &path)
{
    m_names.clear();
    QStringList lines;
    if (!QFileInfo::exists(path) || !Util::readTextLines(lines, path))
        return false;
    // No CSV quoting is read: quotes stay part of the name and a comma ends it.
    for (const QString &line : lines) {
        const int first = line.indexOf(QLatin1Char(','));
        const int second = first < 0 ? -1 : line.indexOf(QLatin1Char(','), first + 1);
        if (second < 0)
            continue;
        const int code = line.left(first).toInt();
        if (code > 0 && !m_names.contains(code))
            m_names.insert(code, line.mid(first + 1, second - first - 1));
    }
    return !m_names.isEmpty();
}

} // namespace GDALWrapper
} // namespace Tvl
