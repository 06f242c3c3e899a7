#pragma once

#include <QMetaType>

#include <cstdint>

namespace Tvl::Math {

// Mounting angles in degrees as they travel between modules; reserved is always 0.
struct sRotationDef
{
    double pitch = 0.0;
    double roll = 0.0;
    double heading = 0.0;
    int32_t reserved = 0;

    bool operator==(const sRotationDef &o) const
    {
        return pitch == o.pitch && roll == o.roll && heading == o.heading
            && reserved == o.reserved;
    }
};

} // namespace Tvl::Math

Q_DECLARE_METATYPE(Tvl::Math::sRotationDef)
