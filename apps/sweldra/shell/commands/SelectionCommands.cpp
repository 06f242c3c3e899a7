#include "shell/commands/SelectionCommands.h"

#include "areaselection/DiaSelectArea.h"
#include "decode/widgets/cad/DiaImportCad.h"
#include "math/PolyLine3D.h"
#include "project/ProjectManagement.h"
#include "shell/GlobalSettings.h"
#include "shell/commands/ICommandContext.h"
#include "shell/commands/ISelectionViews.h"
#include "shell/commands/SelectedAreasSave.h"
#include "store/Index.h"
#include "util/areas/TvlGeometryCollection.h"
#include "views/ChartView.h"
#include "views/ChartViewDrawing.h"
#include "views/SelectedAreaAddIn.h"

#include <QColor>
#include <QStringList>

#include <vector>

SelectionCommands::SelectionCommands(
    ICommandContext &context, ISelectionViews &views, QString &lastCadPath)
    : m_context(context)
    , m_views(views)
    , m_lastCadPath(lastCadPath)
{ }

const Tvl::Util::GeometryEntry *SelectionCommands::currentArea(const ProjectManagement &project)
{
    const int32_t id = project.currentSelectedAreaId();
    return id > 0 ? project.selectedAreas().findById(id) : nullptr;
}

QString SelectionCommands::selectionText(
    const Tvl::Sp::Index &index, int type, const QString &name, int id)
{
    if (name.isEmpty())
        return QStringLiteral("<no selection>");
    QString text = name;
    if (type != 1 && type != 2)
        return text;
    const auto entry = index.find(id);
    if (entry == index.end())
        return text;
    return text + QStringLiteral("[ Az:") + QString::number(entry->second.trackHeading, 'f', 0)
        + QChar(0x00B0) + QStringLiteral(", ID:") + QString::number(id)
        + (type == 2 ? QStringLiteral(" DISABLED]") : QStringLiteral("]"));
}

void SelectionCommands::selectTrack(int fileId)
{
    m_context.chartView()->selectLine(fileId, true, true);
}

void SelectionCommands::selectionChanged(int type, const QString &name, int id)
{
    ProjectManagement &project = m_context.project();
    ChartView &chart = *m_context.chartView();
    if (type == 3) {
        project.setCurrentSelectedArea(id);
        chart.HighlightSelectedArea(id);
        chart.selectLine(-1, true, false);
    } else {
        const bool highlighted = chart.drawing().selectedAreaAddIn()->hasArea();
        chart.HighlightSelectedArea(-1);
        if (highlighted)
            project.clearCurrentSelectedArea();
        if (type != 1 && type != 2)
            chart.selectLine(-1, true, false);
    }
    m_views.menusChanged();
    showSelection(type, name, id);
}

void SelectionCommands::showSelection(int type, const QString &name, int id)
{
    const Tvl::Sp::Index &index = m_context.project().getIndex();
    const QString text = selectionText(index, type, name, id);
    if (name.isEmpty()) {
        m_views.showSelection(text, -1, QColor());
        m_views.setClipFileId(-1);
        return;
    }
    if (type == 1 || type == 2) {
        m_views.setClipFileId(id);
        if (type == 1 && index.find(id) != index.end())
            m_views.selectedTrackChanged(id);
    }
    m_views.showSelection(
        text, type == 1 ? id : -1, GlobalSettings::instance().getDistinctColor(id));
}

void SelectionCommands::currentAreaChanged()
{
    const ProjectManagement &project = m_context.project();
    if (const Tvl::Util::GeometryEntry *area = currentArea(project))
        showSelection(3, area->name, area->id);
    else if (m_context.chartView()->selectedTrackId(true) == -1)
        showSelection(0, QString(), 0);
}

void SelectionCommands::enableSelectedTrack(bool enable)
{
    ChartView &chart = *m_context.chartView();
    const int line = chart.selectedTrackId(true);
    if (line == -1)
        return;
    ProjectManagement &project = m_context.project();
    Tvl::Sp::Index &index = project.getIndex();
    index.setFileEnabled(line, enable);
    m_context.informFailedSave(project.saveIndex());
    const auto entry = index.find(line);
    if (entry != index.end()) {
        // The file's soundings are counted, or no longer, where it lies.
        Tvl::Util::IProgress *progress
            = m_context.beginProgress(QStringLiteral("Rebuild Grid"), false);
        const quint64 mark = project.pointFileMark();
        project.updateGridArea(progress, entry->second.footprint.boundingRect(), false, true);
        m_context.endProgress();
        m_context.informUnreadPointFiles(
            QStringLiteral("Rebuild Grid"), project.unreadPointFiles(mark));
    }
    project.loadTracks(false);
    chart.refreshAll(false);
    GlobalSettings::instance().notifyRefresh();
    chart.selectLine(line, true, true);
    m_views.setClipFileId(line);
}

void SelectionCommands::zoomToSelectedTrack()
{
    const int line = m_context.chartView()->selectedTrackId(false);
    if (line <= 0)
        return;
    const auto track = m_context.project().getTrack(line);
    if (!track.second)
        return;
    Tvl::Math::Rect2D extent = track.second->boundingRect();
    if (!extent.isValid())
        return;
    extent.shrinkPercent(-5);
    m_context.chartView()->zoomToRect(extent);
}

void SelectionCommands::deselectArea()
{
    m_context.project().clearCurrentSelectedArea();
    m_context.chartView()->showSelectedAreas(true);
    m_views.menusChanged();
}

void SelectionCommands::removeSelectedArea()
{
    ProjectManagement &project = m_context.project();
    const Tvl::Util::GeometryEntry *area = currentArea(project);
    if (!area)
        return;
    if (!m_context.askQuestion(QStringLiteral("Sweldra"),
            QStringLiteral("Remove Area '") + area->name + QStringLiteral("'?")))
        return;
    const int32_t id = area->id;
    if (project.selectedAreas().removeById(id)) {
        project.clearCurrentSelectedArea();
        saveSelectedAreas(m_context);
        m_context.chartView()->showSelectedAreas(true);
    }
    m_views.menusChanged();
}

void SelectionCommands::editAreas()
{
    ProjectManagement &project = m_context.project();
    ChartView *chart = m_context.chartView();
    DiaSelectArea dialog(project.selectedAreas(), project.currentSelectedAreaId(),
        project.surveyBoundaryId(), m_context.dialogParent());
    dialog.setExportFolder(project.getExportFolder());
    dialog.setProjectCrs(project.getIndex().getProjectCrs());
    dialog.setLastCadFile(m_lastCadPath);
    QObject::connect(
        &dialog, &DiaSelectArea::SelectionChanged, chart, &ChartView::HighlightPanSelectedArea);
    if (!m_context.runDialog(dialog)) {
        chart->HighlightPanSelectedArea(currentArea(project));
        return;
    }
    m_lastCadPath = dialog.lastCadFile();
    project.setSurveyBoundaryId(dialog.surveyBoundaryId());
    project.replaceSelectedAreas(dialog.areas(), dialog.selectedAreaId());
    saveSelectedAreas(m_context);
    chart->showSelectedAreas(true);
    chart->showSurveyBoundary();
    chart->HighlightPanSelectedArea(currentArea(project));
    m_views.menusChanged();
}

void SelectionCommands::importAreas()
{
    ProjectManagement &project = m_context.project();
    if (!project.isOpen())
        return;
    Tvl::SharedWidgets::DiaImportCad dialog(
        m_lastCadPath, project.getIndex().getProjectCrs(), 3, m_context.dialogParent());
    dialog.setObjectName(QStringLiteral("DiaImportCad"));
    dialog.setWindowTitle(QStringLiteral("Import Selected Areas"));
    if (!m_context.runDialog(dialog))
        return;
    m_lastCadPath = dialog.fileName();
    std::vector<Tvl::Math::PolyLine3D> lines;
    QStringList names;
    dialog.importObjects(lines, names);
    int32_t last = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        Tvl::Util::GeometryEntry entry;
        entry.line = lines[i];
        entry.name = int(i) < names.size() ? names.at(int(i)) : QString();
        entry.color = Qt::white;
        last = project.addSelectedArea(entry);
    }
    if (last > 0) {
        project.setCurrentSelectedArea(last);
        saveSelectedAreas(m_context);
        m_context.chartView()->showSelectedAreas(true);
    }
    m_views.menusChanged();
}

void SelectionCommands::addDrawnArea(const Tvl::Math::PolyLine3D &outline)
{
    Tvl::Util::GeometryEntry entry;
    entry.line = outline;
    entry.color = Qt::white;
    ProjectManagement &project = m_context.project();
    project.setCurrentSelectedArea(project.addSelectedArea(entry));
    m_context.chartView()->showSelectedAreas(true);
    m_views.menusChanged();
}
