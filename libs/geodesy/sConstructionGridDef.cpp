#include "geodesy/sConstructionGridDef.h"

#include <QStringList>

namespace Tvl {
namespace GDALWrapper {

QString sConstructionGridDef::toText() const
{
    if (kind == PointPairs) {
        return QString::asprintf("=%d,%.4f,%.4f,%.4f,%.4f,%.4f,%.4f,%.4f,%.4f,%.4f,%.4f", kind,
            p1.x, p1.y, p1.z, p2.x, p2.y, p2.z, p3.x, p3.y, p4.x, p4.y);
    }
    return QString::asprintf("=%d,%.4f,%.4f,%.4f,%.4f,%.4f,%.4f,%.5f,%.5f,%.9f,%.9f", kind, p1.x,
        p1.y, p1.z, p2.x, p2.y, p2.z, angle1, angle2, scaleX, scaleY);
}

sConstructionGridDef sConstructionGridDef::fromText(const QString &text)
{
    QString value = text;
    for (int i = 0; i < 2 && value.startsWith(QLatin1Char('=')); ++i)
        value.remove(0, 1);
    const QStringList pieces = value.split(QLatin1Char(','));
    sConstructionGridDef def;
    if (pieces.size() < 11)
        return def;
    const auto number = [&pieces](int i) { return pieces.at(i).trimmed().toDouble(); };
    def.kind = pieces.at(0).trimmed().toInt();
    if (def.kind == Parameters) {
        def.p1 = Math::Point3D(number(1), number(2), number(3));
        def.p2 = Math::Point3D(number(4), number(5), number(6));
        def.angle1 = number(7);
        def.angle2 = number(8);
        def.scaleX = number(9);
        def.scaleY = number(10);
    } else if (def.kind == PointPairs) {
        def.p1 = Math::Point3D(number(1), number(2), number(3));
        def.p2 = Math::Point3D(number(4), number(5), number(6));
        def.p3 = Math::Point3D(number(7), number(8), 0.0);
        def.p4 = Math::Point3D(number(9), number(10), 0.0);
    }
    return def;
}

} // namespace GDALWrapper
} // namespace Tvl
