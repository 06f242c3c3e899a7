/*
 * Carries out the geo-locator commands with position, time, folder and CRS taken from the Host
 * callbacks when a command needs them. One command adds a mark at the vessel straight away, the
 * other lets the user edit a proposal first; both end in the geo-locator service. Messages are
 * passed on only while the window exists.
 */
#include "lineplanning/GeoLocatorCommands.h"

#include "lineplanning/DiaGeoLocators.h"
#include "lineplanning/GeoLocatorAddDialog.h"
#include "lineplanning/GeoLocatorHandling.h"
#include "util/TimeConversion.h"

#include <QWidget>

GeoLocatorCommands::GeoLocatorCommands(
    QWidget *window, Host host, GeoLocatorHandling *geoLocators, LinePlanningHandling *planning)
    : QObject(window)
    , m_window(window)
    , m_host(std::move(host))
    , m_geoLocators(geoLocators)
    , m_planning(planning)
{ }

GeoLocatorCommands::~GeoLocatorCommands() = default;

GeoLocatorHandling &GeoLocatorCommands::service() const
{
    // Resolved at each call, so constructing the commands does not yet create the process-wide
    // service.
    return m_geoLocators ? *m_geoLocators : GeoLocatorHandling::instance();
}

void GeoLocatorCommands::openWindow()
{
    // The QPointer turns null when the dialog is destroyed, so the next request builds a new one.
    // Folder and CRS are read only at that moment.
    if (!m_dialog) {
        m_dialog = new DiaGeoLocators(
            m_host.folder(), m_host.crs(), m_window, &service(), m_planning);
    }
    m_dialog->show();
    m_dialog->activateWindow();
    m_dialog->raise();
    m_dialog->setFocus();
}

bool GeoLocatorCommands::addAtActiveOffset()
{
    Tvl::Math::Point3D position;
    double time = 0.0;
    if (!m_host.online() || !m_host.vesselPosition(position, time))
        return false;
    Tvl::GL::GeoLocator locator;
    locator.setShape(position);
    locator.setTime(Tvl::Util::qDateTimeFromSeconds(time));
    service().addGeoLocator(locator);
    return true;
}

bool GeoLocatorCommands::addWithDialog()
{
    Tvl::Math::Point3D position;
    double time = 0.0;
    // A mark needs a place: without a vessel position there is none to offer.
    if (!m_host.vesselPosition(position, time))
        return false;
    // The last mark serves as a template: what is not replaced below carries over into the
    // proposal. An empty collection gives a default geo-locator instead.
    Tvl::GL::GeoLocator proposal = service().lastGeoLocator();
    proposal.setId(0);
    proposal.setDescription(service().nextFreeName());
    proposal.setShape(position);
    proposal.setTime(Tvl::Util::qDateTimeFromSeconds(time));
    return addGeoLocatorWithDialog(proposal, service(), m_window);
}

DiaGeoLocators *GeoLocatorCommands::window() const
{
    return m_dialog;
}

void GeoLocatorCommands::receiveMessage(const Tvl::OrvixShared::OrvixMessage &message)
{
    if (m_dialog)
        m_dialog->receiveMessage(message);
}
