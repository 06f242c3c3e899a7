#include "shell/commands/GeoLocatorCommands.h"

#include "math/PolyLine3D.h"
#include "planning/geolocators/GLCollectionWrapper.h"
#include "planning/geolocators/GeoLocator.h"
#include "project/ProjectManagement.h"
#include "shell/SweldraGeoLocAccess.h"
#include "shell/commands/ICommandContext.h"
#include "shell/commands/SliceAreaCommands.h"
#include "util/InspectionArea.h"
#include "views/ChartView.h"

#include <QSizeF>
#include <QVector>

GeoLocatorCommands::GeoLocatorCommands(
    ICommandContext &context, SliceAreaCommands &inspection, std::function<void()> menusChanged)
    : m_context(context)
    , m_inspection(inspection)
    , m_menusChanged(std::move(menusChanged))
{ }

void GeoLocatorCommands::zoom()
{
    Tvl::GL::GLCollectionWrapper &wrapper = m_context.project().geoLocators();
    Tvl::Math::PolyLine3D outline;
    {
        Tvl::GL::GeoLocCollection *locators = wrapper.lockCollection(false);
        outline = locators->selectedVisibleShapes();
        wrapper.unlockQuietly();
    }
    if (outline.count() == 0)
        return;
    Tvl::Math::Rect2D box = outline.boundingRect();
    if (box.right - box.left == 0.0 && box.top - box.bottom == 0.0) {
        // A single point: a view of the geo-locator display's default size round it.
        const QSizeF size = SweldraGeoLocAccess::zoomSize();
        const double halfWidth = size.width() / 2.0;
        const double halfHeight = size.height() / 2.0;
        box = Tvl::Math::Rect2D(
            box.left - halfWidth, box.top + halfHeight, box.left + halfWidth, box.top - halfHeight);
    }
    const double mx = (box.right - box.left) * 0.1;
    const double my = (box.top - box.bottom) * 0.1;
    m_context.chartView()->zoomToRect(
        Tvl::Math::Rect2D(box.left - mx, box.top + my, box.right + mx, box.bottom - my));
}

void GeoLocatorCommands::removeSelected()
{
    Tvl::GL::GLCollectionWrapper &wrapper = m_context.project().geoLocators();
    Tvl::GL::GeoLocCollection *locators = wrapper.lockCollection(true);
    const QVector<int> selected = locators->selectedIndices();
    if (!selected.isEmpty())
        locators->removeSelected(selected);
    wrapper.unlockAndNotify();
    m_context.chartView()->refreshAll(false);
    m_menusChanged();
}

void GeoLocatorCommands::loadInspectionArea()
{
    Tvl::GL::GLCollectionWrapper &wrapper = m_context.project().geoLocators();
    Tvl::Math::Point3D centre;
    bool found = false;
    {
        Tvl::GL::GeoLocCollection *locators = wrapper.lockCollection(false);
        if (const Tvl::GL::GeoLocator *first = locators->firstSelected(false)) {
            centre = first->position();
            found = true;
        }
        wrapper.unlockQuietly();
    }
    if (!found)
        return;
    Tvl::Util::InspectionArea area = m_context.inspectionArea();
    area.moveTo(centre);
    m_inspection.submit(area);
}
