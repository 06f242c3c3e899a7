#pragma once

#include "util/ViewPortInfo.h"
#include "util/areas/CadObjectCollection.h"

#include <QPaintDevice>

#include <memory>

namespace Tvl {
namespace GDALWrapper {

class GDALPaintEngine;

// A paint device that keeps what is painted on it as drawing objects in world coordinates,
// mapped through the view port, so that a painted view can be saved as a CAD drawing.
class GDALPaintDevice : public QPaintDevice
{
public:
    explicit GDALPaintDevice(const Util::ViewPortInfo &viewPort);
    ~GDALPaintDevice() override;

    GDALPaintDevice(const GDALPaintDevice &) = delete;
    GDALPaintDevice &operator=(const GDALPaintDevice &) = delete;

    QPaintEngine *paintEngine() const override;

    // In painting order.
    const Util::CadObjectCollection &objects() const { return m_objects; }
    const Util::ViewPortInfo &viewPort() const { return m_viewPort; }

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    Util::CadObjectCollection m_objects;
    Util::ViewPortInfo m_viewPort;
    std::unique_ptr<GDALPaintEngine> m_engine;
    double m_width = -1.0;
    double m_height = -1.0;
};

} // namespace GDALWrapper
} // namespace Tvl
