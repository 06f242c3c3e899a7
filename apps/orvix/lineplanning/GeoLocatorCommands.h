#pragma once

#include "math/CRSDef.h"
#include "math/Point3D.h"

#include <QObject>
#include <QPointer>

#include <functional>

class DiaGeoLocators;
class GeoLocatorHandling;
class LinePlanningHandling;

namespace Tvl::OrvixShared {
class OrvixMessage;
}

// The main window's geo-locator commands: the window, a mark at the vessel
// and a mark through the edit dialog.
class GeoLocatorCommands : public QObject
{
public:
    struct Host
    {
        // False while no vessel position is known.
        std::function<bool(Tvl::Math::Point3D &position, double &time)> vesselPosition;
        std::function<bool()> online;
        std::function<QString()> folder;
        std::function<Tvl::Math::CRSDef()> crs;
    };

    // The window is the parent of every dialog. Tests give their own services.
    GeoLocatorCommands(QWidget *window, Host host, GeoLocatorHandling *geoLocators = nullptr,
        LinePlanningHandling *planning = nullptr);
    ~GeoLocatorCommands() override;

    // Created on the first request and kept; later ones bring it to the front.
    void openWindow();
    // Only online and with a known vessel position; false when nothing was added.
    bool addAtActiveOffset();
    bool addWithDialog();
    void receiveMessage(const Tvl::OrvixShared::OrvixMessage &message);
    DiaGeoLocators *window() const;

private:
    GeoLocatorHandling &service() const;

    QWidget *m_window;
    Host m_host;
    GeoLocatorHandling *m_geoLocators;
    LinePlanningHandling *m_planning;
    QPointer<DiaGeoLocators> m_dialog;
};
