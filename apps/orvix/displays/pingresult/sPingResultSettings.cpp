/*
 * Stores the display's settings in a QVariantMap, reads them back and compares two records.
 * writeTo and readFrom share their key texts, so a key has to change in both or stored values are
 * lost. Reading goes through two helpers that leave a field alone when its key is missing, while a
 * few fields are reset to a fixed default instead. Comparison goes through one tuple of
 * references, which must list a new field before a change in it counts.
 */
#include "displays/pingresult/sPingResultSettings.h"

#include <tuple>

namespace Display {

namespace {

// T comes from the field, so the stored variant is converted to the field's own type. A key that
// is present but holds a value Qt can't convert gives a default T, such as 0 for an int, not the
// field's earlier value.
template <class T> void readKey(const QVariantMap &map, const char *key, T &field)
{
    const auto it = map.find(QLatin1String(key));
    if (it != map.end())
        field = it->value<T>();
}

// A missing key leaves the colour as it was, like readKey.
void readColor(const QVariantMap &map, const char *key, QColor &field)
{
    const auto it = map.find(QLatin1String(key));
    if (it == map.end())
        return;
    // A map that was kept in memory still holds a QColor, while one that went through text may
    // hold a name such as #ff00ff, which the QColor constructor parses.
    if (it->userType() == QMetaType::QColor)
        field = it->value<QColor>();
    else
        field = QColor(it->toString());
}

// The tuple holds references into s and copies nothing, so it must not outlive the record. The
// rejected colour takes part here although it is not stored: two records that differ in it alone
// are unequal yet write the same map.
auto tied(const sPingResultSettings &s)
{
    return std::tie(s.viewMode, s.relative, s.fpPointSize, s.fpColor1, s.fpColor2, s.fpColor3,
        s.fpColor4, s.rejectedColor, s.drawLine, s.drawRejectedBeams, s.drawTpu, s.trackData,
        s.drawGridMean, s.gridMeanColor, s.gridMeanLineSize, s.gridLayerId1, s.drawGridRef,
        s.gridRefColor, s.gridRefLineSize, s.gridLayerId2, s.showBlockingLimits,
        s.editBlockingLimits, s.altitudeLabelShow, s.altitudeLabelPlacement,
        s.altitudeLabelSystemId, s.altitudeLabelFontSize, s.altitudeLabelPrecision,
        s.altitudeColor);
}

} // namespace

// Sets its own keys and leaves other entries of the map as they are, so a caller can pass a map
// that already holds something.
void sPingResultSettings::writeTo(QVariantMap &map) const
{
    map[QStringLiteral("ViewMode")] = viewMode;
    map[QStringLiteral("Relative")] = relative;
    map[QStringLiteral("FPPointSize")] = fpPointSize;
    map[QStringLiteral("FPColor1")] = fpColor1;
    map[QStringLiteral("FPColor2")] = fpColor2;
    map[QStringLiteral("FPColor3")] = fpColor3;
    map[QStringLiteral("FPColor4")] = fpColor4;
    map[QStringLiteral("DrawLine")] = drawLine;
    map[QStringLiteral("DrawRejectedBeams")] = drawRejectedBeams;
    map[QStringLiteral("DrawTpu")] = drawTpu;
    map[QStringLiteral("TrackData")] = trackData;
    map[QStringLiteral("DrawGridMean")] = drawGridMean;
    map[QStringLiteral("GridMeanColor")] = gridMeanColor;
    // readFrom uses this same spelling. Changing it in one place would leave the stored line width
    // unread.
    map[QStringLiteral("GridMeamLineSize")] = gridMeanLineSize;
    map[QStringLiteral("GridLayerID1")] = gridLayerId1;
    map[QStringLiteral("DrawGridRef")] = drawGridRef;
    map[QStringLiteral("GridRefColor")] = gridRefColor;
    map[QStringLiteral("GridRefLineSize")] = gridRefLineSize;
    map[QStringLiteral("GridLayerID2")] = gridLayerId2;
    map[QStringLiteral("ShowBlockingLimits")] = showBlockingLimits;
    map[QStringLiteral("EditBlockingLimits")] = editBlockingLimits;
    map[QStringLiteral("AltitudeLabelShow")] = altitudeLabelShow;
    map[QStringLiteral("AltitudeLabelPlacement")] = altitudeLabelPlacement;
    map[QStringLiteral("AltitudeLabelSystemID")] = altitudeLabelSystemId;
    map[QStringLiteral("AltitudeLabelFontSize")] = altitudeLabelFontSize;
    map[QStringLiteral("AltitudeLabelPrecision")] = altitudeLabelPrecision;
    map[QStringLiteral("AltitudeColor")] = altitudeColor;
}

void sPingResultSettings::readFrom(const QVariantMap &map)
{
    readKey(map, "ViewMode", viewMode);
    readKey(map, "Relative", relative);
    readKey(map, "FPPointSize", fpPointSize);
    readColor(map, "FPColor1", fpColor1);
    readColor(map, "FPColor2", fpColor2);
    readColor(map, "FPColor3", fpColor3);
    readColor(map, "FPColor4", fpColor4);
    readKey(map, "DrawLine", drawLine);
    // These flags and the two grid layer ids below don't keep their old value when the key is
    // missing. With drawTpu true and viewMode 0, reading an empty map gives drawTpu false but
    // leaves viewMode at 0.
    drawRejectedBeams = map.value(QStringLiteral("DrawRejectedBeams"), true).toBool();
    drawTpu = map.value(QStringLiteral("DrawTpu"), false).toBool();
    trackData = map.value(QStringLiteral("TrackData"), true).toBool();
    readKey(map, "DrawGridMean", drawGridMean);
    readColor(map, "GridMeanColor", gridMeanColor);
    readKey(map, "GridMeamLineSize", gridMeanLineSize);
    gridLayerId1 = map.value(QStringLiteral("GridLayerID1"), 0).toInt();
    readKey(map, "DrawGridRef", drawGridRef);
    readColor(map, "GridRefColor", gridRefColor);
    readKey(map, "GridRefLineSize", gridRefLineSize);
    gridLayerId2 = map.value(QStringLiteral("GridLayerID2"), 0).toInt();
    readKey(map, "ShowBlockingLimits", showBlockingLimits);
    readKey(map, "EditBlockingLimits", editBlockingLimits);
    readKey(map, "AltitudeLabelShow", altitudeLabelShow);
    readKey(map, "AltitudeLabelPlacement", altitudeLabelPlacement);
    readKey(map, "AltitudeLabelSystemID", altitudeLabelSystemId);
    readKey(map, "AltitudeLabelFontSize", altitudeLabelFontSize);
    readKey(map, "AltitudeLabelPrecision", altitudeLabelPrecision);
    readColor(map, "AltitudeColor", altitudeColor);
}

bool sPingResultSettings::operator==(const sPingResultSettings &other) const
{
    return tied(*this) == tied(other);
}

} // namespace Display
