#pragma once

#include "grid/view/SoundingsGeneratorOptions.h"
#include "view/widgets/ILayerSettingsWidget.h"

#include <QWidget>

#include <memory>

namespace Ui {
class SoundingsLayerSettingsWidget;
}

namespace Tvl::ViewLayers {

// The page of the soundings layer: how soundings are picked from the grid and how their
// labels look. In a chart view soundings always come from the displayed grid.
class SoundingsLayerSettingsWidget : public QWidget, public ILayerSettingsWidget
{
    Q_OBJECT
    Q_INTERFACES(Tvl::ViewLayers::ILayerSettingsWidget)

public:
    explicit SoundingsLayerSettingsWidget(QWidget *parent = nullptr);
    ~SoundingsLayerSettingsWidget() override;

    // The chart-view context (2) changes the form once and for good.
    void setViewContext(int context) override;
    int layerKind() const override;
    void readFrom(const Tvl::View::LayerSettings &settings) override;
    void writeTo(Tvl::View::LayerSettings &settings) override;

    Tvl::Grid::SoundingsGeneratorOptions options() const;

private:
    void updateVisibility();

    std::unique_ptr<Ui::SoundingsLayerSettingsWidget> m_ui;
    int m_viewContext = 0;
};

} // namespace Tvl::ViewLayers
