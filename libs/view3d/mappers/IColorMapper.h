#pragma once

#include "view3d/mappers/PointAttributes.h"

#include <cstdint>

namespace Tvl::VTKWidgets {

// Colour and visibility of the points of one colouring pass. Clones serve the parallel workers.
class IColorMapper
{
public:
    virtual ~IColorMapper() = default;

    // Owned by the caller.
    virtual IColorMapper *clone() const = 0;
    // The colour mode of the mapper's settings.
    virtual int kind() const = 0;
    // Whether the caller shall give the range of the shown points to setRange.
    virtual bool autoRange() const = 0;
    virtual void setRange(double min, double max) = 0;
    // 0xAARRGGBB.
    virtual uint32_t colorOf(const sPointAttributes &point) const = 0;
    virtual bool isVisible(uint8_t flag, uint8_t classId) const = 0;

protected:
    IColorMapper() = default;
    IColorMapper(const IColorMapper &) = default;
    IColorMapper &operator=(const IColorMapper &) = default;
};

} // namespace Tvl::VTKWidgets
