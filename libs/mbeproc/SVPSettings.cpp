/*
 * Stores the sound velocity choice under a "SVP" group of a QSettings store, reads it back, and
 * turns the advanced mode into a short text for display. load and save share the same key names,
 * so a key renamed in one must be renamed in the other. Both leave the store in the group they
 * found it in.
 */
#include "mbeproc/SVPSettings.h"

#include <QFileInfo>

namespace Tvl::MbeProc {

bool SVPSettings::load(QSettings &settings)
{
    settings.beginGroup(QStringLiteral("SVP"));
    // "Source" marks that the group was written at all. The group is closed before the early
    // return too, otherwise the caller's next keys would be looked up under "SVP/".
    if (!settings.contains(QStringLiteral("Source"))) {
        settings.endGroup();
        return false;
    }
    // Missing keys read as nothing, not as the defaults.
    source = settings.value(QStringLiteral("Source"), 0).toInt();
    // A missing key gives 0 here, which description shows as "<not set>", although a new object
    // starts with mode 3.
    advancedMode = settings.value(QStringLiteral("AdvancedMode"), 0).toInt();
    file = settings.value(QStringLiteral("File"), QString()).toString();
    useTimeGate = settings.value(QStringLiteral("UseTimeGate"), false).toBool();
    timeGateBefore = settings.value(QStringLiteral("TimeGateBefore"), 0.0).toDouble();
    timeGateAfter = settings.value(QStringLiteral("TimeGateAfter"), 0.0).toDouble();
    useMaxRange = settings.value(QStringLiteral("UseMaxRange"), false).toBool();
    maxRange = settings.value(QStringLiteral("MaxRange"), 0.0).toDouble();
    settings.endGroup();
    return true;
}

void SVPSettings::save(QSettings &settings) const
{
    settings.beginGroup(QStringLiteral("SVP"));
    settings.setValue(QStringLiteral("Source"), source);
    settings.setValue(QStringLiteral("AdvancedMode"), advancedMode);
    settings.setValue(QStringLiteral("File"), file);
    settings.setValue(QStringLiteral("UseTimeGate"), useTimeGate);
    settings.setValue(QStringLiteral("TimeGateBefore"), timeGateBefore);
    settings.setValue(QStringLiteral("TimeGateAfter"), timeGateAfter);
    settings.setValue(QStringLiteral("UseMaxRange"), useMaxRange);
    settings.setValue(QStringLiteral("MaxRange"), maxRange);
    settings.endGroup();
}

QString SVPSettings::description() const
{
    static const char *const modes[] = { "<not set>", "Closest In Time", "Closest In Time, Older",
        "Time Interpolated", "Closest In Range" };
    // The range check keeps the index inside the table; 5 or -1 gives an empty text.
    const QString text = advancedMode >= 0 && advancedMode <= 4
        ? QString::fromLatin1(modes[advancedMode])
        : QString();
    if (text.isEmpty() || advancedMode == 0)
        return text;
    // Mode 1 with "/svp/season.svp" gives "Closest In Time,season.svp". The text of mode 2 holds a
    // comma itself, so the first comma does not always mark the file name.
    return text + QLatin1Char(',') + QFileInfo(file).fileName();
}

bool SVPSettings::operator==(const SVPSettings &o) const
{
    // Doubles are compared exactly. A new field has to be added here as well as in load and save,
    // since operator!= rests on this too.
    return source == o.source && advancedMode == o.advancedMode && file == o.file
        && useTimeGate == o.useTimeGate && timeGateBefore == o.timeGateBefore
        && timeGateAfter == o.timeGateAfter && useMaxRange == o.useMaxRange
        && maxRange == o.maxRange;
}

} // namespace Tvl::MbeProc
