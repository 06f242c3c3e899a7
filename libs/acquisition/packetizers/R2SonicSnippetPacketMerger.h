#pragma once

#include "acquisition/packetizers/R2SonicPacketMergerBase.h"

namespace R2Sonic {

// Joins the parts of a snippet ("SNI0") ping; complete once the last beam's
// snippet is in.
class SnippetPacketMerger : public PacketMergerBase
{
public:
    SnippetPacketMerger();
    ~SnippetPacketMerger() override;

    bool acceptsPacket(const char *bytes, qint64 length) const override;
    bool readSections(const Tvl::Decode::R2SonicSectionList &sections, MergeHeader &header,
        qint32 &pingNumber) override;
    bool isComplete() const override;
};

} // namespace R2Sonic
