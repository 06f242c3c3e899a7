#pragma once

#include "view/widgets/ILayerSettingsWidget.h"

#include <QWidget>

#include <memory>

namespace Ui {
class TrackLayerSettingsWidget;
}

namespace Tvl::ViewLayers {

// The page of the track layer: which tracks are drawn, their colour and pen widths.
// Widths show one more than they are stored.
class TrackLayerSettingsWidget : public QWidget, public ILayerSettingsWidget
{
    Q_OBJECT
    Q_INTERFACES(Tvl::ViewLayers::ILayerSettingsWidget)

public:
    explicit TrackLayerSettingsWidget(QWidget *parent = nullptr);
    ~TrackLayerSettingsWidget() override;

    int layerKind() const override;
    void readFrom(const Tvl::View::LayerSettings &settings) override;
    void writeTo(Tvl::View::LayerSettings &settings) override;

private:
    std::unique_ptr<Ui::TrackLayerSettingsWidget> m_ui;
};

} // namespace Tvl::ViewLayers
