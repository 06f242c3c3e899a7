/*
 * Converts the crane settings to and from the flat key/value map of the device, and derives the
 * computation case and the panel set from them. Lists are flattened into a count and keys numbered
 * from 1, such as GrabDef1 and GrabDef2, so reader and writer must agree on names and numbering.
 * Reading starts from defaults and takes older or partial maps: the panel flags, the correction
 * and the grabs are each skipped when their leading key is absent.
 */
#include "GrabDredgingSettings.h"
#include "util/IniSettings.h"

namespace {

// numbered("GrabDef", 3) gives GrabDef3.
QString numbered(const char *key, int n)
{
    return QLatin1String(key) + QString::number(n);
}

} // namespace

bool GrabDredgingSettings::readFromMap(const QVariantMap &map)
{
    *this = GrabDredgingSettings();
    // This key marks a map that holds grab settings; without it no other key is looked at.
    if (!map.contains(QStringLiteral("WinchFrontMode"))) {
        return false;
    }
    frontWinchMode = map.value(QStringLiteral("WinchFrontMode")).toInt();
    frontWinchLocation = map.value(QStringLiteral("WinchFrontLocation")).toInt();
    frontWireObservation = map.value(QStringLiteral("WinchFrontWireObsDef")).toInt();
    backWinchMode = map.value(QStringLiteral("WinchBackMode")).toInt();
    backWinchLocation = map.value(QStringLiteral("WinchBackLocation")).toInt();
    backWireObservation = map.value(QStringLiteral("WinchBackWireObsDef")).toInt();
    frontSheaveUsed = map.value(QStringLiteral("FrontSheaveUsed")).toBool();
    // Once the marker key is present, a missing diameter reads as 0.0 and not as the default 0.75.
    frontSheaveDiameter = map.value(QStringLiteral("FrontSheaveDiameter"), 0.0).toDouble();
    frontSheaveLocation = map.value(QStringLiteral("FrontSheaveLocation")).toInt();
    backSheaveUsed = map.value(QStringLiteral("BackSheaveUsed")).toBool();
    backSheaveDiameter = map.value(QStringLiteral("BackSheaveDiameter"), 0.0).toDouble();
    backSheaveLocation = map.value(QStringLiteral("BackSheaveLocation")).toInt();
    grabShellVehicleId = map.value(QStringLiteral("GrabShellVehicleID")).toInt();
    calibrationLocation = map.value(QStringLiteral("CalibrationLocation")).toInt();

    // One key stands for all four flags. Without it the panels keep their default and stay
    // visible; with it, a flag that is missing reads as false.
    if (map.contains(QStringLiteral("ShowGrabSelection"))) {
        showGrabSelection = map.value(QStringLiteral("ShowGrabSelection")).toBool();
        showGrabOrientation = map.value(QStringLiteral("ShowGrabOrientation")).toBool();
        showInfoGroup = map.value(QStringLiteral("ShowInfoGb")).toBool();
        showCalibrateGroup = map.value(QStringLiteral("ShowCalibrateGb")).toBool();
    }

    if (map.contains(QStringLiteral("WLCSetupMethod"))) {
        correction.method = map.value(QStringLiteral("WLCSetupMethod")).toInt();
        // The entry numbers come from the stored count together with the keys actually present in
        // the map.
        for (const int n :
            Tvl::Util::countedNumbers(map.value(QStringLiteral("WLCTableCount")).toInt(),
                map.keys(), QStringLiteral("WLCTableEntryAngle"))) {
            const double angle = map.value(numbered("WLCTableEntryAngle", n), 0.0).toDouble();
            // The table is keyed by angle, so of two entries with the same angle the later one
            // replaces the earlier. The pair holds front first, then back.
            correction.table[angle]
                = { map.value(numbered("WLCTableEntryCorFront", n), 0.0).toDouble(),
                      map.value(numbered("WLCTableEntryCorBack", n), 0.0).toDouble() };
        }
    }

    // A map without grabs is still valid; the caller gets an empty list and true.
    if (!map.contains(QStringLiteral("GrabDefCount"))) {
        return true;
    }
    const int count = map.value(QStringLiteral("GrabDefCount")).toInt();
    for (int n = 1; n <= count; ++n) {
        Dredging::GrabDefinition definition;
        definition.fromLine(map.value(numbered("GrabDef", n)).toString());
        // Unusable lines are dropped and the list closes up: if GrabDef2 of three is unusable, the
        // third grab becomes index 1 and is written back as GrabDef2.
        if (definition.isUsable()) {
            grabDefinitions.append(definition);
        }
    }
    return true;
}

// Writes each key that readFromMap looks for, including the leading ones, so a map from here is
// read in full.
QVariantMap GrabDredgingSettings::writeToMap() const
{
    QVariantMap map;
    map.insert(QStringLiteral("WinchFrontMode"), frontWinchMode);
    map.insert(QStringLiteral("WinchFrontLocation"), frontWinchLocation);
    map.insert(QStringLiteral("WinchFrontWireObsDef"), frontWireObservation);
    map.insert(QStringLiteral("WinchBackMode"), backWinchMode);
    map.insert(QStringLiteral("WinchBackLocation"), backWinchLocation);
    map.insert(QStringLiteral("WinchBackWireObsDef"), backWireObservation);
    map.insert(QStringLiteral("FrontSheaveUsed"), frontSheaveUsed);
    map.insert(QStringLiteral("FrontSheaveDiameter"), frontSheaveDiameter);
    map.insert(QStringLiteral("FrontSheaveLocation"), frontSheaveLocation);
    map.insert(QStringLiteral("BackSheaveUsed"), backSheaveUsed);
    map.insert(QStringLiteral("BackSheaveDiameter"), backSheaveDiameter);
    map.insert(QStringLiteral("BackSheaveLocation"), backSheaveLocation);
    map.insert(QStringLiteral("GrabShellVehicleID"), grabShellVehicleId);
    map.insert(QStringLiteral("CalibrationLocation"), calibrationLocation);
    map.insert(QStringLiteral("ShowGrabSelection"), showGrabSelection);
    map.insert(QStringLiteral("ShowGrabOrientation"), showGrabOrientation);
    map.insert(QStringLiteral("ShowInfoGb"), showInfoGroup);
    map.insert(QStringLiteral("ShowCalibrateGb"), showCalibrateGroup);
    map.insert(QStringLiteral("WLCSetupMethod"), correction.method);
    map.insert(QStringLiteral("WLCTableCount"), correction.table.size());
    int n = 0;
    // The entries are renumbered from 1 without gaps, matching the count written above.
    for (auto it = correction.table.cbegin(); it != correction.table.cend(); ++it) {
        ++n;
        map.insert(numbered("WLCTableEntryAngle", n), it.key());
        map.insert(numbered("WLCTableEntryCorFront", n), it.value().first);
        map.insert(numbered("WLCTableEntryCorBack", n), it.value().second);
    }
    map.insert(QStringLiteral("GrabDefCount"), grabDefinitions.size());
    for (int i = 0; i < grabDefinitions.size(); ++i) {
        map.insert(numbered("GrabDef", i + 1), grabDefinitions.at(i).toLine());
    }
    return map;
}

int GrabDredgingSettings::computationCase() const
{
    // Rows are the front mode, columns the back mode, in the order unused, hoisting, open/close.
    // Front hoisting with back open/close is cases[1][2] = 3, the reverse is cases[2][1] = 4. A
    // lone open/close winch gives 6 on either side.
    static constexpr int cases[3][3] = { { 0, 2, 6 }, { 1, 5, 3 }, { 6, 4, 7 } };
    // The modes come unchecked from the map, so they are tested before they index the table; an
    // unknown mode counts as case 0, like two unused winches.
    if (frontWinchMode < 0 || frontWinchMode > 2 || backWinchMode < 0 || backWinchMode > 2) {
        return 0;
    }
    return cases[frontWinchMode][backWinchMode];
}

// The numbers are the item ids of the check list in the setup widget, and setVisiblePanels must
// use the same ones.
QSet<int> GrabDredgingSettings::visiblePanels() const
{
    QSet<int> panels;
    if (showGrabSelection)
        panels.insert(1);
    if (showGrabOrientation)
        panels.insert(2);
    if (showInfoGroup)
        panels.insert(3);
    if (showCalibrateGroup)
        panels.insert(4);
    return panels;
}

// Sets all four flags: a panel missing from the set is hidden, and other numbers have no effect.
void GrabDredgingSettings::setVisiblePanels(const QSet<int> &panels)
{
    showGrabSelection = panels.contains(1);
    showGrabOrientation = panels.contains(2);
    showInfoGroup = panels.contains(3);
    showCalibrateGroup = panels.contains(4);
}
