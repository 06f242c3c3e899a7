#include "shell/PluginAppInterface.h"

#include "editing/operations/SopPluginEdit.h"
#include "grid/Grid.h"
#include "grid/tools/ToolClosestCellFinder.h"
#include "math/Point3D.h"
#include "project/ProjectManagement.h"
#include "shell/MainWindow.h"
#include "util/widgets/AppCursor.h"
#include "util/widgets/AppProgress.h"
#include "util/widgets/ProgressEmitter.h"
#include "view/colormaps/ColorMapCollection.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QSettings>

#include <cfloat>
#include <cmath>

PluginAppInterface::PluginAppInterface(MainWindow *window)
    : m_window(window)
{
}

Tvl::View::ColorMapCollection PluginAppInterface::getColorMaps()
{
    // The program keeps no colour maps of its own yet.
    return {};
}

int PluginAppInterface::getTracksDrawn()
{
    return 0;
}

void PluginAppInterface::getSelectedLine(int *fileId, QString *filePath, int *stepFlags)
{
    // The chart view selects no line yet.
    if (fileId)
        *fileId = -1;
    if (stepFlags)
        *stepFlags = 0;
    if (filePath)
        filePath->clear();
}

bool PluginAppInterface::stepFile(int, int)
{
    // Nothing to select a line in yet.
    return true;
}

bool PluginAppInterface::getPingsOfFile(int, bool, std::vector<Tvl::Data::PingResult> &pings)
{
    pings.clear();
    return false;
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
    Tvl::Grid::ToolClosestCellFinder finder(grid, 0, ring);
    for (Tvl::Math::Point3D &point : points) {
        double height = 0.0;
        point.z = finder.heightAt(point.x, point.y, height) ? height : DBL_MAX;
    }
    return true;
}

bool PluginAppInterface::updateGridForFiles(const std::vector<int> &)
{
    // Area updates of the grid are not offered yet.
    return false;
}

void PluginAppInterface::highlightFootprint(const Tvl::Math::Point3D &)
{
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
    m_window->project().fileCache().closeAll();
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
    const Tvl::Math::Point3D &, double *chainage, double *offset)
{
    // No line is selected, so there is no planned line to measure along.
    if (chainage)
        *chainage = 0.0;
    if (offset)
        *offset = 0.0;
    return false;
}

std::vector<Tvl::Plugin::ProjectFileInfo> PluginAppInterface::getProjectFiles()
{
    std::vector<Tvl::Plugin::ProjectFileInfo> files;
    const ProjectManagement &project = m_window->project();
    if (!project.isOpen())
        return files;
    for (const auto &[id, entry] : project.getIndex().entries()) {
        Tvl::Plugin::ProjectFileInfo info;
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
