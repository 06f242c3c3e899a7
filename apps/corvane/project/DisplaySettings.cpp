#include "project/DisplaySettings.h"

#include <QSettings>

namespace {

const QString group = QStringLiteral("DisplaySettings/");

} // namespace

bool DisplaySettings::operator==(const DisplaySettings &o) const
{
    return ShowTracks == o.ShowTracks && ShowCalBoxes == o.ShowCalBoxes
        && ShowHulls == o.ShowHulls && ActiveAttribute == o.ActiveAttribute
        && MaxCellCount == o.MaxCellCount && ConfLevel95 == o.ConfLevel95
        && CellSize == o.CellSize && WMSSourceID == o.WMSSourceID;
}

void DisplaySettings::setDefaults(double cellSize)
{
    ShowTracks = true;
    ShowCalBoxes = true;
    ShowHulls = false;
    ActiveAttribute = 1;
    MaxCellCount = 100;
    WMSSourceID = 2;
    CellSize = cellSize == 0.0 ? 1.0 : cellSize;
    ConfLevel95 = CellSize * 0.2;
}

void DisplaySettings::load(QSettings &settings, bool readShowFlags)
{
    *this = DisplaySettings();
    if (readShowFlags) {
        ShowTracks = settings.value(group + QStringLiteral("ShowTracks"), ShowTracks).toBool();
        ShowCalBoxes = settings.value(group + QStringLiteral("ShowCalBoxes"), ShowCalBoxes).toBool();
        ShowHulls = settings.value(group + QStringLiteral("ShowHulls"), ShowHulls).toBool();
    }
    MaxCellCount = settings.value(group + QStringLiteral("MaxCellCount"), MaxCellCount).toInt();
    CellSize = settings.value(group + QStringLiteral("CellSize"), CellSize).toDouble();
    WMSSourceID = settings.value(group + QStringLiteral("WMSSourceID"), WMSSourceID).toInt();
    if (settings.contains(group + QStringLiteral("95ConfLevel")))
        ConfLevel95 = settings.value(group + QStringLiteral("95ConfLevel")).toDouble();
    else if (settings.contains(group + QStringLiteral("MaxSDEV")))
        ConfLevel95 = settings.value(group + QStringLiteral("MaxSDEV")).toDouble() * 1.96;
}

void DisplaySettings::save(QSettings &settings) const
{
    settings.setValue(group + QStringLiteral("ShowTracks"), ShowTracks);
    settings.setValue(group + QStringLiteral("ShowCalBoxes"), ShowCalBoxes);
    settings.setValue(group + QStringLiteral("ShowHulls"), ShowHulls);
    settings.setValue(group + QStringLiteral("ActiveAttribute"), ActiveAttribute);
    settings.setValue(group + QStringLiteral("MaxCellCount"), MaxCellCount);
    settings.setValue(group + QStringLiteral("95ConfLevel"), ConfLevel95);
    settings.setValue(group + QStringLiteral("CellSize"), CellSize);
    settings.setValue(group + QStringLiteral("WMSSourceID"), WMSSourceID);
}
