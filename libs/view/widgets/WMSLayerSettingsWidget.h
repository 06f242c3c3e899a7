#pragma once

#include "view/widgets/ILayerSettingsWidget.h"

#include <QUrl>
#include <QWidget>

#include <memory>

namespace Ui {
class WMSLayerSettingsWidget;
}

namespace Tvl::ViewLayers {

// The page of a web-map layer: the map service, transparency and the tile cache, with a
// warning while the project has no system (the layer draws nothing then).
class WMSLayerSettingsWidget : public QWidget, public ILayerSettingsWidget
{
    Q_OBJECT
    Q_INTERFACES(Tvl::ViewLayers::ILayerSettingsWidget)

public:
    explicit WMSLayerSettingsWidget(QWidget *parent = nullptr);
    ~WMSLayerSettingsWidget() override;

    int layerKind() const override;
    void readFrom(const Tvl::View::LayerSettings &settings) override;
    void writeTo(Tvl::View::LayerSettings &settings) override;
    void setProjectCrs(const Tvl::Math::CRSDef &crs) override;

    // The user's own tile cache of the map layers.
    static QString cacheFolder();

protected:
    virtual void openUrl(const QUrl &url);
    virtual bool confirmClearCache(const QString &folder);

private:
    void updateControls();
    void onExploreCache();
    void onClearCache();

    std::unique_ptr<Ui::WMSLayerSettingsWidget> m_ui;
};

} // namespace Tvl::ViewLayers
