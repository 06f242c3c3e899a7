#pragma once

#include "view/widgets/ILayerSettingsWidget.h"

#include <QColor>
#include <QMessageBox>
#include <QWidget>

#include <memory>

namespace Ui {
class GeoTiffLayerSettingsWidget;
}

namespace Tvl::Util {
class IProgress;
}

namespace Tvl::ViewLayers {

// The page of a GeoTIFF background: the image file, transparency, a mask colour and whether
// the file's own system is used; reads the file's system and makes a map-service background
// of the current view.
class GeoTiffLayerSettingsWidget : public QWidget, public ILayerSettingsWidget
{
    Q_OBJECT
    Q_INTERFACES(Tvl::ViewLayers::ILayerSettingsWidget)

public:
    explicit GeoTiffLayerSettingsWidget(QWidget *parent = nullptr);
    ~GeoTiffLayerSettingsWidget() override;

    int layerKind() const override;
    void readFrom(const Tvl::View::LayerSettings &settings) override;
    void writeTo(Tvl::View::LayerSettings &settings) override;
    void setViewRect(const Tvl::Math::Rect2D &rect) override;
    void setProjectCrs(const Tvl::Math::CRSDef &crs) override;

    // The user's own folder the backgrounds are written to, made private to the user.
    static QString backgroundFolder();

protected:
    virtual void showMessage(QMessageBox::Icon icon, const QString &text);
    virtual QString askImageFile(const QString &start);
    virtual QColor askColor(const QColor &start);
    // 0 on success, else a status of the web-map image creator.
    virtual qint32 createBackgroundImage(const QString &path, const Tvl::Math::Rect2D &rect,
        const Tvl::Math::CRSDef &crs, Tvl::Util::IProgress *progress);

    void onShowGeoTiffCrs();
    bool onLoadOsmBackground();

private:
    void fillCrsModes();
    void updateControls();
    void onBrowseGeoTiff();
    void onBrowseMaskColor();

    std::unique_ptr<Ui::GeoTiffLayerSettingsWidget> m_ui;
    Tvl::Math::CRSDef m_projectCrs;
    Tvl::Math::Rect2D m_viewRect;
};

} // namespace Tvl::ViewLayers
