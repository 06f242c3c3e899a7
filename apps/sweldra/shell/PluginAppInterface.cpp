#include "shell/PluginAppInterface.h"

#include "data/results/PingBeam.h"
#include "editing/operations/SopPluginEdit.h"
#include "grid/Grid.h"
#include "grid/tools/ToolClosestCellFinder.h"
#include "math/Point3D.h"
#include "math/StationedLine.h"
#include "decode/sp/PingResultIterator.h"
#include "project/ProjectManagement.h"
#include "project/SpatialAccessor.h"
#include "store/FileQueryResult.h"
#include "store/Index.h"
#include "shell/GlobalSettings.h"
#include "shell/MainWindow.h"
#include "store/IndexIterator.h"
#include "views/ChartView.h"
#include "util/widgets/AppCursor.h"
#include "util/widgets/AppProgress.h"
#include "util/widgets/ProgressEmitter.h"
#include "view/colormaps/ColorMapCollection.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QSettings>

#include <algorithm>
#include <cfloat>
#include <cmath>

PluginAppInterface::PluginAppInterface(MainWindow *window)
    : m_window(window)
{
}

Tvl::View::ColorMapCollection PluginAppInterface::getColorMaps()
{
    return GlobalSettings::instance().getColorMaps();
}

int PluginAppInterface::getTracksDrawn()
{
    return m_window->chartView() && m_window->chartView()->tracksVisible() ? 1 : 0;
}

void PluginAppInterface::getSelectedLine(int *fileId, QString *filePath, int *stepFlags)
{
    const int id = m_window->chartView() ? m_window->chartView()->selectedTrackId(true) : -1;
    if (fileId)
        *fileId = id;
    lineFacts(id, filePath, stepFlags);
}

void PluginAppInterface::lineFacts(int fileId, QString *filePath, int *stepFlags) const
{
    if (stepFlags)
        *stepFlags = 0;
    if (filePath)
        filePath->clear();
    if (fileId < 0)
        return;
    const Tvl::Sp::Index &index = m_window->project().getIndex();
    const auto entry = index.find(fileId);
    if (entry == index.end())
        return;
    if (filePath)
        *filePath = index.getFilePath(entry);
    const std::shared_ptr<Tvl::Sp::IndexIterator> files = index.createFileIterator(entry, false);
    bool first = false, previous = false, next = false, last = false;
    files->neighbours(first, previous, next, last);
    if (stepFlags)
        *stepFlags = (first ? 2 : 0) | (previous ? 8 : 0) | (next ? 16 : 0) | (last ? 4 : 0);
}

bool PluginAppInterface::stepFile(int direction, int currentFileId)
{
    const Tvl::Sp::Index &index = m_window->project().getIndex();
    const std::shared_ptr<Tvl::Sp::IndexIterator> files
        = index.createFileIterator(index.find(currentFileId), false);
    Tvl::Sp::Index::const_iterator reached = index.end();
    switch (direction) {
    case 2: reached = files->first(); break;
    case 4: reached = files->last(); break;
    case 8: reached = files->previous(); break;
    case 16: reached = files->next(); break;
    default: break;
    }
    if (reached != index.end() && m_window->chartView())
        m_window->chartView()->selectLine(reached->first, true, true);
    return true;
}

bool PluginAppInterface::getPingsOfFile(
    int fileId, bool singleBeamOnly, std::vector<Tvl::Data::PingResult> &pings)
{
    pings.clear();
    ProjectManagement &project = m_window->project();
    // The preview's pings are not the project's: a plug-in must not edit them.
    if (!project.isOpen() || project.isFilterPreviewActive())
        return false;
    Tvl::Sp::FileQueryResults query;
    project.getIndex().readPingsOfFile(query, fileId);
    SpatialAccessor reader(project);
    const std::shared_ptr<Tvl::Sp::PingResultIterator> it = reader.createPingIterator(query);
    while (it && it->next()) {
        if (!singleBeamOnly || it->ping().beams.size() < 2)
            pings.push_back(it->ping());
    }
    return true;
}

bool PluginAppInterface::applyPingEdits(const QString &title,
    std::vector<Tvl::Data::PingResult> &pings, int updateGrid, int showProgress)
{
    SopPluginEdit edit(title, pings, updateGrid != 0, showProgress != 0);
    const SpatialOperationRunner::Outcome outcome = m_window->executeSpatialOperation(edit);
    return outcome.result == ISpatialOperation::Done && outcome.unwrittenRecords == 0;
}

bool PluginAppInterface::setHeightsFromGrid(
    std::vector<Tvl::Math::Point3D> &points, double searchRadius)
{
    ProjectManagement &project = m_window->project();
    Tvl::Grid::Grid &grid = project.getGrid();
    if (!project.isOpen() || grid.isEmpty() || grid.partitionCount() == 0)
        return false;
    const int32_t ring = searchRadius > 0.0 && grid.cellSize() > 0.0
        ? static_cast<int32_t>(std::ceil(searchRadius / grid.cellSize()))
        : 0;
    // Heights come from the reference surface, not from the survey's own cells.
    Tvl::Grid::ToolClosestCellFinder finder(grid, 1, ring);
    for (Tvl::Math::Point3D &point : points) {
        double height = 0.0;
        point.z = finder.heightAt(point.x, point.y, height) ? height : DBL_MAX;
    }
    return true;
}

bool PluginAppInterface::updateGridForFiles(const std::vector<int> &fileIds)
{
    ProjectManagement &project = m_window->project();
    const Tvl::Sp::Index &index = project.getIndex();
    Tvl::Math::Rect2D area;
    for (const int id : fileIds) {
        const auto entry = index.find(id);
        if (entry != index.end() && entry->second.enabled)
            area.unite(entry->second.extent);
    }
    if (area.isNull())
        return false;
    Tvl::Util::IProgress *progress
        = Tvl::AppUtil::beginProgress(QStringLiteral("Updating Grid Area"), false, false);
    project.updateGridArea(progress, area, false, false);
    Tvl::AppUtil::endProgress();
    if (m_window->chartView())
        m_window->chartView()->refreshAll(false);
    GlobalSettings::instance().notifyRefresh();
    return true;
}

void PluginAppInterface::highlightFootprint(const Tvl::Math::Point3D &position)
{
    if (!m_window->chartView())
        return;
    Tvl::Data::PingBeam footprint;
    footprint.easting = position.x;
    footprint.northing = position.y;
    footprint.height = position.z;
    m_window->chartView()->showCursor(&footprint, 0.0);
}

void PluginAppInterface::setBusy(bool busy)
{
    if (busy)
        Tvl::AppUtil::setWaitCursor();
    else
        Tvl::AppUtil::restoreCursor();
    QCoreApplication::processEvents();
}

Tvl::Util::IProgress *PluginAppInterface::beginProgress(
    const QString &title, bool modalDialog, bool cancelable)
{
    return Tvl::AppUtil::beginProgress(title, cancelable, !modalDialog);
}

void PluginAppInterface::endProgress()
{
    Tvl::AppUtil::endProgress();
}

void PluginAppInterface::closePointFiles()
{
    // The files reopen by their kept paths: the undo steps still on the stack reach them.
    m_window->project().fileCache().closeStreams();
}

QMainWindow *PluginAppInterface::getMainWindow()
{
    return m_window;
}

QString PluginAppInterface::getApplicationName()
{
    return QGuiApplication::applicationDisplayName();
}

std::shared_ptr<QSettings> PluginAppInterface::createSettings()
{
    return std::make_shared<QSettings>();
}

QString PluginAppInterface::getProjectFolder()
{
    return m_window->project().getProjectFolder();
}

QString PluginAppInterface::getRawFileFolder()
{
    return m_window->project().getRawFileFolder();
}

QString PluginAppInterface::getProjectName()
{
    return m_window->projectName();
}

void PluginAppInterface::getGridInfo(
    double *cellSize, Tvl::Math::Point3D *reference, bool *hasExtent)
{
    const Tvl::Grid::Grid &grid = m_window->project().getGrid();
    if (cellSize)
        *cellSize = grid.cellSize();
    if (reference)
        *reference = grid.centre();
    if (hasExtent)
        *hasExtent = grid.hasOrigin();
}

const Tvl::AppWidgets::ViewSettings *PluginAppInterface::getViewSettings()
{
    // The window keeps no view settings block yet.
    return nullptr;
}

bool PluginAppInterface::getChainageAndOffset(
    const Tvl::Math::Point3D &position, double *chainage, double *offset)
{
    double along = 0.0;
    double across = 0.0;
    const bool found = m_window->activeLineAt(position, along, across, nullptr);
    if (chainage)
        *chainage = along;
    if (offset)
        *offset = across;
    return found;
}

std::vector<Tvl::Plugin::ProjectFileInfo> PluginAppInterface::getProjectFiles()
{
    std::vector<Tvl::Plugin::ProjectFileInfo> files;
    const ProjectManagement &project = m_window->project();
    if (!project.isOpen())
        return files;
    const int selected = m_window->chartView() ? m_window->chartView()->selectedTrackId(true) : -1;
    const std::vector<int32_t> inArea = project.getFilesInSelectedArea();
    for (const auto &[id, entry] : project.getIndex().entries()) {
        Tvl::Plugin::ProjectFileInfo info;
        if (std::find(inArea.begin(), inArea.end(), id) != inArea.end())
            info.flags |= 2;
        if (id == selected)
            info.flags |= 4;
        info.enabled = entry.enabled ? 1 : 0;
        info.name = QString::fromStdWString(entry.name);
        info.fileId = id;
        info.entryValue = entry.fileType;
        files.push_back(info);
    }
    return files;
}

QString PluginAppInterface::getVersion()
{
    return QStringLiteral("0.0.0");
}

Tvl::GL::GLCollectionWrapper *PluginAppInterface::getGeoLocatorService()
{
    return &m_window->project().geoLocators();
}

bool PluginAppInterface::sessionEnding()
{
    return m_window->sessionEnding();
}

quint64 PluginAppInterface::getProjectId()
{
    return m_window->project().isOpen() ? m_window->project().getIndex().openProjectId() : 0;
}
