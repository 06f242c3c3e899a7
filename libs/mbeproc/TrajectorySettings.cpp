/*
 * Keeps the trajectory choice in a "Trajectory" group of a QSettings store, with the reader
 * options in a nested "ImportSettings" group. The fixed fields have one key each, while the
 * options are an open map whose keys are taken from the store as they come. load and save have to
 * agree on both group names and on the key names.
 */
#include "mbeproc/TrajectorySettings.h"

#include <QFileInfo>

namespace Tvl::MbeProc {

namespace {

const QString group = QStringLiteral("Trajectory");
const QString importGroup = QStringLiteral("ImportSettings");

} // namespace

bool TrajectorySettings::load(QSettings &settings)
{
    settings.beginGroup(group);
    // "Mode" decides whether anything was stored; without it no field is touched and the opened
    // group is closed again.
    if (!settings.contains(QStringLiteral("Mode"))) {
        settings.endGroup();
        return false;
    }
    mode = settings.value(QStringLiteral("Mode"), 0).toInt();
    file = settings.value(QStringLiteral("File"), QString()).toString();
    referenceTime = settings.value(QStringLiteral("ReferenceTime"), 0.0).toDouble();
    extraTransform = settings.value(QStringLiteral("ExtraTransform"), 0).toInt();
    // A missing rate falls back to 50.0, the same as in a new object, while the other numbers fall
    // back to 0.
    limitUpdateRate = settings.value(QStringLiteral("LimitUpdateRate"), 50.0).toDouble();
    offsetId = settings.value(QStringLiteral("OffsetID"), 0).toInt();
    offsetForward = settings.value(QStringLiteral("OffsetLocation-Fwd"), 0.0).toDouble();
    offsetStarboard = settings.value(QStringLiteral("OffsetLocation-Stb"), 0.0).toDouble();
    offsetDown = settings.value(QStringLiteral("OffsetLocation-Dwn"), 0.0).toDouble();
    settings.beginGroup(importGroup);
    // allKeys lists names relative to the open group, so "Trajectory/ImportSettings/Leap" arrives
    // as "Leap". Insert replaces an entry of the same name and leaves the others, so loading
    // merges into the map; call reset first for the stored options alone.
    for (const QString &key : settings.allKeys())
        importSettings.insert(key, settings.value(key));
    // Two groups were opened, so two are closed, the inner one first.
    settings.endGroup();
    settings.endGroup();
    return true;
}

void TrajectorySettings::save(QSettings &settings) const
{
    settings.beginGroup(group);
    settings.setValue(QStringLiteral("Mode"), mode);
    settings.setValue(QStringLiteral("File"), file);
    settings.setValue(QStringLiteral("ReferenceTime"), referenceTime);
    settings.setValue(QStringLiteral("ExtraTransform"), extraTransform);
    settings.setValue(QStringLiteral("LimitUpdateRate"), limitUpdateRate);
    settings.setValue(QStringLiteral("OffsetID"), offsetId);
    settings.setValue(QStringLiteral("OffsetLocation-Fwd"), offsetForward);
    settings.setValue(QStringLiteral("OffsetLocation-Stb"), offsetStarboard);
    settings.setValue(QStringLiteral("OffsetLocation-Dwn"), offsetDown);
    settings.beginGroup(importGroup);
    for (auto it = importSettings.begin(); it != importSettings.end(); ++it)
        settings.setValue(it.key(), it.value());
    settings.endGroup();
    settings.endGroup();
}

bool TrajectorySettings::isValid() const
{
    // With mode 0 the path is not looked at, so one left from an earlier choice does no harm.
    // Otherwise the disk is asked on each call, and the result can change while the object does
    // not.
    return mode == 0 || QFileInfo::exists(file);
}

bool TrajectorySettings::operator==(const TrajectorySettings &o) const
{
    return mode == o.mode && file == o.file && referenceTime == o.referenceTime
        && offsetId == o.offsetId && offsetForward == o.offsetForward
        && offsetStarboard == o.offsetStarboard && offsetDown == o.offsetDown
        && importSettings == o.importSettings && limitUpdateRate == o.limitUpdateRate
        && extraTransform == o.extraTransform;
}

} // namespace Tvl::MbeProc
