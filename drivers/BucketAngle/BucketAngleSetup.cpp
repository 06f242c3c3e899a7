/*
 * Moves a bucket-angle set-up between its struct form and the flat settings map. The shapes share
 * the map with the other values, kept apart by a prefix with the shape's number. fromMap starts
 * from the defaults and leaves at least one shape, on which the set-up form relies; toMap writes
 * the numbered form. A new field needs its place in fromMap, toMap and operator==, or it is lost
 * on saving or its change goes unnoticed.
 */
#include "BucketAngleSetup.h"

namespace {

QString shapePrefix(int i)
{
    // Callers count from 1, so the keys of the first shape begin with P1_.
    return QStringLiteral("P") + QString::number(i) + QLatin1Char('_');
}

} // namespace

bool BucketAngleSetup::fromMap(const QVariantMap &map)
{
    reset();
    if (!map.contains(QStringLiteral("Type"))) {
        return false;
    }
    Type = map.value(QStringLiteral("Type")).toInt();
    InputID = map.value(QStringLiteral("InputID")).toInt();
    ShapeSelObsID = map.value(QStringLiteral("ShapeSelObsID")).toInt();
    StickObjectID = map.value(QStringLiteral("StickObjectID")).toInt();
    // The defaults already hold one shape, which would otherwise stay in front of those read from
    // the map.
    shapes.clear();
    // Without a count the map describes a single shape whose keys carry no prefix.
    if (map.contains(QStringLiteral("ParamCount"))) {
        const int count = map.value(QStringLiteral("ParamCount")).toInt();
        for (int i = 1; i <= count; ++i) {
            ShapeParameters shape;
            shape.readFrom(map, shapePrefix(i));
            shapes.append(shape);
        }
    } else {
        ShapeParameters shape;
        shape.readUnprefixed(map);
        shapes.append(shape);
    }
    // A count of 0 reads no shape at all; the default one keeps the list usable.
    if (shapes.isEmpty()) {
        shapes.append(ShapeParameters());
    }
    // Once "Type" is present, missing flow keys read as off and zero, not as the struct's defaults
    // of on, 0.02, 1 and 2.
    FlowCalMinActive = map.value(QStringLiteral("FlowCalMinActive")).toBool();
    FlowCalMaxActive = map.value(QStringLiteral("FlowCalMaxActive")).toBool();
    DistanceThreshold = map.value(QStringLiteral("DistanceThreshold"), 0.0).toDouble();
    SteadyPeriod = map.value(QStringLiteral("SteadyPeriod"), 0.0).toDouble();
    MaxFluctuation = map.value(QStringLiteral("MaxFluctuation"), 0.0).toDouble();
    return true;
}

QVariantMap BucketAngleSetup::toMap() const
{
    QVariantMap map;
    map.insert(QStringLiteral("Type"), Type);
    map.insert(QStringLiteral("InputID"), InputID);
    map.insert(QStringLiteral("ShapeSelObsID"), ShapeSelObsID);
    map.insert(QStringLiteral("StickObjectID"), StickObjectID);
    map.insert(QStringLiteral("ParamCount"), shapes.size());
    for (int i = 0; i < shapes.size(); ++i) {
        shapes.at(i).writeTo(map, shapePrefix(i + 1));
    }
    map.insert(QStringLiteral("FlowCalMinActive"), FlowCalMinActive);
    map.insert(QStringLiteral("FlowCalMaxActive"), FlowCalMaxActive);
    map.insert(QStringLiteral("DistanceThreshold"), DistanceThreshold);
    map.insert(QStringLiteral("SteadyPeriod"), SteadyPeriod);
    map.insert(QStringLiteral("MaxFluctuation"), MaxFluctuation);
    return map;
}

ShapeParameters BucketAngleSetup::shapeParameters(int index) const
{
    return index >= 0 && index < shapes.size() ? shapes.at(index) : ShapeParameters();
}

bool BucketAngleSetup::isFlowType() const
{
    return Type == CylinderFlowBucket || Type == CylinderFlowGrab
        || Type == CylinderFlowDistanceOnly;
}

bool BucketAngleSetup::operator==(const BucketAngleSetup &other) const
{
    // Lengths and periods are compared exactly, so the smallest difference makes two set-ups
    // unequal.
    return Type == other.Type && InputID == other.InputID && ShapeSelObsID == other.ShapeSelObsID
        && StickObjectID == other.StickObjectID && shapes == other.shapes
        && FlowCalMinActive == other.FlowCalMinActive && FlowCalMaxActive == other.FlowCalMaxActive
        && DistanceThreshold == other.DistanceThreshold && SteadyPeriod == other.SteadyPeriod
        && MaxFluctuation == other.MaxFluctuation;
}
