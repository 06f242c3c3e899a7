#pragma once

#include <string>

class QSettings;

namespace Tools {

// What the bar check checks and shows; TideValue is also the live water-surface height.
struct sBarCheckSettings
{
    // Where the water-surface height comes from.
    enum Source
    {
        Manual = 0,
        Tide = 1,
        VehicleHeight = 2
    };

    int ESSystemID = 0;
    double BarDepth = 5.0;
    int RefSource = Manual;
    std::string RefSourceID;
    std::string RefSourceID2;
    double TideValue = 1.0;
    bool ShowLegend = false;
    bool TrackData = true;
    int TimeSpan = 30;

    // Starts from the defaults; missing keys keep them.
    void load(QSettings &settings);
    void save(QSettings &settings) const;
};

} // namespace Tools
