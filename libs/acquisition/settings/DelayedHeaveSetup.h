#pragma once

#include <QtGlobal>

class QSettings;

namespace Tvl::OrvixShared {

// Delayed-heave logging; its keys sit directly in the global settings' group.
struct DelayedHeaveSetup
{
    bool DelayedHeaveIsEnabled = false;
    qint32 DelayedHeaveSplitMode = 1;
    double DelayedHeaveSplitInterval = 86400.0; // seconds

    static DelayedHeaveSetup defaults() { return {}; }
    void load(QSettings &settings);
    void save(QSettings &settings) const;

    bool operator==(const DelayedHeaveSetup &other) const;
    bool operator!=(const DelayedHeaveSetup &other) const { return !(*this == other); }
};

} // namespace Tvl::OrvixShared
