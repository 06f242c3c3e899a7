#pragma once

#include "planning/geolocators/GLMetaDef.h"
#include "planning/geolocators/GLSetup.h"
#include "planning/geolocators/GeoLocator.h"
#include "viewlayers/QCustomPlotLayer.h"

#include <QPixmap>

namespace Tvl::GL {
class GLCollectionWrapper;
}

namespace Tvl::ViewLayers {

// The suite's geo-locators as plot objects: a point as its type's icon, other shapes as lines
// with round vertex markers, each with an optional anchored description label. The
// collection comes through a wrapper that a derived layer hands over; without it nothing is
// drawn. Icon and label sizes are millimetres on the screen.
class GeoLocLayer : public QCustomPlotLayer
{
    Q_OBJECT

public:
    explicit GeoLocLayer(QObject *parent = nullptr);
    ~GeoLocLayer() override;

    bool render(
        const Util::ViewPortInfo &viewPort, QPainter *painter, Util::IProgress *progress) override;
    void refresh() override;
    void mousePressEvent(QMouseEvent *event) override;
    void applySettings(const QVariantMap &settings) override;
    QVariantMap settings() const override;
    // The user clicked this geo-locator; true when the click was handled.
    virtual bool geoLocatorClicked(GL::GeoLocator geoLocator);

    // Brings visibility, selection and label colours in line without rebuilding.
    void updateState();

    // Pixel sizes on a screen of the given dots per metre, from millimetres.
    static int iconPixels(double dotsPerMetre, double iconHeight);
    static int selectedIconPixels(double dotsPerMetre, double iconHeight);
    static int labelPixels(double dotsPerMetre, double textHeight);

    const QPixmap &icon() const { return m_icon; }
    const QPixmap &selectedIcon() const { return m_selectedIcon; }

    void setCollectionWrapper(GL::GLCollectionWrapper *wrapper) { m_wrapper = wrapper; }
    GL::GLCollectionWrapper *collectionWrapper() const { return m_wrapper; }

private:
    void updateIconsAndSetup();
    QPixmap iconFor(int32_t type, bool selected) const;
    void addPlotObjects(const GL::GeoLocator &geoLocator);

    GL::GLCollectionWrapper *m_wrapper = nullptr;
    GL::GLSetup m_setup;
    GL::GLMetaDef m_metaDefinitions;
    QPixmap m_icon;
    QPixmap m_selectedIcon;
    bool m_showLabels = true;
    int m_maxShowCount = 2000;
    double m_textHeight = 3.0;
    double m_iconHeight = 4.0;
};

} // namespace Tvl::ViewLayers
