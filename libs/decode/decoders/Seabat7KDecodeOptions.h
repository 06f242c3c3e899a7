#pragma once

#include <QVariantMap>

namespace Tvl::Decode {

// How the 7k decoder reads its packets; kept in the device's detailed settings.
struct Seabat7KDecodeOptions
{
    // Pings from the older beam geometry and bathymetry records instead of raw detections.
    bool useOldBathyRecords = false;
    // Items take their slot from the record's system enumerator.
    bool assignSlotIds = false;
    // Every packet starts with the network frame in front of the data record frame.
    bool useNetworkFrame = true;

    Seabat7KDecodeOptions() = default;
    Seabat7KDecodeOptions(bool useOldBathyRecords, bool assignSlotIds, bool useNetworkFrame);

    // Keys that are absent leave the current values.
    void read(const QVariantMap &settings);
    void write(QVariantMap &settings) const;

    bool operator==(const Seabat7KDecodeOptions &other) const;
};

} // namespace Tvl::Decode
