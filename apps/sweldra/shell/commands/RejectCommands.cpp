/*
 * Builds filter groups that reject soundings by area and has FilterCommands run them.
 * rejectPoints() takes the area and options from a dialog, while the other two set up a
 * FilterRejectAll themselves. Each hands runGroup its group and outline and then has the menus
 * updated. Groups, filters and outlines are locals, so nothing may keep a pointer to them once the
 * method has returned.
 */
#include "shell/commands/RejectCommands.h"

#include "editing/dialogs/DiaReject.h"
#include "filter/FilterGroup.h"
#include "filter/filters/FilterRejectAll.h"
#include "math/PolyLine3D.h"
#include "project/ProjectManagement.h"
#include "project/RejectAreaRun.h"
#include "shell/GlobalSettings.h"
#include "shell/commands/FilterCommands.h"
#include "shell/commands/ICommandContext.h"
#include "shell/commands/SelectionCommands.h"
#include "util/InspectionArea.h"
#include "util/areas/TvlGeometryCollection.h"
#include "views/ChartView.h"

#include <optional>

RejectCommands::RejectCommands(
    ICommandContext &context, FilterCommands &filters, std::function<void()> menusChanged)
    : m_context(context)
    , m_filters(filters)
    , m_menusChanged(std::move(menusChanged))
{ }

void RejectCommands::rejectPoints()
{
    ProjectManagement &project = m_context.project();
    const QString title = QStringLiteral("Reject Points");
    const Tvl::Util::GeometryEntry *area = SelectionCommands::currentArea(project);
    if (!area && project.inspection().pings().empty()) {
        m_context.inform(QMessageBox::Warning, title,
            QStringLiteral("Please Select an Area or filled Inspection Area first."));
        return;
    }
    // Stays empty without a selected area, so the dialog can tell that case from an area with an
    // outline.
    std::optional<Tvl::Math::PolyLine3D> selected;
    if (area)
        selected = area->line;
    const Tvl::Util::InspectionArea &inspection = m_context.inspectionArea();
    DiaReject dialog(project, &GlobalSettings::fileColor, inspection, selected,
        m_context.chartView()->selectedTrackId(true), m_context.dialogParent());
    dialog.setObjectName(QStringLiteral("DiaReject"));
    if (!m_context.runDialog(dialog))
        return;
    RejectAreaRun::Choice choice;
    choice.inside = dialog.isInside();
    // Kind 3 takes the selected area's line. Any other kind, or 3 with no area selected, takes the
    // outline of the inspection area.
    choice.area = dialog.areaKind() == 3 && area ? area->line : inspection.areaOutline();
    if (dialog.isOutsideLimitEnabled())
        choice.outsideLimit = dialog.outsideLimit();
    choice.fileId = dialog.selectedLineId();
    choice.wholePings = dialog.rejectCompletePings();
    // The run supplies both the group and the outline, so it has to live until runGroup returns.
    const RejectAreaRun run(choice, RejectAreaRun::footprintOf(project.getIndex(), choice.fileId));
    m_filters.runGroup(run.group(), run.outline(), nullptr);
    m_menusChanged();
}

void RejectCommands::rejectPingsInInspectionArea()
{
    const int line = m_context.chartView()->selectedTrackId(true);
    // Without a selected track this ends silently, with no message and no menu update.
    if (line == -1)
        return;
    Tvl::Filter::FilterGroup group(QStringLiteral("Reject Pings Inside Area"), QString());
    const Tvl::Math::PolyLine3D outline = m_context.inspectionArea().areaOutline();
    Tvl::Filter::FilterRejectAll reject;
    reject.area.setPolygon(outline, false);
    reject.rejectInside = true;
    reject.asManualEdit = true;
    // One sounding inside is enough to reject its whole ping: of a ping with 200 soundings and one
    // inside, all 200 go.
    reject.wholePings = true;
    reject.fileId = line;
    group.addFilter(&reject);
    m_filters.runGroup(group, &outline, nullptr);
    m_menusChanged();
}

void RejectCommands::rejectInside(const Tvl::Math::PolyLine3D &outline)
{
    Tvl::Filter::FilterGroup group(QStringLiteral("Reject Area"), QString());
    // Only the area is set here. Inside or outside, whole pings and the file stay at the filter's
    // defaults, so changing those defaults changes this command.
    Tvl::Filter::FilterRejectAll reject;
    reject.area.setPolygon(outline, false);
    group.addFilter(&reject);
    m_filters.runGroup(group, &outline, nullptr);
    m_menusChanged();
}
