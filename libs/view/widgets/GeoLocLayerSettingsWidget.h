#pragma once

#include "view/widgets/ILayerSettingsWidget.h"

#include <QWidget>

#include <memory>

namespace Ui {
class GeoLocLayerSettingsWidget;
}

namespace Tvl::ViewLayers {

// The page of the geo-locator layer: labels on or off, text and symbol heights in millimetres
// and how many geo-locators are drawn at most.
class GeoLocLayerSettingsWidget : public QWidget, public ILayerSettingsWidget
{
    Q_OBJECT
    Q_INTERFACES(Tvl::ViewLayers::ILayerSettingsWidget)

public:
    explicit GeoLocLayerSettingsWidget(QWidget *parent = nullptr);
    ~GeoLocLayerSettingsWidget() override;

    int layerKind() const override;
    void readFrom(const Tvl::View::LayerSettings &settings) override;
    void writeTo(Tvl::View::LayerSettings &settings) override;

private:
    std::unique_ptr<Ui::GeoLocLayerSettingsWidget> m_ui;
};

} // namespace Tvl::ViewLayers
