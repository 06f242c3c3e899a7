#pragma once

#include "math/CRSDef.h"
#include "view/LayerSettingsList.h"
#include "view/View2DNew.h"

#include <QPointer>
#include <QString>

#include <memory>

class QSettings;

namespace Tvl::GL {
class GLCollectionWrapper;
}
namespace Tvl::ViewLayers {
class FeatureLayer;
class GeoLocLayer;
} // namespace Tvl::ViewLayers

namespace Tvl::AppWidgets {

// The acquisition chart's plan view: a grid, the derived view's own layers,
// geo-locators and map furniture, under a kept, ordered list of background
// layers that the user edits as layer descriptions.
class ChartViewBase : public View::View2DNew
{
    Q_OBJECT

public:
    explicit ChartViewBase(QWidget *parent = nullptr);
    ~ChartViewBase() override;

    // Derived views add their own layers first and then call this once.
    virtual void initView(QSettings *settings);
    virtual void loadLayerSettings(QSettings *settings);
    virtual Math::CRSDef layerCrs() const = 0;
    virtual std::shared_ptr<View::TvlPlotLayer> gridLayer() const = 0;
    virtual QString layerSettingsGroup() const;
    virtual GL::GLCollectionWrapper *geoLocatorCollection() const = 0;

    View::LayerSettingsList layerSettings() const;
    // False when the list is the current one and nothing was done.
    bool applyLayerSettings(const View::LayerSettingsList &list);
    void saveLayerSettings(QSettings *settings) const;
    // -1 without a layer of the kind, 1 when one of them is visible, else 0.
    int geoTiffLayersVisible() const { return layersVisible(2); }
    int cadLayersVisible() const { return layersVisible(3); }
    int wmsLayersVisible() const { return layersVisible(6); }
    void setBackgroundLayersVisible(bool cadVisible, bool geoTiffVisible);

    // Null once a list without "ReadOnly" on them has dropped them.
    ViewLayers::FeatureLayer *featureLayer() const;
    ViewLayers::GeoLocLayer *geoLocatorLayer() const;

private:
    int layersVisible(int kind) const;
    void numberLayers();

    // Shared with the derived view; taken out of the list before the
    // widget's children go, so the widget never deletes it.
    std::shared_ptr<View::TvlPlotLayer> m_gridLayer;
    QPointer<View::TvlPlotLayer> m_featureLayer;
    QPointer<View::TvlPlotLayer> m_geoLocatorLayer;
};

} // namespace Tvl::AppWidgets
