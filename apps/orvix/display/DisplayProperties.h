#pragma once

#include <QString>
#include <QVariantMap>

namespace Display {

// One display of a display set.
struct DisplayProperties
{
    int number = 0; // device displays: device id + 10000
    int type = 0;
    QString title;
    bool enabled = true;
    int dockState = 2; // 1 floating, 2 docked, 3 folded away
    int updateRate = -1; // Hz; -1 the global rate
    QVariantMap settings;
    QVariantMap windowState;

    bool isValidType() const;
    bool operator==(const DisplayProperties &other) const;
    bool operator!=(const DisplayProperties &other) const { return !(*this == other); }
};

// "Not Visible", "Floating", "Docked", "Auto Hide" or "???".
QString dockStateText(const DisplayProperties &display);

} // namespace Display
