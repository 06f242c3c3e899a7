#pragma once

#include "sbe/SbeViewSettings.h"

namespace Display {

// The echosounder display's settings: its two channels, time span, tracking and drawing.
struct sESSettings
{
    sESSettings() { view.DolMethod = 2; }

    // 0: channel off.
    int SbeSystem1 = 0;
    int SbeSystem2 = 0;
    // Seconds kept and shown.
    int TimeSpan = 30;
    bool Tracking = true;
    // -1 all channels, 0 none, 1 channel 1, 2 channel 2.
    int HeightTracking = -1;
    Tvl::Sbe::SbeViewSettings view;

    bool isSelected(int systemId) const
    {
        return systemId != 0 && (systemId == SbeSystem1 || systemId == SbeSystem2);
    }
    bool operator==(const sESSettings &o) const
    {
        return SbeSystem1 == o.SbeSystem1 && SbeSystem2 == o.SbeSystem2 && TimeSpan == o.TimeSpan
            && Tracking == o.Tracking && HeightTracking == o.HeightTracking && view == o.view;
    }
    bool operator!=(const sESSettings &o) const { return !(*this == o); }
};

} // namespace Display
