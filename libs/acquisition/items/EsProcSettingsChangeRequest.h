#pragma once

#include "data/IData.h"

namespace Tvl::OrvixShared {

// A request of the ping display to change the echo-sounder processing
// settings (kind 507).
class EsProcSettingsChangeRequest : public Data::IData
{
public:
    static constexpr qint32 Kind = 507;

    EsProcSettingsChangeRequest() = default;
    ~EsProcSettingsChangeRequest() override;

    qint32 getKind() const override;
    void clear() override;
};

} // namespace Tvl::OrvixShared
