/*
 * Compares the combination settings and moves them between memory and one QSettings group. Default
 * values come from a freshly constructed object, so they are defined in one place and used for
 * missing keys and for the default checks alike. The object area has no flag of its own: a box
 * equal to a default-constructed one means that none is set.
 */
#include "project/CombiCreatorSettings.h"

#include <QSettings>

#include <cmath>

namespace {

const QString group = QStringLiteral("CombiCreatorSettings/");

} // namespace

// Compares member by member, with doubles matched exactly; a new setting has to be added here or a
// change to it goes unnoticed.
bool CombiCreatorSettings::operator==(const CombiCreatorSettings &other) const
{
    return MinRPOverlap == other.MinRPOverlap && MinHdgOverlap == other.MinHdgOverlap
        && MaxHdgOverlap == other.MaxHdgOverlap && HeadingMargin == other.HeadingMargin
        && SpeedMargin == other.SpeedMargin
        && ForcedRollCalAreaPercentage == other.ForcedRollCalAreaPercentage
        && AutoRollCalArea == other.AutoRollCalArea && ObjectArea == other.ObjectArea;
}

// Looks at the three overlap limits and the heading margin only, so a changed speed margin or roll
// area setting still counts as default.
bool CombiCreatorSettings::isOverlapDefault() const
{
    const CombiCreatorSettings d;
    return MinRPOverlap == d.MinRPOverlap && MinHdgOverlap == d.MinHdgOverlap
        && MaxHdgOverlap == d.MaxHdgOverlap && HeadingMargin == d.HeadingMargin;
}

bool CombiCreatorSettings::hasObjectArea() const
{
    return !(ObjectArea == Tvl::Math::OrientedBox2D());
}

void CombiCreatorSettings::load(QSettings &settings)
{
    // Needed because of the early return below: without it, an object loaded a second time could
    // keep its previous area.
    reset();
    const CombiCreatorSettings d;
    MinRPOverlap = settings.value(group + QStringLiteral("MinRPOverlap"), d.MinRPOverlap).toInt();
    MinHdgOverlap
        = settings.value(group + QStringLiteral("MinHdgOverlap"), d.MinHdgOverlap).toInt();
    MaxHdgOverlap
        = settings.value(group + QStringLiteral("MaxHdgOverlap"), d.MaxHdgOverlap).toInt();
    HeadingMargin
        = settings.value(group + QStringLiteral("HeadingMargin"), d.HeadingMargin).toDouble();
    SpeedMargin = settings.value(group + QStringLiteral("SpeedMargin"), d.SpeedMargin).toDouble();
    AutoRollCalArea
        = settings.value(group + QStringLiteral("AutoRollCalArea"), d.AutoRollCalArea).toBool();
    ForcedRollCalAreaPercentage = settings
                                      .value(group + QStringLiteral("ForcedRollCalAreaPercentage"),
                                          d.ForcedRollCalAreaPercentage)
                                      .toDouble();
    // This one key decides whether an area is read; any of the other four that is missing reads as
    // 0.
    if (!settings.contains(group + QStringLiteral("ObjectAreaCenterX")))
        return;
    const auto read = [&](const char *key) {
        return settings.value(group + QLatin1String(key), 0.0).toDouble();
    };
    const Tvl::Math::Point3D center(read("ObjectAreaCenterX"), read("ObjectAreaCenterY"), 0.0);
    // Sizes are taken without sign, so a stored width of -12 becomes 12.
    ObjectArea.set(center, std::abs(read("ObjectAreaWidth")), std::abs(read("ObjectAreaHeight")),
        read("ObjectAreaAzimuth"));
}

void CombiCreatorSettings::save(QSettings &settings) const
{
    settings.setValue(group + QStringLiteral("MinRPOverlap"), MinRPOverlap);
    settings.setValue(group + QStringLiteral("MinHdgOverlap"), MinHdgOverlap);
    settings.setValue(group + QStringLiteral("MaxHdgOverlap"), MaxHdgOverlap);
    settings.setValue(group + QStringLiteral("HeadingMargin"), HeadingMargin);
    settings.setValue(group + QStringLiteral("SpeedMargin"), SpeedMargin);
    settings.setValue(group + QStringLiteral("AutoRollCalArea"), AutoRollCalArea);
    settings.setValue(
        group + QStringLiteral("ForcedRollCalAreaPercentage"), ForcedRollCalAreaPercentage);
    const Tvl::Math::Point3D center = ObjectArea.center();
    settings.setValue(group + QStringLiteral("ObjectAreaCenterX"), center.x);
    settings.setValue(group + QStringLiteral("ObjectAreaCenterY"), center.y);
    settings.setValue(group + QStringLiteral("ObjectAreaWidth"), ObjectArea.width());
    // The box's length is stored under the height key, and load passes it back in the place after
    // the width; swapping them on one side would turn the box's proportions.
    settings.setValue(group + QStringLiteral("ObjectAreaHeight"), ObjectArea.length());
    settings.setValue(group + QStringLiteral("ObjectAreaAzimuth"), ObjectArea.heading());
}
