#include "shell/MainWindowSlots.h"

#include "export/PointExport.h"
#include "export/PointExportOptions.h"
#include "grid/tools/ToolCellFinder.h"
#include "math/PolyLine3D.h"
#include "planning/geolocators/GeoLocator.h"
#include "planning/widgets/GeoLocHandling.h"
#include "planning/widgets/GridGeoLocators.h"
#include "platform/desktop/LocalProgram.h"
#include "project/ProjectManagement.h"
#include "shell/DetachedProgramStarter.h"
#include "shell/DiaPreferences.h"
#include "shell/MainWindow.h"
#include "shell/MenuCommandTable.h"
#include "shell/PluginAppInterface.h"
#include "shell/ShortcutSettings.h"
#include "shell/SweldraGeoLocAccess.h"
#include "store/Index.h"
#include "util/FilePaths.h"
#include "util/widgets/AppProgress.h"
#include "util/widgets/ProgressEmitter.h"
#include "views/ChartView.h"
#include "viewsettings/GeneralSettings.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QPointF>
#include <QSettings>
#include <QStandardPaths>

namespace {

// The clicked place the chart's context menu gave the triggering action.
Tvl::Math::Point3D clickedPosition(const QObject *sender)
{
    const QPointF xy = sender ? sender->property("positionXY").toPointF() : QPointF();
    const QVariant z = sender ? sender->property("positionZ") : QVariant();
    return Tvl::Math::Point3D(xy.x(), xy.y(), z.isValid() ? z.toDouble() : 0.0);
}

const QString CloudCompareName = QStringLiteral("CloudCompare");
const QString GantrelTitle = QStringLiteral("Gantrel");
// The geo-locator's source kinds: placed in the view, or at the area's shallowest point.
constexpr int32_t KindView = 1;
constexpr int32_t KindShallowest = 7;

} // namespace

MainWindowSlots::MainWindowSlots(MainWindow &window)
    : QObject(&window)
    , m_window(window)
    , m_starter(std::make_shared<DetachedProgramStarter>())
{ }

MainWindowSlots::~MainWindowSlots() = default;

void MainWindowSlots::setProgramStarter(std::shared_ptr<IProgramStarter> starter)
{
    m_starter = starter ? std::move(starter) : std::make_shared<DetachedProgramStarter>();
}

void MainWindowSlots::addCommands(MenuCommandTable &table)
{
    table.add("OnStartCloudCompare", [this] { OnStartCloudCompare(); });
    table.add("OnStartGantrelTool", [this] { OnStartGantrelTool(); });
    table.add("onGLCreate", [this] { onGLCreate(); });
    table.add("onGLEditSelected", [this] { onGLEditSelected(); });
    table.add("onGLImportHoles", [this] { onGLImportHoles(); });
    table.add("onGLImportGridFeatureMarkers", [this] { onGLImportGridFeatureMarkers(); });
    table.add("onGLImportSelectedAreasAll", [this] { onGLImportSelectedAreasAll(); });
    table.add("onGLImportSelectedAreasFavorites", [this] { onGLImportSelectedAreasFavorites(); });
    table.add("onGLImportCad", [this] { onGLImportCad(); });
    table.add("onGLImportTvlSvp", [this] { onGLImportTvlSvp(); });
    table.add("onGLImportASCII", [this] { onGLImportASCII(); });
    table.add("onGLImportGeoLocFile", [this] { onGLImportGeoLocFile(); });
    table.add("onGLImportSonarWizContacts", [this] { onGLImportSonarWizContacts(); });
    table.add("onGLExportCad", [this] { onGLExportCad(); });
    table.add("onGLExportASCII", [this] { onGLExportASCII(); });
    table.add("onGLSetHeightsToGridMean", [this] { onGLSetHeightsToGridMean(); });
    table.add("onGLSetHeightsManually", [this] { onGLSetHeightsManually(); });
    table.add("OnPreferences", [this] { OnPreferences(); });
    table.add("OnCustomizeShortcuts", [this] { OnCustomizeShortcuts(); });
}

bool MainWindowSlots::startDetached(const QString &program, const QStringList &arguments)
{
    return m_starter->startDetached(program, arguments);
}

QString MainWindowSlots::cloudCompareDownloadAddress()
{
    return QSettings()
        .value(QStringLiteral("CloudCompare/DownloadAddress"),
            QStringLiteral("https://www.cloudcompare.org/release/"))
        .toString();
}

QString MainWindowSlots::cloudCompareProgram()
{
    const QString folder = Tvl::Util::installLocation(CloudCompareName);
    if (!folder.isEmpty())
        return QDir(folder).filePath(
            Tvl::Platform::localProgramName(QStringLiteral("CloudCompare.exe")));
    // Installed by a package manager it has no install entry, only its place on the path.
    for (const QString &name : { QStringLiteral("CloudCompare"), QStringLiteral("cloudcompare") }) {
        const QString found = QStandardPaths::findExecutable(name);
        if (!found.isEmpty())
            return found;
    }
    return QString();
}

bool MainWindowSlots::inspectionAreaHoldsPoints() const
{
    return m_window.projectIsOpen() && !m_window.project().inspection().insideBeams().empty();
}

bool MainWindowSlots::exportInspectionArea(int format, const QString &prefix,
    const QString &extension, const QString &progressTitle, QString &file)
{
    ProjectManagement &project = m_window.project();
    const QString folder = project.getExportFolder();
    PointExportOptions options;
    options.format = format;
    options.inputSelection = PointExportOptions::InspectionArea;
    options.outputFileMode = 1;
    options.exportAcceptedOnly = true;
    options.exportRejectionsToFile = false;
    options.outputFileName = QDir::toNativeSeparators(
        Tvl::Util::joinPath(folder, Tvl::Util::timeStampedName(prefix, extension, false)));
    options.outputFolder = folder;
    PointExport job(options, project.getIndex().getProjectCrs(), nullptr);
    Tvl::Util::IProgress *progress = Tvl::AppUtil::beginProgressSimple(progressTitle, false);
    const int written = job.run(project, progress);
    Tvl::AppUtil::endProgress();
    if (written <= 0 || job.createdFiles().empty()) {
        file = options.outputFileName;
        return false;
    }
    file = QDir::toNativeSeparators(*job.createdFiles().begin());
    return true;
}

void MainWindowSlots::OnStartCloudCompare()
{
    const QString title = QCoreApplication::applicationName();
    const QString program = cloudCompareProgram();
    if (program.isEmpty()) {
        m_window.report(title,
            tr("CloudCompare is not registered on this system.\nA free copy can be downloaded "
               "from ")
                + cloudCompareDownloadAddress(),
            true);
        return;
    }
    if (!inspectionAreaHoldsPoints()) {
        m_window.report(title, tr("No data yet in Inspection Area, select an area first."), false);
        return;
    }
    QString file;
    if (!exportInspectionArea(6, CloudCompareName, QStringLiteral("las"),
            tr("Cloud Compare - Exporting Points"), file)) {
        m_window.report(title, tr("The export of point file '") + file + tr("' failed"), true);
        return;
    }
    startDetached(program, { file });
}

void MainWindowSlots::OnStartGantrelTool()
{
    const QString program
        = QDir::toNativeSeparators(Tvl::Platform::programBesideThis(QStringLiteral("Gantrel.exe")));
    if (!QFileInfo::exists(program)) {
        m_window.report(
            GantrelTitle, tr("The Gantrel.exe program was not found in the program folder!"), true);
        return;
    }
    if (!inspectionAreaHoldsPoints()) {
        m_window.report(GantrelTitle,
            tr("No data yet in Inspection Area, select an area first for alignment"), false);
        return;
    }
    QString file;
    if (!exportInspectionArea(3, QStringLiteral("Block_Align"), QStringLiteral("XYZ"),
            tr("Gantrel - Exporting Points"), file)) {
        m_window.report(
            GantrelTitle, tr("The export of point file '") + file + tr("' failed"), true);
        return;
    }
    startDetached(program, { file });
}

void MainWindowSlots::withGeoLocators(
    const std::function<void(Tvl::AppWidgets::GeoLocHandling &)> &operation)
{
    Tvl::AppWidgets::GeoLocHandling handling(&m_window.geoLocAccess(), &m_window);
    operation(handling);
    m_window.chartView()->refreshAll(false);
    m_window.EnableMainMenu();
}

void MainWindowSlots::onGLAdd()
{
    const Tvl::Math::Point3D position = clickedPosition(sender());
    withGeoLocators([&](Tvl::AppWidgets::GeoLocHandling &handling) {
        handling.addGeoLocator(
            Tvl::GL::GeoLocator(QString(), KindView, position), false, QString());
    });
}

void MainWindowSlots::onGLAddShallowest()
{
    const Tvl::Data::PingBeam *shallowest = m_window.project().getShallowestBeam();
    if (!shallowest) {
        m_window.report(tr("Add Geo Locator (Shallowest)"),
            tr("No shallowest point was found, there are no accepted points in the Inspection "
               "Area."),
            false);
        return;
    }
    const Tvl::Math::Point3D position(
        shallowest->easting, shallowest->northing, Tvl::Data::getBeamZ(*shallowest));
    withGeoLocators([&](Tvl::AppWidgets::GeoLocHandling &handling) {
        handling.addGeoLocator(Tvl::GL::GeoLocator(QString(), KindShallowest, position), false,
            QStringLiteral("(Shallowest)"));
    });
}

void MainWindowSlots::onGLMove()
{
    const Tvl::Math::Point3D position = clickedPosition(sender());
    withGeoLocators([&](Tvl::AppWidgets::GeoLocHandling &handling) {
        handling.moveGeoLocator(position, true);
    });
}

void MainWindowSlots::onGLCreate()
{
    withGeoLocators(
        [](Tvl::AppWidgets::GeoLocHandling &handling) { handling.cloneGeoLocator(-1); });
}

void MainWindowSlots::onGLImportHoles()
{
    withGeoLocators([](Tvl::AppWidgets::GeoLocHandling &handling) { handling.importGridHoles(); });
}

void MainWindowSlots::onGLImportGridFeatureMarkers()
{
    withGeoLocators(
        [](Tvl::AppWidgets::GeoLocHandling &handling) { handling.importGridFeatureMarkers(); });
}

void MainWindowSlots::onGLImportSelectedAreasAll()
{
    withGeoLocators(
        [](Tvl::AppWidgets::GeoLocHandling &handling) { handling.importSelectedAreas(false); });
}

void MainWindowSlots::onGLImportSelectedAreasFavorites()
{
    withGeoLocators(
        [](Tvl::AppWidgets::GeoLocHandling &handling) { handling.importSelectedAreas(true); });
}

void MainWindowSlots::onGLImportCad()
{
    withGeoLocators([](Tvl::AppWidgets::GeoLocHandling &handling) { handling.importCad(); });
}

void MainWindowSlots::onGLImportTvlSvp()
{
    withGeoLocators(
        [](Tvl::AppWidgets::GeoLocHandling &handling) { handling.importSvpCollection(); });
}

void MainWindowSlots::onGLImportASCII()
{
    withGeoLocators([](Tvl::AppWidgets::GeoLocHandling &handling) { handling.importAscii(); });
}

void MainWindowSlots::onGLImportGeoLocFile()
{
    withGeoLocators([](Tvl::AppWidgets::GeoLocHandling &handling) { handling.importCsv(); });
}

void MainWindowSlots::onGLImportSonarWizContacts()
{
    withGeoLocators(
        [](Tvl::AppWidgets::GeoLocHandling &handling) { handling.importSonarWizContacts(); });
}

void MainWindowSlots::onGLExportCad()
{
    withGeoLocators([](Tvl::AppWidgets::GeoLocHandling &handling) { handling.exportCad(); });
}

void MainWindowSlots::onGLExportASCII()
{
    withGeoLocators([](Tvl::AppWidgets::GeoLocHandling &handling) { handling.exportAscii(); });
}

void MainWindowSlots::onGLSetHeightsToGridMean()
{
    withGeoLocators(
        [](Tvl::AppWidgets::GeoLocHandling &handling) { handling.loadHeightsFromGrid(); });
}

void MainWindowSlots::onGLSetHeightsManually()
{
    withGeoLocators(
        [](Tvl::AppWidgets::GeoLocHandling &handling) { handling.loadHeightsManually(); });
}

void MainWindowSlots::onGLEditSelected()
{
    withGeoLocators(
        [](Tvl::AppWidgets::GeoLocHandling &handling) { handling.editSelectedGeoLocator(); });
}

void MainWindowSlots::onGLShowAddDialog(const Tvl::Math::PolyLine3D &selection)
{
    if (selection.count() == 0)
        return;
    Tvl::GL::GeoLocator proposal;
    proposal.setVertices(selection);
    // Heights from the survey's own cells under the vertices; elsewhere a vertex keeps its own.
    Tvl::Grid::ToolCellFinder cells(m_window.project().getGrid(), 0);
    Tvl::AppWidgets::takeHeightsFromGrid(proposal, cells);
    withGeoLocators([&](Tvl::AppWidgets::GeoLocHandling &handling) {
        handling.addGeoLocator(proposal, false, QString());
    });
}

void MainWindowSlots::OnPreferences()
{
    // The window's record, which the window writes again with its other settings.
    Tvl::Sweldra::GeneralSettings &general = m_window.generalSettings();
    DiaPreferences dialog(general.UserLevel, &m_window);
    if (!m_window.runDialog(dialog))
        return;
    general.UserLevel = dialog.userLevel();
    QSettings settings;
    general.save(settings);
}

void MainWindowSlots::OnCustomizeShortcuts()
{
    m_window.shortcutSettings().customize();
}
