#pragma once

class QSettings;

// Valid-data gates applied to every beam of the raw data. Depths positive down.
struct RawDataFilterSettings
{
    double MinimumDepth = 0.5;
    double MaximumDepth = 300.0;
    double MinimumSector = -90.0;
    double MaximumSector = 90.0;
    double MinimumRange = 0.1;
    double MaximumRange = 250.0;

    bool operator==(const RawDataFilterSettings &other) const;
    bool operator!=(const RawDataFilterSettings &other) const { return !(*this == other); }

    // A reversed pair is put right.
    void load(QSettings &settings);
    void save(QSettings &settings) const;
};
