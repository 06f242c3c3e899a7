#pragma once

#include <QString>
#include <QtGlobal>

namespace Tvl::OrvixShared {

// One alert's row of the alert status.
struct AlertStatusEntry
{
    static constexpr qint32 StateQuiet = 0;
    static constexpr qint32 StateNoData = -1;
    static constexpr qint32 StateInvalid = -2;

    qint32 type = 0;
    qint32 id = 0;
    qint32 state = StateNoData; // 0 quiet; any other value counts as active
    QString valueText; // set by the alert, may be empty
    QString name;
    QString unit;
    double time = 0.0;
    double lastDataTime = 0.0; // 0 while no data has arrived
    double value = 0.0;
    QString detail; // shown with "No Data"

    bool isActive() const { return state != StateQuiet; }
    // The text shown for the entry: its value, "INVALID" or "No Data".
    QString displayText(int decimals) const;

    bool operator==(const AlertStatusEntry &other) const;
    bool operator!=(const AlertStatusEntry &other) const { return !(*this == other); }
};

} // namespace Tvl::OrvixShared
