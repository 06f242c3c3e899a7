#pragma once

#include "view/widgets/ILayerSettingsWidget.h"

#include <QWidget>

#include <memory>

namespace Ui {
class FeatureLayerSettingsWidget;
}

namespace Tvl::ViewLayers {

// The page of the map furniture: north arrow, coordinate grid lines and the colour scale's
// side, interval and height.
class FeatureLayerSettingsWidget : public QWidget, public ILayerSettingsWidget
{
    Q_OBJECT
    Q_INTERFACES(Tvl::ViewLayers::ILayerSettingsWidget)

public:
    explicit FeatureLayerSettingsWidget(QWidget *parent = nullptr);
    ~FeatureLayerSettingsWidget() override;

    int layerKind() const override;
    void readFrom(const Tvl::View::LayerSettings &settings) override;
    void writeTo(Tvl::View::LayerSettings &settings) override;

private:
    void updateEnabledStates();

    std::unique_ptr<Ui::FeatureLayerSettingsWidget> m_ui;
};

} // namespace Tvl::ViewLayers
