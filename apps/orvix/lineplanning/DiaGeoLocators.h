#pragma once

#include "math/CRSDef.h"

#include <QDialog>

#include <memory>

class GeoLocAdapter;
class GeoLocatorHandling;
class LinePlanningHandling;

namespace Tvl::OrvixShared {
class OrvixMessage;
}

namespace Tvl::AppWidgets {
class WidgetGeoLoc;
}

// The program's geo-locator window: the list on the program's adapter, kept
// supplied with the steered position, the folders and the survey's CRS from
// the bus. Closing only hides it.
class DiaGeoLocators : public QDialog
{
    Q_OBJECT

public:
    // Tests give their own services; the program uses the process-wide ones.
    DiaGeoLocators(const QString &folder, const Tvl::Math::CRSDef &crs, QWidget *parent = nullptr,
        GeoLocatorHandling *geoLocators = nullptr, LinePlanningHandling *planning = nullptr);
    ~DiaGeoLocators() override;

    void receiveMessage(const Tvl::OrvixShared::OrvixMessage &message);
    GeoLocAdapter &adapter() { return *m_adapter; }
    Tvl::AppWidgets::WidgetGeoLoc *list() const { return m_list; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    std::unique_ptr<GeoLocAdapter> m_adapter;
    Tvl::AppWidgets::WidgetGeoLoc *m_list = nullptr;
};
