/*
 * Turns what the user does in the 3-D panel into changes of the project, the slice and the stored
 * settings. Picks and selections arrive as indices; a pick is resolved against the list on show
 * and goes to the slice, a selection becomes an edit or a filter run. After a change the panel's
 * point states, the slice and the chart are brought up to date in that order. Display choices go
 * straight to GlobalSettings.
 */
#include "shell/commands/Panel3DCommands.h"

#include "filter/FilterGroup.h"
#include "filterwidgets/setup/WidgetFilterSetup.h"
#include "panel3d/Widget3DPanel.h"
#include "project/ProjectManagement.h"
#include "shell/GlobalSettings.h"
#include "shell/commands/FilterCommands.h"
#include "shell/commands/ICommandContext.h"
#include "sliceview/WidgetSliceView.h"
#include "util/InspectionArea.h"
#include "views/ChartView.h"

#include <cfloat>

Panel3DCommands::Panel3DCommands(ICommandContext &context, Widget3DPanel &panel,
    WidgetSliceView &sliceView, Tvl::Filter::WidgetFilterSetup &filterSetup,
    FilterCommands &filters, Window window)
    : m_context(context)
    , m_panel(panel)
    , m_sliceView(sliceView)
    , m_filterSetup(filterSetup)
    , m_filters(filters)
    , m_window(std::move(window))
{
    // The panel is the connection's context, so the connection ends with the panel and not with
    // this object, which must therefore live as long as the panel can send the signal.
    QObject::connect(&panel, &Widget3DPanel::viewPropertiesEdited, &panel,
        [this](const Tvl::VTKWidgets::View3DProperties &edited) { switchesChanged(edited); });
}

void Panel3DCommands::pointPicked(int index)
{
    // The index is into the list the panel shows: the preview's while it runs.
    const InspectionAreaPoints &points = m_context.project().inspection();
    const Tvl::Data::FootprintPCollection_t &shown
        = points.isPreviewActive() ? points.previewBeams() : points.insideBeams();
    // A negative index or one past the end clears the hover: with 5 points shown, index 5 is
    // already outside.
    if (index < 0 || size_t(index) >= shown.size()) {
        m_window.hoverFootprint(nullptr, DBL_MAX, DBL_MAX);
        return;
    }
    const Tvl::Data::PingBeam *footprint = shown[size_t(index)];
    m_window.hoverFootprint(footprint, 0.0, footprint->height);
    m_sliceView.HighLightFootPrint(*footprint);
}

void Panel3DCommands::pointsSelected(int mode, const std::vector<int> &indices)
{
    if (indices.empty())
        return;
    ProjectManagement &project = m_context.project();
    bool changed = false;
    // One call serves both modes: mode 1 passes true and rejects, mode 2 passes false and accepts.
    if (mode == 1 || mode == 2) {
        const std::vector<qint32> indexes(indices.begin(), indices.end());
        // The step writes itself; points a file refused stay edited and are shown as such.
        changed = project.setPointsRejected(mode == 1, indexes);
        if (changed) {
            m_context.informRefusedEdits(
                QStringLiteral("3D View Edit"), project.refusedPointEditsNotice());
            // Undo steps the edit let go.
            m_context.informNotices(QStringLiteral("3D View Edit"), project.takeNotices());
        }
    } else if (Tvl::Filter::FilterGroup *group = m_filterSetup.currentGroup()) {
        // The filter call's result is inverted, since true from it means that there is no change
        // to show.
        changed = !m_filters.filterInspectionArea(*group, &indices, nullptr);
    }
    m_panel.SetFootPrintStatus(project.inspection().insideBeams());
    if (!changed)
        return;
    m_window.showSlice();
    m_context.chartView()->refreshAll(false);
}

void Panel3DCommands::pointSizeChanged(int size)
{
    GlobalSettings::instance().setPointSize3D(size);
}

void Panel3DCommands::verticalScaleChanged(double scale)
{
    GlobalSettings::instance().setVerticalScale3D(scale);
}

void Panel3DCommands::switchesChanged(const Tvl::VTKWidgets::View3DProperties &edited)
{
    // The stored properties are read, two switches replaced and the whole written back, so the
    // other 3-D settings keep their values whatever edited holds for them.
    GlobalSettings &settings = GlobalSettings::instance();
    Tvl::VTKWidgets::View3DProperties properties = settings.getView3DProperties();
    properties.ShowDisabledPoints = edited.ShowDisabledPoints;
    properties.UsePointShading = edited.UsePointShading;
    settings.setView3DProperties(properties);
}

void Panel3DCommands::colourModeChanged(int mode)
{
    GlobalSettings::instance().setColorMode3D(mode);
}

void Panel3DCommands::visibilityChanged(bool visible)
{
    // A hidden panel is not kept up to date; it catches up when shown, also with an area
    // emptied meanwhile.
    ProjectManagement &project = m_context.project();
    const InspectionAreaPoints &points = project.inspection();
    if (!visible)
        return;
    // The same test chooses the list in pointPicked, which keeps the panel's indices and that
    // lookup on one list.
    const bool preview = points.isPreviewActive();
    Tvl::Util::InspectionArea &area = m_context.inspectionArea();
    m_panel.SetFootPrints(&area, area.area().center(),
        preview ? points.previewBeams() : points.insideBeams(), preview);
    m_panel.SetGeoLocators(&project.geoLocators());
}
