/*
 * Gives painters an engine that appends to this device's own m_objects through a pointer, so the
 * collection must be in place before the engine is built and stay at its address while painting
 * goes on.
 */
#include "geodesy/export/GDALPaintDevice.h"

#include "geodesy/export/GDALPaintEngine.h"

#include <limits>

namespace Tvl {
namespace GDALWrapper {

GDALPaintDevice::GDALPaintDevice(const Util::ViewPortInfo &viewPort)
    : m_viewPort(viewPort)
    , m_engine(std::make_unique<GDALPaintEngine>(m_viewPort, &m_objects))
{ }

// Defined here because unique_ptr needs the complete GDALPaintEngine to delete it.
GDALPaintDevice::~GDALPaintDevice() = default;

QPaintEngine *GDALPaintDevice::paintEngine() const
{
    return m_engine.get();
}

int GDALPaintDevice::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmWidth:
    case PdmWidthMM:
        return static_cast<int>(m_width);
    case PdmHeight:
    case PdmHeightMM:
        return static_cast<int>(m_height);
    case PdmNumColors:
        return std::numeric_limits<int>::max();
    case PdmDepth:
        return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return 96;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        // Qt reads this metric as the ratio times a fixed scale, so the bare scale means 1.
        return static_cast<int>(devicePixelRatioFScale());
    }
    return 0;
}

} // namespace GDALWrapper
} // namespace Tvl
