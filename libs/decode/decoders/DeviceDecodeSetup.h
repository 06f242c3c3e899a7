#pragma once

#include <QtGlobal>

#include <set>
#include <vector>

namespace Tvl::SurveyConfig::Devices {

// What the survey configuration expects of one device: the raw-data kind wanted per system
// slot, and the record ids its enabled multibeam systems want.
struct DeviceDecodeSetup
{
    struct SlotEntry
    {
        qint32 rawDataKind = 0;
        qint32 slotId = 0;

        bool operator==(const SlotEntry &other) const
        {
            return rawDataKind == other.rawDataKind && slotId == other.slotId;
        }
    };

    std::vector<SlotEntry> slotEntries;
    std::set<qint32> wantedRecordIds;

    bool operator==(const DeviceDecodeSetup &other) const
    {
        return slotEntries == other.slotEntries && wantedRecordIds == other.wantedRecordIds;
    }
};

} // namespace Tvl::SurveyConfig::Devices
