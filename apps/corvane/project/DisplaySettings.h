#pragma once

class QSettings;

// How the project's chart shows the grid and the lines.
struct DisplaySettings
{
    bool ShowTracks = true;
    bool ShowCalBoxes = true;
    bool ShowHulls = false;
    // 1 Mean, 2 Deepest, 3 Shallowest, 4 Span, 5 95% Confidence, 6 Count, 7 Reject Count,
    // 12 Intensity.
    int ActiveAttribute = 1;
    int MaxCellCount = 100;
    double ConfLevel95 = 0.2;
    double CellSize = 1.0;
    // 0: no background.
    int WMSSourceID = 2;

    bool operator==(const DisplaySettings &other) const;
    bool operator!=(const DisplaySettings &other) const { return !(*this == other); }
    // From the grid cell size; 0 stands for 1.
    void setDefaults(double cellSize);

    void load(QSettings &settings, bool readShowFlags);
    void save(QSettings &settings) const;
};
