#include "viewlayers/LinePlanningLayer.h"

namespace Tvl::ViewLayers {

namespace {
const QString kMainColor = QStringLiteral("MainLineColor");
const QString kOtherColor = QStringLiteral("OtherLinesColor");
const QString kTransitColor = QStringLiteral("TransitLineColor");
const QString kAreaColor = QStringLiteral("RecordingAreaColor");
const QString kMainWidth = QStringLiteral("MainLineWidth");
const QString kOtherWidth = QStringLiteral("OtherLinesWidth");
const QString kShowOther = QStringLiteral("ShowOtherLines");
const QString kShowMainLabel = QStringLiteral("ShowMainLineLabel");
const QString kShowOtherLabels = QStringLiteral("ShowOtherLabels");
const QString kMainFont = QStringLiteral("MainLineLabelFontHeight");
const QString kOtherFont = QStringLiteral("OtherLinesLabelFontHeight");
const QString kShowBox = QStringLiteral("ShowOffTrackBox");
const QString kShowRunInOut = QStringLiteral("ShowRunInOut");
const QString kMaxOffTrack = QStringLiteral("MaxOffTrack");
const QString kRunInOutLength = QStringLiteral("RunInOutLength");
} // namespace

bool LinePlanningLayer::Colors::fromSettings(const QVariantMap &map)
{
    *this = Colors();
    if (!map.contains(kMainColor))
        return false;
    mainLineColor = map.value(kMainColor, mainLineColor).value<QColor>();
    otherLinesColor = map.value(kOtherColor, otherLinesColor).value<QColor>();
    transitLineColor = map.value(kTransitColor, transitLineColor).value<QColor>();
    recordingAreaColor = map.value(kAreaColor, recordingAreaColor).value<QColor>();
    mainLineWidth = map.value(kMainWidth, mainLineWidth).toInt();
    otherLinesWidth = map.value(kOtherWidth, otherLinesWidth).toInt();
    showOtherLines = map.value(kShowOther, showOtherLines).toBool();
    showMainLineLabel = map.value(kShowMainLabel, showMainLineLabel).toBool();
    showOtherLabels = map.value(kShowOtherLabels, showOtherLabels).toBool();
    mainLineLabelFontHeight = map.value(kMainFont, mainLineLabelFontHeight).toInt();
    otherLinesLabelFontHeight = map.value(kOtherFont, otherLinesLabelFontHeight).toInt();
    showOffTrackBox = map.value(kShowBox, showOffTrackBox).toBool();
    showRunInOut = map.value(kShowRunInOut, showRunInOut).toBool();
    maxOffTrack = map.value(kMaxOffTrack, maxOffTrack).toDouble();
    runInOutLength = map.value(kRunInOutLength, runInOutLength).toDouble();
    return true;
}

QVariantMap LinePlanningLayer::Colors::toSettings() const
{
    return { { kMainColor, mainLineColor }, { kOtherColor, otherLinesColor }, { kTransitColor, transitLineColor },
        { kAreaColor, recordingAreaColor }, { kMainWidth, mainLineWidth }, { kOtherWidth, otherLinesWidth },
        { kShowOther, showOtherLines }, { kShowMainLabel, showMainLineLabel }, { kShowOtherLabels, showOtherLabels },
        { kMainFont, mainLineLabelFontHeight }, { kOtherFont, otherLinesLabelFontHeight }, { kShowBox, showOffTrackBox },
        { kShowRunInOut, showRunInOut }, { kMaxOffTrack, maxOffTrack }, { kRunInOutLength, runInOutLength } };
}

} // namespace Tvl::ViewLayers
