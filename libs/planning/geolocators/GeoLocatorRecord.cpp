#include "planning/geolocators/GeoLocatorRecord.h"

#include "planning/TextFields.h"
#include "util/TimeText.h"

#include <QStringList>
#include <QVariant>

#include <cmath>

namespace Tvl::GL {

namespace {

const QString timePattern = QStringLiteral("yyyy-MM-dd hh:mm:ss");
constexpr int minimumFields = 18;

QString flagText(bool flag)
{
    return flag ? QStringLiteral("true") : QStringLiteral("false");
}

} // namespace

QString formatGeoLocatorRecord(const GeoLocator &item)
{
    QStringList fields;
    fields << QString::number(item.id()) << QString::number(item.type())
           << Planning::withoutFieldBreaks(item.description()) << flagText(item.isSelected())
           << flagText(item.isVisible()) << QString() << QString::number(item.sourceKind());
    for (int k = 0; k < GeoLocator::metaCount; ++k)
        fields << Planning::withoutFieldBreaks(item.metaValue(k).toString());
    fields << Planning::withoutFieldBreaks(item.imageFile())
           << item.time().toUTC().toString(timePattern) << Planning::fixedText(item.meanDeltaX(), 4)
           << Planning::fixedText(item.meanMp(), 4) << QString::number(item.shape().count());
    for (const Math::Point3D &p : item.shape().points()) {
        fields << Planning::fixedText(p.x, 3) << Planning::fixedText(p.y, 3)
               << Planning::fixedText(p.z, 3);
    }
    return fields.join(QLatin1Char(';')) + QStringLiteral("\r\n");
}

GeoLocator parseGeoLocatorRecord(const QString &line, int version)
{
    GeoLocator item;
    const QStringList f = line.split(QLatin1Char(';'));
    if (f.size() < minimumFields)
        return item;

    item.setId(f[0].toInt());
    item.setType(f[1].toInt());
    item.setDescription(f[2]);
    item.setSelected(QVariant(f[3]).toBool());
    item.setVisible(QVariant(f[4]).toBool());
    item.setSourceKind(f[6].toInt());
    if (version > 0) {
        for (int k = 0; k < GeoLocator::metaCount; ++k)
            item.setMetaValue(k, QVariant(f[7 + k]));
        item.setImageFile(f[12]);
    }
    item.setTime(Util::parseUtcDateTime(f[13], timePattern));

    int countField = 14;
    if (version >= 2) {
        item.setMeanDeltaX(Planning::numberOrZero(f[14]));
        item.setMeanMp(Planning::numberOrZero(f[15]));
        countField = 16;
    }
    bool ok = false;
    const qint64 n = f[countField].toInt(&ok);
    // 64-bit, so that no count wraps onto the field count.
    if (!ok || n < 0 || qint64(f.size()) != countField + 1 + 3 * n)
        return item;
    Math::PolyLine3D vertices;
    for (qint64 k = 0; k < n; ++k) {
        const int at = int(countField + 1 + 3 * k);
        vertices.addPoint(Math::Point3D(Planning::numberOrZero(f[at]),
            Planning::numberOrZero(f[at + 1]), Planning::numberOrZero(f[at + 2])));
    }
    item.setVertices(vertices);
    return item;
}

} // namespace Tvl::GL
