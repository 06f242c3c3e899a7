#include "decode/decoders/Seabat7KDecodeOptions.h"

namespace Tvl::Decode {

namespace {

const QString useOldBathyRecordsKey = QStringLiteral("USE_OLD_BATHY_RECORDS");
const QString assignSlotIdsKey = QStringLiteral("ASSIGN_SLOTIDS");
const QString useNetworkFrameKey = QStringLiteral("USE_NETWORK_FRAME");

} // namespace

Seabat7KDecodeOptions::Seabat7KDecodeOptions(
    bool useOldBathyRecords, bool assignSlotIds, bool useNetworkFrame)
    : useOldBathyRecords(useOldBathyRecords)
    , assignSlotIds(assignSlotIds)
    , useNetworkFrame(useNetworkFrame)
{ }

void Seabat7KDecodeOptions::read(const QVariantMap &settings)
{
    useOldBathyRecords = settings.value(useOldBathyRecordsKey, useOldBathyRecords).toBool();
    assignSlotIds = settings.value(assignSlotIdsKey, assignSlotIds).toBool();
    useNetworkFrame = settings.value(useNetworkFrameKey, useNetworkFrame).toBool();
}

void Seabat7KDecodeOptions::write(QVariantMap &settings) const
{
    settings.insert(useOldBathyRecordsKey, useOldBathyRecords);
    settings.insert(assignSlotIdsKey, assignSlotIds);
    settings.insert(useNetworkFrameKey, useNetworkFrame);
}

bool Seabat7KDecodeOptions::operator==(const Seabat7KDecodeOptions &other) const
{
    return useOldBathyRecords == other.useOldBathyRecords && assignSlotIds == other.assignSlotIds
        && useNetworkFrame == other.useNetworkFrame;
}

} // namespace Tvl::Decode
