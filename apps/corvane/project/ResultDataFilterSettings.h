#pragma once

class QSettings;

// Which cleaning filters take part in line cleaning, and their values.
struct ResultDataFilterSettings
{
    bool RemoveOutlierFilter = true;
    bool IsolatedClusterFilter = true;
    // Point interval of the isolated-cluster filter, metres.
    double MaxDistance = 1.0;
    // 1 means not used.
    double ZScale = 1.0;
    bool ClipMeanHeightFilter = true;
    double ClipMeanHeightGate = 0.2;

    bool operator==(const ResultDataFilterSettings &other) const;
    bool operator!=(const ResultDataFilterSettings &other) const { return !(*this == other); }
    // From the data's point interval; 0 stands for 1.
    void setDefaults(double pointInterval);

    void load(QSettings &settings);
    void save(QSettings &settings) const;
};
