#include "GrabCalibrationSet.h"

void GrabCalibrationSet::writeTo(QVariantMap &map, const QString &prefix) const
{
    map.insert(prefix + QStringLiteral("RefHeight"), referenceHeight);
    map.insert(prefix + QStringLiteral("FWLength"), frontWireLength);
    map.insert(prefix + QStringLiteral("BWLength"), backWireLength);
    map.insert(prefix + QStringLiteral("DistanceLSBToTip"), tipDistance);
    map.insert(prefix + QStringLiteral("BoomAngle"), boomAngle);
    map.insert(prefix + QStringLiteral("Time"), time);
    for (int k = 0; k < PositionCount; ++k) {
        const Tvl::Data::VehicleOffsetPosition &p = positions[static_cast<size_t>(k)];
        const QString key = prefix + QStringLiteral("_Position") + QString::number(k + 1);
        map.insert(key + QStringLiteral("LocationID"), p.offsetId);
        map.insert(key + QStringLiteral("IsCOG"), p.isReference);
        map.insert(key + QStringLiteral("HeightWL"), p.heightWL);
        map.insert(key + QStringLiteral("Easting"), p.easting);
        map.insert(key + QStringLiteral("Northing"), p.northing);
        map.insert(key + QStringLiteral("Height"), p.height);
        map.insert(key + QStringLiteral("Lat"), p.latitude);
        map.insert(key + QStringLiteral("Lon"), p.longitude);
        map.insert(key + QStringLiteral("HtWgs"), p.ellipsoidHeight);
    }
}

void GrabCalibrationSet::readFrom(const QVariantMap &map, const QString &prefix)
{
    *this = GrabCalibrationSet();
    const auto number = [&map](const QString &key) { return map.value(key, 0.0).toDouble(); };
    referenceHeight = number(prefix + QStringLiteral("RefHeight"));
    frontWireLength = number(prefix + QStringLiteral("FWLength"));
    backWireLength = number(prefix + QStringLiteral("BWLength"));
    tipDistance = number(prefix + QStringLiteral("DistanceLSBToTip"));
    boomAngle = number(prefix + QStringLiteral("BoomAngle"));
    time = number(prefix + QStringLiteral("Time"));
    for (int k = 0; k < PositionCount; ++k) {
        Tvl::Data::VehicleOffsetPosition &p = positions[static_cast<size_t>(k)];
        const QString key = prefix + QStringLiteral("_Position") + QString::number(k + 1);
        p.offsetId = map.value(key + QStringLiteral("LocationID")).toInt();
        p.isReference = map.value(key + QStringLiteral("IsCOG")).toBool();
        p.heightWL = number(key + QStringLiteral("HeightWL"));
        p.easting = number(key + QStringLiteral("Easting"));
        p.northing = number(key + QStringLiteral("Northing"));
        p.height = number(key + QStringLiteral("Height"));
        p.latitude = number(key + QStringLiteral("Lat"));
        p.longitude = number(key + QStringLiteral("Lon"));
        p.ellipsoidHeight = number(key + QStringLiteral("HtWgs"));
    }
}
