#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <vector>

namespace Tvl::DAIF {

// One readable data item of a raw file: its source system, item id and names.
struct ItemDescriptor
{
    int32_t sourceId = 0;
    uint32_t itemId = 0;
    int32_t index = 0;
    QStringList names;
    uint8_t flags = 0;
    int32_t extra = 0;

    // The first name; empty without names.
    QString displayName() const { return names.isEmpty() ? QString() : names.front(); }
    bool operator==(const ItemDescriptor &other) const
    {
        return sourceId == other.sourceId && itemId == other.itemId && index == other.index && names == other.names
            && flags == other.flags && extra == other.extra;
    }
    bool operator!=(const ItemDescriptor &other) const { return !(*this == other); }
};

// One value of a record: the item it belongs to (one of the list the sink was given), its
// time in seconds since 1970 UTC and the value.
struct RecordEntry
{
    const ItemDescriptor *item = nullptr;
    double time = 0.0;
    QVariant value;
};

using Record = std::vector<RecordEntry>;

} // namespace Tvl::DAIF
