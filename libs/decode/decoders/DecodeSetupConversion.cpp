#include "decode/decoders/DecodeSetupConversion.h"

namespace Tvl::Decode {

SurveyConfig::Devices::DeviceDecodeSetup toDecoderSetup(
    const SurveyConfig::DeviceDecodeSetup &setup)
{
    SurveyConfig::Devices::DeviceDecodeSetup decoderSetup;
    decoderSetup.slotEntries.reserve(setup.kindSlots.size());
    for (const auto &kindAndSlot : setup.kindSlots) {
        SurveyConfig::Devices::DeviceDecodeSetup::SlotEntry entry;
        entry.rawDataKind = kindAndSlot.first;
        entry.slotId = kindAndSlot.second;
        decoderSetup.slotEntries.push_back(entry);
    }
    decoderSetup.wantedRecordIds = setup.backscatterRecordIds;
    return decoderSetup;
}

} // namespace Tvl::Decode
