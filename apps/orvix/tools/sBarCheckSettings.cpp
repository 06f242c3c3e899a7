/*
 * Copies the bar check settings to and from a QSettings object, one key per field. Neither method
 * opens a group, so the group the caller has set decides where the values are stored, and it must
 * be the same for both.
 */
#include "tools/sBarCheckSettings.h"

#include <QSettings>

namespace Tools {

void sBarCheckSettings::load(QSettings &settings)
{
    *this = sBarCheckSettings();
    // Each field serves as its own fallback. As the fields have just been reset, an object holding
    // BarDepth 8.0 ends up at 5.0 when the key is missing.
    ESSystemID = settings.value(QStringLiteral("ESSystemID"), ESSystemID).toInt();
    BarDepth = settings.value(QStringLiteral("BarDepth"), BarDepth).toDouble();
    RefSource = settings.value(QStringLiteral("RefSource"), RefSource).toInt();
    RefSourceID = settings.value(QStringLiteral("RefSourceID"), QString::fromStdString(RefSourceID))
                      .toString()
                      .toStdString();
    RefSourceID2
        = settings.value(QStringLiteral("RefSourceID2"), QString::fromStdString(RefSourceID2))
              .toString()
              .toStdString();
    TideValue = settings.value(QStringLiteral("TideValue"), TideValue).toDouble();
    ShowLegend = settings.value(QStringLiteral("ShowLegend"), ShowLegend).toBool();
    TrackData = settings.value(QStringLiteral("TrackData"), TrackData).toBool();
    TimeSpan = settings.value(QStringLiteral("TimeSpan"), TimeSpan).toInt();
}

void sBarCheckSettings::save(QSettings &settings) const
{
    // Fields still at their defaults are written too, so a later load finds these keys and no
    // longer depends on the defaults.
    settings.setValue(QStringLiteral("ESSystemID"), ESSystemID);
    settings.setValue(QStringLiteral("BarDepth"), BarDepth);
    settings.setValue(QStringLiteral("RefSource"), RefSource);
    settings.setValue(QStringLiteral("RefSourceID"), QString::fromStdString(RefSourceID));
    settings.setValue(QStringLiteral("RefSourceID2"), QString::fromStdString(RefSourceID2));
    settings.setValue(QStringLiteral("TideValue"), TideValue);
    settings.setValue(QStringLiteral("ShowLegend"), ShowLegend);
    settings.setValue(QStringLiteral("TrackData"), TrackData);
    settings.setValue(QStringLiteral("TimeSpan"), TimeSpan);
}

} // namespace Tools
