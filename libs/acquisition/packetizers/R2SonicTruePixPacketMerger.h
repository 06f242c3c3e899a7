#pragma once

#include "acquisition/packetizers/R2SonicPacketMergerBase.h"

namespace R2Sonic {

// Joins the parts of a TruePix ("TPX0") ping; complete once a part reaches
// the ping's last sample.
class TruePixPacketMerger : public PacketMergerBase
{
public:
    TruePixPacketMerger();
    ~TruePixPacketMerger() override;

    bool acceptsPacket(const char *bytes, qint64 length) const override;
    bool readSections(const Tvl::Decode::R2SonicSectionList &sections, MergeHeader &header,
        qint32 &pingNumber) override;
    bool isComplete() const override;
};

} // namespace R2Sonic
