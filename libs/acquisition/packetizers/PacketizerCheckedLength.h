#pragma once

#include "acquisition/packetizers/PacketizerBase.h"

namespace Tvl::IO {

// Length-field framing that gives up a frame whose declared length cannot be
// one: shorter than the bytes up to its length field, or longer than the
// buffer may ever hold. Only its start marker is dropped and the search goes
// on after it, so a corrupt length costs that frame, not the port.
class PacketizerCheckedLength : public PacketizerBase
{
public:
    ~PacketizerCheckedLength() override;

    qint32 findPacket(qint32 &position) override;

    // Start markers given up because their length could not be a frame.
    qint64 brokenFrames() const { return m_brokenFrames; }

protected:
    explicit PacketizerCheckedLength(const PacketFraming &framing);
    PacketizerCheckedLength(const PacketizerCheckedLength &) = default;
    PacketizerCheckedLength &operator=(const PacketizerCheckedLength &) = default;

private:
    bool isImpossible(qint64 length) const;

    qint64 m_brokenFrames = 0;
};

} // namespace Tvl::IO
