#pragma once

#include "math/CRSDef.h"
#include "math/Rect2D.h"
#include "view/LayerSettings.h"

#include <QtPlugin>

namespace Tvl::ViewLayers {

// A layer's settings page: a QWidget that also derives from this. One page serves every
// layer of its kind, so it holds nothing beyond what the last readFrom loaded. Pages are
// owned by their Qt parent; nobody deletes one through this interface.
class ILayerSettingsWidget
{
public:
    virtual ~ILayerSettingsWidget() = default;

    // 0 none, 1 plot definition, 2 chart view.
    virtual void setViewContext(int context) { Q_UNUSED(context) }
    virtual int layerKind() const = 0;
    virtual void readFrom(const Tvl::View::LayerSettings &settings) = 0;
    // Replaces the layer's whole property map by the page's keys.
    virtual void writeTo(Tvl::View::LayerSettings &settings) = 0;
    // The axis-aligned bounds of what the view shows, in project coordinates.
    virtual void setViewRect(const Tvl::Math::Rect2D &rect) { Q_UNUSED(rect) }
    // Kind 0: no project system set.
    virtual void setProjectCrs(const Tvl::Math::CRSDef &crs) { Q_UNUSED(crs) }
};

} // namespace Tvl::ViewLayers

Q_DECLARE_INTERFACE(Tvl::ViewLayers::ILayerSettingsWidget, "ILayerSettingsWidget")
