#pragma once

#include "view/widgets/ILayerSettingsWidget.h"

#include <QWidget>

#include <memory>

namespace Ui {
class ContourLayerSettingsWidget;
}

namespace Tvl::ViewLayers {

// The page of the contour layer: the contouring options and the pen the contours are drawn with.
class ContourLayerSettingsWidget : public QWidget, public ILayerSettingsWidget
{
    Q_OBJECT
    Q_INTERFACES(Tvl::ViewLayers::ILayerSettingsWidget)

public:
    explicit ContourLayerSettingsWidget(QWidget *parent = nullptr);
    ~ContourLayerSettingsWidget() override;

    int layerKind() const override;
    void readFrom(const Tvl::View::LayerSettings &settings) override;
    void writeTo(Tvl::View::LayerSettings &settings) override;

private:
    std::unique_ptr<Ui::ContourLayerSettingsWidget> m_ui;
};

} // namespace Tvl::ViewLayers
