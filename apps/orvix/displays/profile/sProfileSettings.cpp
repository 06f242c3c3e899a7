/*
 * Holds the settings of one profile display and turns them into a flat map of named values and
 * back. save writes single values under fixed names and each list as a count followed by numbered
 * entries. load first returns to the defaults, then reads the same names, so a key changed in one
 * of the two has to change in the other. Colours and list counts pass through helpers that cope
 * with unusable values. The view and visibility queries depend only on the current fields, not on
 * the map.
 */
#include "displays/profile/sProfileSettings.h"

#include <algorithm>

namespace Display {

namespace {

// Builds the key of one list entry: ("Profile", 2, "-Type") gives "Profile2-Type". The number is
// not padded, and save and load both count from 1.
QString numbered(const char *prefix, int n, const char *suffix)
{
    return QLatin1String(prefix) + QString::number(n) + QLatin1String(suffix);
}

// Accepts a colour held as a QColor or as something Qt can convert to one, such as the text
// "#008000". A missing or unconvertible value gives an invalid QColor, not the default colour of
// the field.
QColor readColor(const QVariant &value)
{
    if (value.userType() == QMetaType::QColor)
        return value.value<QColor>();
    // convert changes the variant in place, so it works on a copy of the const argument.
    QVariant copy = value;
    if (!copy.convert(QMetaType::QColor))
        return QColor();
    return copy.value<QColor>();
}

// A damaged count never makes a list longer than the map has entries.
int readCount(const QVariantMap &map, const QString &key)
{
    // A missing or non-numeric count reads as 0. With 40 entries in the map, a stored 5000 becomes
    // 40 and -3 becomes 0; without the lower bound the cast to size_t before resize would turn -3
    // into an enormous size.
    const int count = map.value(key).toInt();
    return std::clamp(count, 0, int(map.size()));
}

} // namespace

sProfileSettings::sProfileSettings()
{
    setDefaultProfiles();
}

// Replaces the whole list with a green cross-hatched layer and an unfilled water line. Fields not
// set here keep the defaults of sProfileLayer.
void sProfileSettings::setDefaultProfiles()
{
    sProfileLayer grid;
    grid.lineColor = grid.fillColor = QColor(0, 128, 0);
    grid.fillPattern = Qt::CrossPattern;
    sProfileLayer water;
    water.type = sProfileLayer::WaterLine;
    water.fillPattern = Qt::NoBrush;
    profiles = { grid, water };
}

// Assigning a newly constructed object also brings back the two default profile layers, because
// the constructor adds them.
void sProfileSettings::reset()
{
    *this = sProfileSettings();
}

// Tests run from the closest match down. With viewPoint Aft (2), a line of view 2 gives 1, Front
// (16) gives -1, Top (1) gives -2 and Port (32) gives 0. Top has no opposite, so in a top view the
// only nonzero result is 1, for top lines.
int sProfileSettings::viewPointRelation(int lineView) const
{
    if (lineView == viewPoint)
        return 1;
    const auto opposite = [](int a, int b) {
        return (a == Aft && b == Front) || (a == Front && b == Aft) || (a == Starboard && b == Port)
            || (a == Port && b == Starboard);
    };
    if (opposite(lineView, viewPoint))
        return -1;
    if (lineView == Top && (viewPoint == Aft || viewPoint == Front))
        return -2;
    return 0;
}

// Only hidden ids are stored, so a vehicle the settings have never heard of is visible.
bool sProfileSettings::isVehicleVisible(int vehicleId) const
{
    return hiddenVehicles.count(vehicleId) == 0;
}

// Adds to the map without clearing it. Numbered entries left from a longer list may remain, but
// load stops at the counts written here and ignores them.
void sProfileSettings::save(QVariantMap &map) const
{
    map[QStringLiteral("ViewPoint")] = viewPoint;
    map[QStringLiteral("DredgeShapeDrawMode")] = dredgeShapeDrawMode;
    map[QStringLiteral("DrawDredgeBlade")] = drawDredgeBlade;
    map[QStringLiteral("RefBearingID")] = refBearingId;
    map[QStringLiteral("ReferenceID")] = referenceId;
    map[QStringLiteral("OrthoScale")] = orthoScale;
    map[QStringLiteral("Tracking")] = tracking;
    map[QStringLiteral("TrackingTolerance")] = trackingTolerance;
    map[QStringLiteral("HiddenVehicleCount")] = int(hiddenVehicles.size());
    // Ids come out of the set in ascending order, as HiddenVehicle1, HiddenVehicle2 and so on.
    int n = 0;
    for (const int id : hiddenVehicles)
        map[numbered("HiddenVehicle", ++n, "")] = id;

    map[QStringLiteral("ProfileCount")] = int(profiles.size());
    n = 0;
    for (const sProfileLayer &p : profiles) {
        ++n;
        map[numbered("Profile", n, "-Type")] = p.type;
        map[numbered("Profile", n, "-SourceIndex")] = p.sourceIndex;
        map[numbered("Profile", n, "-LineColor")] = p.lineColor;
        map[numbered("Profile", n, "-FillColor")] = p.fillColor;
        map[numbered("Profile", n, "-LineWidth")] = p.lineWidth;
        map[numbered("Profile", n, "-ManualRef")] = p.manualRef;
        map[numbered("Profile", n, "-FillPattern")] = p.fillPattern;
    }
    map[QStringLiteral("CableCount")] = int(cables.size());
    n = 0;
    for (const sProfileCable &c : cables) {
        ++n;
        map[numbered("Cable", n, "-Type")] = c.type;
        map[numbered("Cable", n, "-LineColor")] = c.lineColor;
        map[numbered("Cable", n, "-FillColor")] = c.fillColor;
        map[numbered("Cable", n, "-LineWidth")] = c.lineWidth;
        map[numbered("Cable", n, "-FromLocationID")] = c.fromLocationId;
        map[numbered("Cable", n, "-ToLocationID")] = c.toLocationId;
    }
    map[QStringLiteral("MeasCount")] = int(measurements.size());
    n = 0;
    for (const sProfileMeas &m : measurements) {
        ++n;
        map[numbered("Meas", n, "-LineColor")] = m.lineColor;
        map[numbered("Meas", n, "-LabelColor")] = m.labelColor;
        map[numbered("Meas", n, "-TextColor")] = m.textColor;
        map[numbered("Meas", n, "-LineWidth")] = m.lineWidth;
        map[numbered("Meas", n, "-FontSize")] = m.fontSize;
        map[numbered("Meas", n, "-OffsetHor")] = m.offsetHor;
        // Map keys are case-sensitive: load looks for this exact spelling, with a small v, and
        // stored sets depend on it.
        map[numbered("Meas", n, "-Offsetver")] = m.offsetVer;
        map[numbered("Meas", n, "-FromType")] = m.fromType;
        map[numbered("Meas", n, "-FromID")] = m.fromId;
        map[numbered("Meas", n, "-ToType")] = m.toType;
        map[numbered("Meas", n, "-ToID")] = m.toId;
    }
}

// Each list is sized from its count and then filled, entry i of the vector coming from number i +
// 1 in the map.
bool sProfileSettings::load(const QVariantMap &map)
{
    // Clearing first matters because hidden ids are inserted into the existing set; without it,
    // ids from an earlier load would survive.
    reset();
    if (!map.contains(QStringLiteral("ViewPoint")))
        return false;
    // An absent key gives 0, false or 0.0 through these helpers, not the member's default: without
    // "TrackingTolerance" the tolerance becomes 0 instead of 25.
    auto toInt = [&map](const QString &key) { return map.value(key).toInt(); };
    auto toBool = [&map](const QString &key) { return map.value(key).toBool(); };
    auto toDouble = [&map](const QString &key) { return map.value(key).toDouble(); };
    viewPoint = toInt(QStringLiteral("ViewPoint"));
    dredgeShapeDrawMode = toInt(QStringLiteral("DredgeShapeDrawMode"));
    refBearingId = toInt(QStringLiteral("RefBearingID"));
    drawDredgeBlade = map.value(QStringLiteral("DrawDredgeBlade"), drawDredgeBlade).toBool();
    // A map without "ReferenceID" is read through "ReferenceOffsetLocation" instead, which save
    // does not write. With neither key the result is 0, no reference.
    referenceId = map.contains(QStringLiteral("ReferenceID"))
        ? toInt(QStringLiteral("ReferenceID"))
        : toInt(QStringLiteral("ReferenceOffsetLocation"));
    orthoScale = toBool(QStringLiteral("OrthoScale"));
    tracking = toBool(QStringLiteral("Tracking"));
    trackingTolerance = toInt(QStringLiteral("TrackingTolerance"));

    const int hidden = readCount(map, QStringLiteral("HiddenVehicleCount"));
    for (int n = 1; n <= hidden; ++n)
        hiddenVehicles.insert(toInt(numbered("HiddenVehicle", n, "")));

    // After the reset the list holds the two default layers. A count of 0 removes them, and a
    // count of 3 keeps them as storage and adds one, after which the fields below are overwritten
    // in all three.
    profiles.resize(size_t(readCount(map, QStringLiteral("ProfileCount"))));
    for (size_t i = 0; i < profiles.size(); ++i) {
        const int n = int(i) + 1;
        sProfileLayer &p = profiles[i];
        p.type = toInt(numbered("Profile", n, "-Type"));
        p.sourceIndex = toInt(numbered("Profile", n, "-SourceIndex"));
        // Older sets: type 1 was grid layer 1.
        if (p.type == 1) {
            p.type = sProfileLayer::GridLayer;
            p.sourceIndex = 1;
        }
        p.lineColor = readColor(map.value(numbered("Profile", n, "-LineColor")));
        p.fillColor = readColor(map.value(numbered("Profile", n, "-FillColor")));
        p.lineWidth = toInt(numbered("Profile", n, "-LineWidth"));
        p.manualRef = toDouble(numbered("Profile", n, "-ManualRef"));
        p.fillPattern = toInt(numbered("Profile", n, "-FillPattern"));
    }
    cables.resize(size_t(readCount(map, QStringLiteral("CableCount"))));
    for (size_t i = 0; i < cables.size(); ++i) {
        const int n = int(i) + 1;
        sProfileCable &c = cables[i];
        c.type = toInt(numbered("Cable", n, "-Type"));
        c.lineColor = readColor(map.value(numbered("Cable", n, "-LineColor")));
        c.fillColor = readColor(map.value(numbered("Cable", n, "-FillColor")));
        c.lineWidth = toInt(numbered("Cable", n, "-LineWidth"));
        c.fromLocationId = toInt(numbered("Cable", n, "-FromLocationID"));
        c.toLocationId = toInt(numbered("Cable", n, "-ToLocationID"));
    }
    measurements.resize(size_t(readCount(map, QStringLiteral("MeasCount"))));
    for (size_t i = 0; i < measurements.size(); ++i) {
        const int n = int(i) + 1;
        sProfileMeas &m = measurements[i];
        m.lineColor = readColor(map.value(numbered("Meas", n, "-LineColor")));
        m.labelColor = readColor(map.value(numbered("Meas", n, "-LabelColor")));
        m.textColor = readColor(map.value(numbered("Meas", n, "-TextColor")));
        m.lineWidth = toInt(numbered("Meas", n, "-LineWidth"));
        m.fontSize = toInt(numbered("Meas", n, "-FontSize"));
        m.offsetHor = toDouble(numbered("Meas", n, "-OffsetHor"));
        m.offsetVer = toDouble(numbered("Meas", n, "-Offsetver"));
        m.fromType = toInt(numbered("Meas", n, "-FromType"));
        m.fromId = toInt(numbered("Meas", n, "-FromID"));
        m.toType = toInt(numbered("Meas", n, "-ToType"));
        m.toId = toInt(numbered("Meas", n, "-ToID"));
    }
    return true;
}

// Compares every field of the struct, so a new setting has to be added here as well as to save and
// load, or a change to it goes unnoticed. List order counts: the same layers in another order are
// unequal.
bool sProfileSettings::operator==(const sProfileSettings &o) const
{
    return viewPoint == o.viewPoint && refBearingId == o.refBearingId
        && referenceId == o.referenceId && hiddenVehicles == o.hiddenVehicles
        && dredgeShapeDrawMode == o.dredgeShapeDrawMode && tracking == o.tracking
        && trackingTolerance == o.trackingTolerance && orthoScale == o.orthoScale
        && drawDredgeBlade == o.drawDredgeBlade && profiles == o.profiles && cables == o.cables
        && measurements == o.measurements;
}

} // namespace Display
