// The Grid page's tools of the preferences: each runs modally and works on the online grid
// at once, not on OK.
#include "mainwindow/preferences/DiaSettings.h"

#include "acquisition/timing/ClockAccess.h"
#include "appwidgets/gridexport/DiaExportGrid.h"
#include "grid/export/GridExport.h"
#include "grid/widgets/ImageIcons.h"
#include "modules/dredging/DredgingReplayer.h"
#include "onlinegrid/DiaClearGridLayers.h"
#include "onlinegrid/DiaCreateGrid.h"
#include "onlinegrid/DiaFillGridArea.h"
#include "onlinegrid/DiaGridImport.h"
#include "onlinegrid/DredgeReplayImportAdaptor.h"
#include "onlinegrid/GridFillDefaults.h"
#include "onlinegrid/GridHandling.h"
#include "onlinegrid/GridInfo.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "util/FilePaths.h"
#include "util/ProgressDummy.h"
#include "util/widgets/AppProgress.h"
#include "util/widgets/ProgressEmitter.h"
#include "widgets/buttons/QDropDownToolButton.h"

#include <QComboBox>
#include <QDir>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QSettings>
#include <QUrl>

using Tvl::Grid::Export::GridExport;
using Tvl::Grid::Export::GridExportSettings;

namespace {

// Ends the tool's progress on every way out.
class ToolProgress
{
public:
    // The progress pointer is borrowed: the destructor calls the end method and does not delete
    // it. The object must be built after the progress has begun, which is why callers make both in
    // one expression.
    ToolProgress(DiaSettings &dialog, Tvl::Util::IProgress *progress,
        void (DiaSettings::*end)())
        : m_dialog(dialog)
        , m_progress(progress)
        , m_end(end)
    {
    }
    ~ToolProgress() { (m_dialog.*m_end)(); }
    Tvl::Util::IProgress *operator->() const { return m_progress; }
    Tvl::Util::IProgress *get() const { return m_progress; }

private:
    DiaSettings &m_dialog;
    Tvl::Util::IProgress *m_progress;
    void (DiaSettings::*m_end)();
};

// With 3 files the untranslated text reads "Imported 3 file(s) successfully."
QString importedText(int fileCount)
{
    return DiaSettings::tr("Imported") + QLatin1Char(' ') + QString::number(fileCount) + QLatin1Char(' ')
        + DiaSettings::tr("file(s) successfully.");
}

} // namespace

QMenu *DiaSettings::buildGridToolsMenu()
{
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("menuGridTools"));
    // The lambda only runs while the menu is built, so capturing the local menu by reference is
    // fine; the connection itself keeps just this and the slot. The object name is separate from
    // the translated text, so an action can be found in whatever language is shown.
    const auto add = [&](const QString &text, const char *name, int icon, void (DiaSettings::*slot)()) {
        QAction *action = menu->addAction(Tvl::Grid::layerKindIcon(icon), text);
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, slot);
    };
    add(tr("Clear Cells..."), "actionClearGridCells", 48, &DiaSettings::clearGridCells);
    add(tr("Fill Cells..."), "actionFillGridCells", 62, &DiaSettings::fillGridCells);
    add(tr("Edit Grid..."), "actionEditGrid", 61, &DiaSettings::editGrid);
    menu->addSeparator();
    add(tr("Import..."), "actionImportIntoGrid", 60, &DiaSettings::importIntoGrid);
    add(tr("Export..."), "actionExportGrid", 59, &DiaSettings::exportGrid);
    add(tr("Export Layers..."), "actionExportGridLayers", 63, &DiaSettings::exportGridLayers);
    menu->addSeparator();
    add(tr("Default Systems..."), "actionAssignDefaultGridSystems", 57,
        &DiaSettings::assignDefaultGridSystems);
    return menu;
}

void DiaSettings::setChartViewContext(const Display::ChartDisplayContext &context)
{
    // The flag lets exportGrid tell a context that was set from a default one. The clear, fill and
    // import dialogs read title and viewPort without asking for it.
    m_chartContext = context;
    m_hasChartContext = true;
}

// Without a storage folder a grid file would land at the file-system root: none is made or
// moved, and the operator hears why, as at start.
bool DiaSettings::gridFolderIsSet(const QString &title)
{
    // A folder of blanks only counts as not set, since the text is trimmed before the test.
    if (!m_edtFolder->text().trimmed().isEmpty())
        return true;
    showToolMessage(true, title,
        tr("No project folder is set in the preferences, so the online grid gets no new file."));
    return false;
}

void DiaSettings::createGrid()
{
    if (!gridFolderIsSet(tr("New Grid")))
        return;
    DiaCreateGrid dialog(m_edtFolder->text(), false, this);
    if (!runToolDialog(dialog))
        return;
    const GridSetup setup = dialog.setup();
    // A failed write is reported but does not end the method: the file list and the fill setup
    // below are refreshed in either case.
    if (!GridHandling::instance().setGridFile(setup, true))
        showToolMessage(
            true, tr("New Grid"), tr("The grid file %1 could not be written.").arg(setup.path));
    refreshGridFileList(QFileInfo(setup.path).fileName());
    showGridFillSetup(getGridFillSetup());
}

void DiaSettings::editGrid()
{
    if (!gridFolderIsSet(tr("Edit Grid")))
        return;
    // The same dialog class serves createGrid, which passes false here. What differs is the work
    // afterwards: the setup goes to applyGridSetup, which takes a progress, instead of
    // setGridFile.
    DiaCreateGrid dialog(m_edtFolder->text(), true, this);
    if (!runToolDialog(dialog))
        return;
    const GridSetup setup = dialog.setup();
    bool applied = false;
    {
        // The inner block ends the progress at its closing brace, before a message box can open;
        // the result is declared outside so that it outlives the block. The other tools that
        // report a result use the same pattern.
        const ToolProgress progress(*this, beginToolProgress(tr("Apply Edits")), &DiaSettings::endToolProgress);
        applied = GridHandling::instance().applyGridSetup(setup, progress.get());
    }
    if (!applied)
        showToolMessage(true, tr("Edit Grid"),
            tr("The edits were not applied in full: the grid file %1 was not written or the "
               "operation was cancelled.")
                .arg(setup.path));
    refreshGridFileList(QFileInfo(setup.path).fileName());
    showGridFillSetup(getGridFillSetup());
}

void DiaSettings::clearGridCells()
{
    DiaClearGridLayers dialog(m_chartContext.title, m_chartContext.viewPort, this);
    if (!runToolDialog(dialog))
        return;
    {
        const ToolProgress progress(*this, beginToolProgress(tr("Clear Grid Cells")), &DiaSettings::endToolProgress);
        // Unless the dialog is time based, both limits are passed as 0.0 and its time span is not
        // read.
        const std::pair<double, double> span = dialog.isTimeBased() ? dialog.timeSpan() : std::make_pair(0.0, 0.0);
        GridHandling::instance().eraseArea(
            dialog.selectedLayers(), dialog.area(), span.first, span.second, progress.get());
    }
    // No grid file was created or edited here, so the name stays empty, where createGrid and
    // editGrid hand over the file name of their setup.
    refreshGridFileList(QString());
}

void DiaSettings::fillGridCells()
{
    DiaFillGridArea dialog(m_chartContext.title, m_chartContext.viewPort, this);
    if (!runToolDialog(dialog))
        return;
    // No inner block is needed: nothing is shown after the fill, so the progress may last until
    // the method returns.
    const ToolProgress progress(*this, beginToolProgress(tr("Fill Grid Cells")), &DiaSettings::endToolProgress);
    GridHandling::instance().fillDesign(dialog.layerIndex(), dialog.fillHeight(), dialog.area(),
        Tvl::OrvixShared::currentClockTime(), progress.get());
}

void DiaSettings::importIntoGrid()
{
    DiaGridImport dialog(m_chartContext.title, m_chartContext.viewPort, this);
    if (!runToolDialog(dialog))
        return;
    // The two ways take different options: the empty-cell choice reaches only the replay, the
    // newer-only choice only the point import. The false stands in the replay's newer-only
    // position, a parameter it ignores. Both results can be dropped because each method tells the
    // operator the outcome itself.
    if (dialog.isDredgingMode())
        replayDredgingIntoGrid(dialog.files(), dialog.layerIndex(), dialog.overwrites(),
            dialog.includesEmptyCells(), false, dialog.area(), dialog.isInverted());
    else
        importPointsIntoGrid(dialog.files(), dialog.layerIndex(), dialog.overwrites(),
            dialog.newerOnly(), dialog.area(), dialog.isInverted());
}

bool DiaSettings::importPointsIntoGrid(const QStringList &files, int layer, bool overwrite,
    bool newerOnly, const Tvl::Math::PolyLine3D &area, bool invert)
{
    // An empty list returns false silently, before a progress or a message appears.
    if (files.isEmpty())
        return false;
    const QString title = tr("Importing Points into Grid");
    bool imported = false;
    QStringList refused;
    {
        const ToolProgress progress(*this, beginToolProgress(title), &DiaSettings::endToolProgress);
        // The points are imported with the coordinate system of the current configuration. The
        // refused list is filled through the pointer and read after the progress has ended.
        imported = GridHandling::instance().importFiles(files, progress.get(), layer, overwrite,
            newerOnly, area, invert, m_configuration.geodeticSettings.getCRSDef(), &refused);
    }
    // Success is tested first, so refusals are listed only when the import as a whole returned
    // false. A false result without refusals may be an error or a cancel, and the last text
    // therefore names both.
    if (imported)
        showToolMessage(false, title, importedText(files.size()));
    else if (!refused.isEmpty())
        showToolMessage(true, title, refused.join(QLatin1Char('\n')));
    else
        showToolMessage(true, title, tr("An error occurred or the operation was cancelled"));
    return imported;
}

bool DiaSettings::replayDredgingIntoGrid(const QStringList &files, int layer, bool overwrite,
    bool includeEmptyCells, bool /*newerOnly*/, const Tvl::Math::PolyLine3D &area, bool invert)
{
    const QString title = QStringLiteral("Replay Dredging");
    bool replayed = false;
    QStringList errors;
    {
        const ToolProgress progress(*this, beginToolProgress(title), &DiaSettings::endToolProgress);
        // The adaptor carries the area, layer and overwrite rules to the grid, while the replayer
        // works through the files and is given the adaptor's address. Locals are destroyed in
        // reverse order, so declaring the adaptor first makes it outlive the replayer.
        DredgeReplayImportAdaptor adaptor(GridHandling::instance(), area, invert, overwrite, layer, includeEmptyCells);
        Tvl::Dredge::DredgingReplayer replayer(&adaptor, this);
        replayed = replayer.replayFiles(files, progress.get());
        // The errors are copied out because the replayer is gone once the block ends.
        errors = replayer.errors();
        // Whatever reached the grid before a failure is shown too.
        emit GridHandling::instance().hasChanged(GridHandling::Imported);
    }
    if (replayed) {
        showToolMessage(false, title, importedText(files.size()));
    } else if (errors.isEmpty()) {
        // A replay that failed without leaving an error is taken as a cancel.
        showToolMessage(true, title, tr("Operation was cancelled"));
    } else {
        QString text = tr("Errors occured:\n");
        // At most three errors are spelled out and the rest are counted: 5 errors give three lines
        // followed by "+2 errors.", while exactly 3 give no such ending.
        for (int i = 0; i < std::min<int>(3, errors.size()); ++i)
            text += errors.at(i) + QLatin1Char('\n');
        if (errors.size() > 3)
            text += QLatin1Char('+') + QString::number(errors.size() - 3) + tr(" errors.");
        showToolMessage(true, title, text);
    }
    return replayed;
}

void DiaSettings::exportGrid()
{
    QSettings store;
    GridExportSettings options;
    options.readSettings(store);
    // The configuration's coordinate system replaces whatever readSettings brought back, so an
    // export starts from the current survey and not from the last one.
    options.OutputCRS = m_configuration.geodeticSettings.getCRSDef();
    Tvl::AppWidgets::GridExportContext context;
    context.defaultFolder = m_edtFolder->text();
    // The cell size travels with the combo box entry under a role of its own. With no current
    // entry, or one without that data, the conversion yields 0.0 and the context gets 1.0.
    const double cellSize = m_cmbGridFileNames->currentData(Qt::UserRole + 1).toDouble();
    context.projectCellSize = cellSize == 0.0 ? 1.0 : cellSize;
    // The acquisition program offers neither another cell size nor the processing areas.
    context.visibleOptions = 240;
    Tvl::AppWidgets::DiaExportGrid dialog(options, context, this);
    if (!runToolDialog(dialog))
        return;
    options = dialog.exportSettings();
    // The options are stored only after the dialog was accepted, so a cancel keeps the earlier
    // ones. They are stored before the export runs and thus survive a failed one.
    options.writeSettings(store);
    GridExport job(options, m_chartContext.viewPort);
    // The view properties and colour maps are handed over together or not at all; without a
    // context, a grid view or any colour map the job keeps its own defaults.
    if (m_hasChartContext && m_chartContext.hasGridView && !m_chartContext.colorMaps.isEmpty()) {
        job.viewProperties = m_chartContext.gridView;
        job.colorMaps = m_chartContext.colorMaps;
    }
    bool exported = false;
    {
        const ToolProgress progress(*this, beginToolProgress(tr("Exporting Grid")), &DiaSettings::endToolProgress);
        exported = GridHandling::instance().exportGrid(job, progress.get());
    }
    const QString title = tr("Grid Export");
    if (!exported) {
        // The job object also brings the reason back: its error text is read after the export,
        // with a general sentence for an empty one.
        showToolMessage(true, title,
            job.errorText().isEmpty() ? tr("An unknown error occurred.")
                                      : tr("An error occurred: ") + job.errorText() + QLatin1Char('.'));
        return;
    }
    // Open shows the folder that holds the file, not the file: for "D:/out/a.laz" it opens
    // "D:/out".
    if (informWithOpen(title, tr("Export OK.\nPress Open to view the exported file in the Explorer.")))
        openUrl(QUrl::fromLocalFile(QFileInfo(job.settings().OutputFile).absolutePath()));
}

void DiaSettings::exportGridLayers()
{
    // A cancelled folder dialog gives an empty string, which ends the tool without a message.
    const QString folder = chooseLayerFolder(m_edtFolder->text());
    if (folder.isEmpty())
        return;
    int exported = 0;
    QStringList refused;
    bool cancelled = false;
    {
        const ToolProgress progress(*this, beginToolProgress(tr("Exporting Grid Layers")), &DiaSettings::endToolProgress);
        const GridInfo info = GridHandling::instance().layerDefinitions();
        const QString base = QFileInfo(GridHandling::instance().gridFile()).completeBaseName();
        for (int i = 0; i < info.layers.size(); ++i) {
            const Tvl::Grid::GridLayerDefinition &layer = info.layers.at(i);
            // Layers without partitions are skipped and count neither as exported nor as refused.
            // A grid with only such layers ends with "No layers were exported."
            if (layer.partitionCount <= 0)
                continue;
            progress->setText(tr("Exporting Layer ") + layer.name + QStringLiteral("..."));
            GridExportSettings options;
            // Grid file "harbour.grd" and first layer "Depth" give "harbour-Layer1-Depth.laz", if
            // sanitising leaves the name alone. The number in the name is i + 1 while LayerID is
            // i, and skipped layers keep their number, so the files may show gaps.
            options.OutputFile = Tvl::Util::joinPath(folder,
                base + QLatin1Char('-') + tr("Layer") + QString::number(i + 1) + QLatin1Char('-')
                    + Tvl::Util::sanitizeFileName(layer.name) + QStringLiteral(".laz"));
            options.LayerID = i;
            options.Format = QStringLiteral("TARVELIN - LAZ");
            GridExport job(options, Tvl::Math::OrientedBox2D());
            // A layer stopped by a cancel is not listed as refused; it is covered by the cancel
            // text at the end.
            if (GridHandling::instance().exportGrid(job, progress.get())) {
                ++exported;
            } else if (!progress->isCancelled()) {
                // Each layer the disk refused is named, also beside the layers that were written.
                const QString file = QDir::toNativeSeparators(options.OutputFile);
                const QString reason = job.errorText().isEmpty() ? tr("not written") : job.errorText();
                // A reason that already holds the native path is used as it stands, otherwise the
                // path is put in front, so the file is named once either way.
                refused << (reason.contains(file) ? reason : file + QStringLiteral(": ") + reason);
            }
            // This is checked after a successful layer too: that layer stays counted, and the loop
            // stops before the next.
            if (progress->isCancelled()) {
                cancelled = true;
                break;
            }
        }
    }
    const QString title = tr("Grid Export");
    // A cancel leaves the layers after it unwritten: no "Export OK" for the ones before it.
    if (exported == 0 || !refused.isEmpty() || cancelled) {
        // The first matching text wins: nothing exported, then cancelled, then incomplete. Two
        // layers written and one refused give "Not every layer was exported." and a line for the
        // refused one.
        showToolMessage(true, title,
            (exported == 0 ? tr("No layers were exported.")
                    : cancelled ? tr("The export was cancelled: not every layer was exported.")
                                : tr("Not every layer was exported."))
                + (refused.isEmpty() ? QString() : QLatin1Char('\n') + refused.join(QLatin1Char('\n'))));
        return;
    }
    if (informWithOpen(title, tr("Export OK.\nPress Open to view the exported file(s) in the Explorer.")))
        openUrl(QUrl::fromLocalFile(folder));
}

void DiaSettings::assignDefaultGridSystems()
{
    if (!askYesNo(tr("Assign default grid layers to the systems?")))
        return;
    // The defaults are built from an empty setup and the configuration, so what the page showed
    // before has no influence. They are only shown on the page here.
    Tvl::OrvixShared::GridFillSetup defaults;
    synchroniseGridFill(defaults, m_configuration);
    showGridFillSetup(defaults);
}

bool DiaSettings::runToolDialog(QDialog &dialog)
{
    // Any result but Accepted makes the calling tool return before it touches the grid.
    return dialog.exec() == QDialog::Accepted;
}

bool DiaSettings::askYesNo(const QString &text)
{
    return QMessageBox::question(this, QString(), text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

void DiaSettings::showToolMessage(bool critical, const QString &title, const QString &text)
{
    if (critical)
        QMessageBox::critical(this, title, text);
    else
        QMessageBox::information(this, title, text);
}

bool DiaSettings::informWithOpen(const QString &title, const QString &text)
{
    return QMessageBox::information(this, title, text, QMessageBox::Open | QMessageBox::Ok)
        == QMessageBox::Open;
}

void DiaSettings::openUrl(const QUrl &url)
{
    QDesktopServices::openUrl(url);
}

QString DiaSettings::chooseLayerFolder(const QString &start)
{
    // DontResolveSymlinks keeps the path as the operator picked it instead of the target of a
    // link.
    return QFileDialog::getExistingDirectory(this, tr("Select Folder to export (non-empty) Layers to"), start,
        QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
}

Tvl::Util::IProgress *DiaSettings::beginToolProgress(const QString &title)
{
    if (Tvl::Util::IProgress *progress = Tvl::AppUtil::beginProgress(title, true, false))
        return progress;
    // Before the program's progress display exists (a dialog on its own) nothing is shown.
    if (!m_noProgress)
        m_noProgress = std::make_unique<Tvl::Util::ProgressDummy>();
    return m_noProgress.get();
}

void DiaSettings::endToolProgress()
{
    Tvl::AppUtil::endProgress();
}
