#pragma once

#include "data/IData.h"

namespace Tvl::OrvixShared {

// One received packet of a device on the bus (kind 504).
class Message_RawData : public Data::IData
{
public:
    static constexpr qint32 Kind = 504;

    Message_RawData() = default;
    ~Message_RawData() override;

    qint32 getKind() const override;
    void clear() override;
};

} // namespace Tvl::OrvixShared
