#include "shell/commands/FilterCommands.h"

#include "editing/dialogs/DiaAcceptAll.h"
#include "editing/dialogs/DiaFilterAdvanced.h"
#include "editing/operations/FilterProviderInspectionArea.h"
#include "editing/operations/FilterProviderPoints.h"
#include "editing/operations/SopFiltering.h"
#include "editing/operations/SopSaveFilterPreview.h"
#include "editing/operations/SpatialOperationRunner.h"
#include "filter/FilterArea.h"
#include "filter/FilterExecuter.h"
#include "filter/FilterGroup.h"
#include "filter/FilterGroupCollection.h"
#include "filter/filters/FilterAcceptAll.h"
#include "filterwidgets/setup/FilterToolBar.h"
#include "history/UndoKind.h"
#include "math/OrientedBox2D.h"
#include "math/PolyLine3D.h"
#include "project/ProjectManagement.h"
#include "shell/GlobalSettings.h"
#include "shell/commands/ICommandContext.h"
#include "shell/commands/IFilterViews.h"
#include "store/Index.h"
#include "util/InspectionArea.h"
#include "util/areas/TvlGeometryCollection.h"
#include "util/widgets/ProgressEmitter.h"
#include "views/ChartView.h"

#include <QDebug>
#include <QElapsedTimer>

#include <algorithm>
#include <memory>

namespace {

const Tvl::Util::GeometryEntry *currentSelectedArea(const ProjectManagement &project)
{
    const int32_t id = project.currentSelectedAreaId();
    return id > 0 ? project.selectedAreas().findById(id) : nullptr;
}

} // namespace

FilterCommands::FilterCommands(ICommandContext &context, SpatialOperationRunner &runner,
    Tvl::Filter::WidgetFilterSetup &setup, Tvl::Filter::FilterToolBar &toolBar,
    IFilterViews &views)
    : m_context(context)
    , m_runner(runner)
    , m_setup(setup)
    , m_toolBar(toolBar)
    , m_views(views)
{
}

FilterCommands::~FilterCommands() = default;

bool FilterCommands::runGroup(const Tvl::Filter::FilterGroup &group,
    const Tvl::Math::PolyLine3D *outline, const std::set<int> *fileIds)
{
    const QString title = QStringLiteral("Filtering");
    if (group.anyInspectionAreaOnly()) {
        m_context.inform(QMessageBox::Warning, title,
            QStringLiteral("The selected filter group '") + group.description
                + QStringLiteral("' is only allowed to filter the Inspection Area."));
        return false;
    }
    if (group.anyNeedsMultipleFiles() && fileIds && fileIds->size() == 1
        && !m_context.askQuestion(QStringLiteral("Sweldra"),
            QStringLiteral("The selected filter group '") + group.description
                + QStringLiteral("' contains a filter that works only on multiple point files, "
                                 "for example the Overlap Fixer.\nContinue anyway?")))
        return false;

    // Files without an outline: the rectangle around their extents.
    Tvl::Math::PolyLine3D filesOutline;
    if (!outline && fileIds && !fileIds->empty()) {
        Tvl::Math::PolyLine3D corners;
        const Tvl::Sp::Index &index = m_context.project().getIndex();
        for (const int id : *fileIds) {
            const auto entry = index.find(id);
            if (entry == index.end() || entry->second.footprint.isNull())
                continue;
            corners.append(entry->second.footprint.toPolyLine());
        }
        if (corners.count() > 0) {
            Tvl::Math::OrientedBox2D box;
            box.fitToLine(corners, false);
            filesOutline = box.toPolyLine();
            filesOutline.close();
            outline = &filesOutline;
        }
    }

    SopFiltering filtering(group, outline, fileIds);
    QElapsedTimer timer;
    timer.start();
    const SpatialOperationRunner::Outcome outcome = m_runner.run(filtering);
    const qint64 seconds = timer.elapsed() / 1000;
    if (!outline && outcome.result != ISpatialOperation::Failed && seconds > 30) {
        qint32 rejected = 0;
        qint32 accepted = 0;
        filtering.getEditCounts(rejected, accepted);
        const double total
            = double(std::max<int64_t>(1, m_context.project().getIndex().totalPointCount()));
        QString text
            = QStringLiteral("The Filtering & Grid Rebuild process completed in %1 seconds\n")
                  .arg(seconds);
        if (rejected > 0)
            text += QStringLiteral("Rejected: %1(%2%) points\n")
                        .arg(rejected)
                        .arg(rejected * 100.0 / total, 0, 'f', 1);
        if (accepted > 0)
            text += QStringLiteral("Accepted: %1(%2%) points\n")
                        .arg(accepted)
                        .arg(accepted * 100.0 / total, 0, 'f', 1);
        if (rejected == 0 && accepted == 0)
            text += QStringLiteral("The filter did not make any changes.\n");
        m_context.inform(QMessageBox::Information, title, text);
    }
    return true;
}

bool FilterCommands::filterInspectionArea(const Tvl::Filter::FilterGroup &group,
    const std::vector<int> *picked, Tvl::Util::IProgress *progress)
{
    ProjectManagement &project = m_context.project();
    InspectionAreaPoints &inspection = project.inspection();
    const double reference = project.getTransducerHeight();
    std::unique_ptr<Tvl::Filter::IFilterProvider> provider;
    if (picked && !picked->empty()) {
        provider = std::make_unique<FilterProviderPoints>(
            project.getGrid(), reference, inspection.insideBeams(), *picked);
    } else {
        provider = std::make_unique<FilterProviderInspectionArea>(
            project.getGrid(), reference, [&inspection]() -> std::vector<Tvl::Data::PingResult> & {
                return inspection.isPreviewActive() ? inspection.previewPings()
                                                    : inspection.pings();
            });
    }
    Tvl::Math::PolyLine3D corners = inspection.record().area.toPolyLine();
    const Tvl::Filter::FilterArea area(corners);
    Tvl::Filter::FilterExecuter executer(group, area, provider.get());
    const bool cancelled = executer.RunFilters(progress);
    // The preview keeps its results to itself.
    project.commitPointEdits(false, UndoFilterInspectionArea, group.description);
    m_context.informRefusedEdits(QStringLiteral("Filtering"), project.refusedPointEditsNotice());
    m_context.informNotices(QStringLiteral("Filtering"), project.takeNotices());
    return cancelled;
}

Tvl::Filter::FilterGroup *FilterCommands::activeGroupForRun()
{
    const QString title = QStringLiteral("Filtering");
    ProjectManagement &project = m_context.project();
    if (!project.isOpen() || project.getIndex().fileCount() == 0) {
        m_context.inform(QMessageBox::Warning, title,
            QStringLiteral("Project contains no data, add files first"));
        return nullptr;
    }
    if (project.isFilterPreviewActive() || m_setup.isPreviewOn()) {
        m_context.inform(QMessageBox::Warning, title,
            QStringLiteral("Filter Preview is enabled, please disable preview first"));
        return nullptr;
    }
    if (m_setup.isModified()) {
        if (!m_context.askQuestion(QStringLiteral("Sweldra"),
                QStringLiteral("The filter setup contains unsaved changes. Save changes and start "
                               "the Filtering?")))
            return nullptr;
        m_setup.SaveChanges();
        saved(m_setup.getFilterGroups());
        // The group the set-up shows may be one it has just saved.
        if (const Tvl::Filter::FilterGroup *shown = m_setup.currentGroup())
            project.selectFilterGroup(shown->description);
    }
    Tvl::Filter::FilterGroup *group = project.currentFilterGroup();
    if (!group) {
        m_context.inform(QMessageBox::Warning, title,
            QStringLiteral("No filter group created, launch filter settings dialog and create a "
                           "filter group first"));
        return nullptr;
    }
    if (group->enabledCount() == 0) {
        m_context.inform(QMessageBox::Warning, title,
            QStringLiteral("The selected filter group '") + group->description
                + QStringLiteral("' has no (enabled) filters."));
        return nullptr;
    }
    return group;
}

void FilterCommands::filterAll()
{
    if (Tvl::Filter::FilterGroup *group = activeGroupForRun())
        runGroup(*group, nullptr, nullptr);
    m_views.menusChanged();
}

void FilterCommands::filterSelectedArea()
{
    const Tvl::Util::GeometryEntry *area = currentSelectedArea(m_context.project());
    if (!area) {
        m_context.inform(QMessageBox::Warning, QStringLiteral("Filtering"),
            QStringLiteral("No area selected, please select an area first."));
        return;
    }
    const Tvl::Math::PolyLine3D outline = area->line;
    if (Tvl::Filter::FilterGroup *group = activeGroupForRun())
        runGroup(*group, &outline, nullptr);
    m_views.menusChanged();
}

void FilterCommands::filterSelectedLine()
{
    const int line = m_context.chartView()->selectedTrackId(true);
    if (line == -1) {
        m_context.inform(QMessageBox::Warning, QStringLiteral("Filtering"),
            QStringLiteral("No line selected, please select a line first."));
        return;
    }
    const std::set<int> files { line };
    if (Tvl::Filter::FilterGroup *group = activeGroupForRun())
        runGroup(*group, nullptr, &files);
    m_views.menusChanged();
}

void FilterCommands::filterInspectionAreaCommand()
{
    Tvl::Filter::FilterGroup *group = activeGroupForRun();
    if (!group)
        return;
    if (m_context.project().inspection().pings().empty()) {
        m_context.inform(QMessageBox::Warning, QStringLiteral("Filtering"),
            QStringLiteral("No footprints loaded in inspection area, select area first."));
        return;
    }
    Tvl::Util::IProgress *progress = m_context.beginProgress(
        QStringLiteral("Inspection Area - Running Filters '") + group->description
            + QStringLiteral("'"),
        true);
    filterInspectionArea(*group, nullptr, progress);
    m_context.endProgress();
    m_views.inspectionFiltered(true);
    m_context.chartView()->refreshAll(false);
    m_views.menusChanged();
}

void FilterCommands::filterAdvanced()
{
    Tvl::Filter::FilterGroup *group = activeGroupForRun();
    if (!group)
        return;
    ProjectManagement &project = m_context.project();
    const int line = m_context.chartView()->selectedTrackId(true);
    DiaFilterAdvanced dialog(project, &GlobalSettings::fileColor, line, group->description,
        m_context.dialogParent());
    dialog.setObjectName(QStringLiteral("DiaFilterAdvanced"));
    if (!m_context.runDialog(dialog))
        return;
    const int mode = dialog.areaMode();
    if (mode == 1) {
        runGroup(*group, nullptr, nullptr);
        m_views.menusChanged();
        return;
    }
    std::set<int> files = dialog.selectedLines();
    Tvl::Math::PolyLine3D outline;
    if (mode == 2) {
        outline = m_context.inspectionArea().areaOutline();
    } else if (mode == 3) {
        if (const Tvl::Util::GeometryEntry *area = currentSelectedArea(project))
            outline = area->line;
    } else if (mode == 5) {
        const auto entry = project.getIndex().find(line);
        if (entry != project.getIndex().end() && !entry->second.footprint.isNull()) {
            outline = entry->second.footprint.toPolyLine();
            outline.close();
        }
        files = { line };
    }
    runGroup(*group, &outline, files.empty() ? nullptr : &files);
    m_views.menusChanged();
}

void FilterCommands::resetFlags()
{
    ProjectManagement &project = m_context.project();
    DiaAcceptAll dialog(m_context.dialogParent());
    dialog.setObjectName(QStringLiteral("DiaAcceptAll"));
    const Tvl::Util::GeometryEntry *area = currentSelectedArea(project);
    const int line = m_context.chartView()->selectedTrackId(true);
    dialog.setAreaKind(m_resetAreaKind, !project.inspection().pings().empty(), area != nullptr,
        line != -1);
    if (!m_context.runDialog(dialog))
        return;
    m_resetAreaKind = dialog.areaKind();
    Tvl::Filter::FilterGroup group(QStringLiteral("Reset Modifications"), QString());
    Tvl::Filter::FilterAcceptAll accept;
    accept.settings = dialog.options();
    group.addFilter(&accept);
    switch (m_resetAreaKind) {
    case 2: {
        Tvl::Util::IProgress *progress
            = m_context.beginProgress(QStringLiteral("Reset Modifications"), true);
        filterInspectionArea(group, nullptr, progress);
        m_context.endProgress();
        m_views.inspectionFiltered(false);
        m_context.chartView()->refreshAll(false);
        break;
    }
    case 3:
        if (area) {
            const Tvl::Math::PolyLine3D outline = area->line;
            runGroup(group, &outline, nullptr);
        }
        break;
    case 5:
        if (line != -1) {
            const std::set<int> files { line };
            runGroup(group, nullptr, &files);
        }
        break;
    default:
        runGroup(group, nullptr, nullptr);
    }
    m_views.menusChanged();
}

void FilterCommands::previewChanged(Tvl::Filter::WidgetFilterSetup::ePreviewChange change)
{
    Tvl::Filter::FilterGroup *group = m_setup.currentGroup();
    if (!group)
        return;
    m_toolBar.SelectFilterGroup(group->description);
    ProjectManagement &project = m_context.project();
    const auto showViews = [this](bool preview) {
        m_views.showPreview(preview, true);
        m_context.chartView()->refreshAll(false);
    };
    switch (change) {
    case Tvl::Filter::WidgetFilterSetup::PreviewOff:
        if (!project.isFilterPreviewActive())
            break;
        m_views.setPreviewChecked(false);
        m_setup.SetFilterPreview(false);
        project.setFilterPreview(false);
        showViews(false);
        break;
    case Tvl::Filter::WidgetFilterSetup::PreviewOn:
    case Tvl::Filter::WidgetFilterSetup::PreviewRefresh: {
        if (!project.isOpen() || project.inspection().pings().empty()) {
            m_context.inform(QMessageBox::Information, QStringLiteral("Filtering"),
                QStringLiteral("No data yet in inspection area, select an area first for the "
                               "preview"));
            m_setup.SetFilterPreview(false);
            m_views.showPreview(false, false);
            m_views.setPreviewChecked(false);
            break;
        }
        m_setup.SetFilterPreview(true);
        m_views.setPreviewChecked(true);
        // A new name or creator alone leaves the shown preview as it is.
        const int differs = m_previewed ? group->compare(*m_previewed) : -1;
        m_previewed = std::make_unique<Tvl::Filter::FilterGroup>(*group);
        const int recomputed
            = Tvl::Filter::FilterGroup::DiffApplication | Tvl::Filter::FilterGroup::DiffFilters;
        if (project.isFilterPreviewActive() && !(differs & recomputed))
            break;
        Tvl::Util::IProgress *progress
            = m_context.beginStatusBarProgress(QStringLiteral("Updating Preview"), true);
        runPreview(progress);
        m_context.endProgress();
        showViews(true);
        break;
    }
    case Tvl::Filter::WidgetFilterSetup::PreviewSave: {
        if (!project.isFilterPreviewActive())
            break;
        m_views.setPreviewChecked(false);
        m_setup.SetFilterPreview(false);
        m_setup.SaveChanges();
        saved(m_setup.getFilterGroups());
        // The previewed points, kept until the run has written them.
        const std::vector<Tvl::Data::PingResult> previewed = project.inspection().previewPings();
        project.setFilterPreview(false);
        SopSaveFilterPreview save(previewed);
        m_runner.run(save);
        showViews(false);
        break;
    }
    }
    m_views.menusChanged();
}

bool FilterCommands::runPreview(Tvl::Util::IProgress *progress)
{
    const Tvl::Filter::FilterGroup *group = m_setup.currentGroup();
    if (!group)
        return false;
    // Every recomputation starts from the inspection area's own points again.
    m_context.project().setFilterPreview(true);
    const Tvl::Filter::FilterGroup copy(*group);
    return filterInspectionArea(copy, nullptr, progress);
}

void FilterCommands::previewSave()
{
    if (Tvl::Filter::FilterGroup *group = m_setup.currentGroup())
        m_toolBar.SelectFilterGroup(group->description);
    if (m_context.project().isFilterPreviewActive())
        previewChanged(Tvl::Filter::WidgetFilterSetup::PreviewSave);
}

void FilterCommands::saved(const Tvl::Filter::FilterGroupCollection &filters)
{
    ProjectManagement &project = m_context.project();
    project.setFilterGroups(filters);
    if (!project.saveFilterGroups())
        qWarning() << "Not every filter group could be written to"
                   << Tvl::Filter::FilterGroupCollection::filterFolder();
    m_toolBar.setFilterGroups(project.filterGroups());
    m_toolBar.SelectFilterGroup(project.currentFilterGroupName());
}
