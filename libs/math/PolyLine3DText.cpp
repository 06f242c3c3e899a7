#include "math/PolyLine3D.h"

#include <QStringList>

namespace Tvl::Math {

QString PolyLine3D::verticesToText(
    const QString &separator, const QString &lineEnd, bool withZ, int decimals) const
{
    QString text;
    for (const Point3D &v : m_vertices) {
        text += QString::number(v.x, 'f', decimals) + separator + QString::number(v.y, 'f', decimals);
        if (withZ)
            text += separator + QString::number(v.z, 'f', decimals);
        text += lineEnd;
    }
    return text;
}

bool PolyLine3D::parseVertices(
    const QString &text, const QString &valueSeparator, const QString &lineSeparator)
{
    std::vector<Point3D> kept;
    for (const QString &line : text.split(lineSeparator, Qt::SkipEmptyParts)) {
        const QStringList parts = line.split(valueSeparator, Qt::SkipEmptyParts);
        if (parts.size() < 2)
            continue;
        bool okX = false;
        bool okY = false;
        bool okZ = true;
        const double x = parts[0].trimmed().toDouble(&okX);
        const double y = parts[1].trimmed().toDouble(&okY);
        const double z = parts.size() > 2 ? parts[2].trimmed().toDouble(&okZ) : 0.0;
        if (okX && okY && okZ)
            kept.emplace_back(x, y, z);
    }
    if (kept.empty())
        return false;
    m_vertices = std::move(kept);
    return true;
}

} // namespace Tvl::Math
