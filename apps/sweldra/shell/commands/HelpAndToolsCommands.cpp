/*
 * Runs the commands of the help and tools menus, which share little beyond the command context,
 * the window's views and the remembered points folder. The plug-in commands look up an index in
 * the plug-in collection and meet in runPlugin(), and the folder commands meet in exploreFolder(),
 * which checks the path before showing it. The screenshot export is the longest path: options from
 * a dialog, a picture from one of five sources, then the clipboard or a file. File writing is
 * split between Qt, GDAL and the chart's own georeferenced export.
 */
#include "shell/commands/HelpAndToolsCommands.h"

#include "geodesy/export/ImageExporter.h"
#include "math/OrientedBox2D.h"
#include "plugin/PluginCollection.h"
#include "plugin/PluginInterface.h"
#include "project/ProjectManagement.h"
#include "project/widgets/DiaPointFileView.h"
#include "shell/DiaScreenShot.h"
#include "shell/DiaTestOpenGL.h"
#include "shell/GlobalSettings.h"
#include "shell/commands/ICommandContext.h"
#include "shell/commands/IHelpAndToolsViews.h"
#include "util/WorldFile.h"
#include "util/widgets/AppStartup.h"
#include "util/widgets/DocumentsFolder.h"
#include "util/widgets/HelpLauncher.h"
#include "util/widgets/IFileChooser.h"
#include "views/ChartView.h"
#include "views/ChartViewExport.h"
#include "widgets/about/AboutBox.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageWriter>
#include <QPainter>
#include <QSlider>
#include <QSysInfo>

#include <vector>

namespace {

// The view's image with its sliders hidden while it is taken.
QImage grabWithoutSliders(QWidget *view, bool hideSliders)
{
    // Remembers just the sliders that this call hides. One that was already hidden is not in the
    // list and so is not shown by mistake afterwards.
    std::vector<QSlider *> hidden;
    if (hideSliders) {
        for (QSlider *slider : view->findChildren<QSlider *>()) {
            if (slider->isVisible()) {
                slider->hide();
                hidden.push_back(slider);
            }
        }
    }
    // The picture has to be taken between the hiding and the showing, as grab() renders the widget
    // in its present state.
    const QImage image = view->grab().toImage();
    for (QSlider *slider : hidden)
        slider->show();
    return image;
}

// Writes what Qt writes itself; other formats (TIFF) through GDAL, without side files.
bool saveImageFile(const QImage &image, const QString &fileName)
{
    // The suffix is lowered first, since Qt lists its formats in lower case: "Chart.PNG" is looked
    // up as "png". The list depends on the image plug-ins installed, so the same suffix may go
    // through Qt on one machine and GDAL on another.
    if (QImageWriter::supportedImageFormats().contains(
            QFileInfo(fileName).suffix().toLower().toLatin1()))
        return Tvl::Util::saveImageFile(image, fileName);
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    // A box in pixel units with an empty coordinate system, as a screenshot has no place on the
    // map. An image of 800 by 600 gives the values 0, 600, 800, 0.
    const Tvl::Math::OrientedBox2D box(Tvl::Math::Rect2D(0.0, argb.height(), argb.width(), 0.0));
    Tvl::GDALWrapper::ImageExporter exporter(&argb, box, Tvl::Math::CRSDef());
    // Both side files are switched off before the export, because coordinates counted in pixels
    // would mean nothing in them.
    exporter.writeWorldFileEnabled = false;
    exporter.writeKmlEnabled = false;
    return exporter.exportTo(fileName, nullptr);
}

} // namespace

HelpAndToolsCommands::HelpAndToolsCommands(ICommandContext &context,
    Tvl::Util::HelpLauncher &help, QString &pointsFolder, IHelpAndToolsViews &views)
    : m_context(context)
    , m_help(help)
    , m_pointsFolder(pointsFolder)
    , m_views(views)
{
}

HelpAndToolsCommands::~HelpAndToolsCommands() = default;

// The empty topic asks for the manual as a whole. The launcher's result is turned into a message,
// and an empty message means there is nothing to report.
void HelpAndToolsCommands::helpContents()
{
    const QString text = Tvl::Util::HelpLauncher::failureMessage(
        m_help.showTopic(QString()), QDir::toNativeSeparators(m_help.documentPath()));
    if (!text.isEmpty())
        m_context.inform(QMessageBox::Critical, QStringLiteral("Sweldra"), text);
}

// Gathers the program's version, the system, the processor type and the Qt version. qVersion()
// gives the Qt library in use at run time, which may differ from the one built against.
void HelpAndToolsCommands::about()
{
    const QString text = QCoreApplication::applicationName() + QStringLiteral(" ")
        + QCoreApplication::applicationVersion() + QStringLiteral("\n")
        + QSysInfo::prettyProductName() + QStringLiteral(", ") + QSysInfo::currentCpuArchitecture()
        + QStringLiteral("\nQt ") + QString::fromLatin1(qVersion());
    Tvl::Widgets::AboutBox box(QCoreApplication::applicationName(), text, m_context.dialogParent());
    box.setObjectName(QStringLiteral("AboutBox"));
    m_context.runDialog(box);
}

void HelpAndToolsCommands::runPlugin(int index)
{
    Tvl::Plugin::PluginCollection *plugins = Tvl::Plugin::PluginCollection::instance();
    // Guards against an index outside the list and an empty slot. The menus are refreshed in
    // either case, so their state follows even when nothing ran.
    if (index >= 0 && index < int(plugins->plugins.size()) && plugins->plugins[size_t(index)])
        plugins->plugins[size_t(index)]->execute(QVariantMap(), QStringList(), nullptr);
    m_views.menusChanged();
}

// Prepares the chart before the plug-in starts: the tracks must be drawn and one should be
// selected. Declining to show the tracks stops the command with the chart unchanged.
void HelpAndToolsCommands::singleBeamEditor()
{
    const QString title = QStringLiteral("Single Beam Editor");
    // A negative index means the plug-in was not loaded. It is tested here to tell the user so, as
    // runPlugin() would pass over it in silence.
    const int index = Tvl::Plugin::PluginCollection::instance()->drelmIndex;
    if (index < 0) {
        m_context.inform(QMessageBox::Critical, title,
            QStringLiteral("SBE Editor plugin not found, contact Tarvelin"));
        return;
    }
    ChartView *chart = m_context.chartView();
    if (!chart->tracksVisible()) {
        if (!m_context.askQuestion(QStringLiteral("Sweldra"),
                QStringLiteral("The tracks are not drawn currently but this is essential for "
                               "Single Beam Editing.\nDo you want to switch drawing of tracks on "
                               "and continue?")))
            return;
        chart->setTracksVisible(true);
    }
    // An id of -1 stands for no selected track. Pending events are processed after the selection,
    // so that whatever it queued is handled before the editor starts.
    if (chart->selectedTrackId(true) == -1) {
        m_views.selectFirstTrack();
        QCoreApplication::processEvents();
    }
    runPlugin(index);
}

// Null covers three cases: no such plug-in, an empty slot, and a plug-in that is loaded but not
// active. Callers can thus use a plain null test for "the editor is open".
Tvl::Plugin::PluginInterface *HelpAndToolsCommands::openSingleBeamEditor()
{
    const Tvl::Plugin::PluginCollection *plugins = Tvl::Plugin::PluginCollection::instance();
    const int index = plugins->drelmIndex;
    Tvl::Plugin::PluginInterface *editor = index >= 0 && index < int(plugins->plugins.size())
        ? plugins->plugins[size_t(index)]
        : nullptr;
    return editor && editor->isActive() ? editor : nullptr;
}

void HelpAndToolsCommands::backscatterProcessor()
{
    const int index = Tvl::Plugin::PluginCollection::instance()->backscatterIndex;
    if (index < 0) {
        m_context.inform(QMessageBox::Critical, QStringLiteral("Backscatter Processor"),
            QStringLiteral("Backscatter Processing plugin not found, contact Tarvelin"));
        return;
    }
    runPlugin(index);
}

// An empty path is tested on its own, and QFileInfo::isDir() also turns down a path that names a
// file or does not exist. The folder commands below rely on this check and pass their paths on as
// they are.
void HelpAndToolsCommands::exploreFolder(const QString &folder)
{
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        m_context.inform(QMessageBox::Warning, QStringLiteral("Start Windows Explorer"),
            QStringLiteral("The folder does not exist:\n") + QDir::toNativeSeparators(folder));
        return;
    }
    m_views.showFolder(folder);
}

// Without an open project there is no folder to name, so this has its own message instead of the
// general one about a missing folder.
void HelpAndToolsCommands::exploreProject()
{
    if (!m_context.project().isOpen()) {
        m_context.inform(QMessageBox::Warning, QStringLiteral("Explore Project Folder"),
            QStringLiteral("There is no Project openened or created yet"));
        return;
    }
    exploreFolder(m_context.project().getProjectFolder());
}

void HelpAndToolsCommands::exploreAppData()
{
    exploreFolder(Tvl::AppUtil::appDataLocation(true));
}

void HelpAndToolsCommands::exploreImportPointsFolder()
{
    exploreFolder(m_pointsFolder);
}

void HelpAndToolsCommands::exploreProgramFolder()
{
    exploreFolder(QCoreApplication::applicationDirPath());
}

void HelpAndToolsCommands::exploreProgramDataFolder()
{
    // The suite's own settings folder, which all its programs share.
    exploreFolder(Tvl::AppUtil::appSettingsFolder(false));
}

// Each early return comes before a picture is taken: a cancelled dialog or a refused overwrite
// changes nothing. An image still null after the choice of view ends in the same failure message
// as a file that could not be written.
void HelpAndToolsCommands::exportScreenShot()
{
    const QString title = QStringLiteral("Export Screenshot");
    ProjectManagement &project = m_context.project();
    const QString folder = project.isOpen()
        ? project.getExportFolder()
        : Tvl::AppUtil::madeDocumentsFolder(m_context.dialogParent());
    // Looked up before the dialog opens, as the dialog needs to know whether the editor's view can
    // be offered.
    Tvl::Plugin::PluginInterface *editor = openSingleBeamEditor();
    const bool editorAvailable = editor != nullptr;
    DiaScreenShot dialog(folder, editorAvailable,
        GlobalSettings::instance().getView3DProperties().AutoscaleColors, m_context.dialogParent());
    if (!m_context.runDialog(dialog))
        return;
    const ScreenShotOptions options = dialog.screenShotOptions();
    // The overwrite question is skipped for the clipboard, where the file name plays no part.
    if (!options.saveToClipboard && QFileInfo::exists(options.fileName)
        && !m_context.askQuestion(
            title, QStringLiteral("Image File already exists. Do you want to overwrite?")))
        return;
    ChartView *chart = m_context.chartView();
    QImage image;
    switch (options.view) {
    case 1:
        // Used as it is for the clipboard. For a file it only shows that the chart gave a picture,
        // because the georeferenced export further down works from the chart itself.
        image = chart->grab().toImage();
        break;
    case 2: {
        image = grabWithoutSliders(m_views.panel3DWidget(), options.hideSliders);
        QImage scale;
        if (options.addColorScale)
            chart->colorScaleImage(scale, false);
        // The colour scale goes in the top right corner, one pixel down: a scale 100 wide on an
        // image 800 wide starts at x = 700. It is left out when it is as wide as the image or
        // wider, or when either picture is null.
        if (!scale.isNull() && !image.isNull() && scale.width() < image.width()) {
            QPainter painter(&image);
            painter.drawImage(image.width() - scale.width(), 1, scale);
        }
        break;
    }
    case 3:
        image = m_views.sliceViewWidget()->grab().toImage();
        break;
    case 4:
        // Only an editor that is open has a picture to give.
        if (editorAvailable)
            image = editor->getImage();
        break;
    case 5:
        // The scale is the whole picture here, so the user's annotation choice applies; the 3D
        // view above passes a fixed false instead.
        chart->colorScaleImage(image, !options.includeAnnotation);
        break;
    default:
        break;
    }
    bool saved = false;
    if (!image.isNull()) {
        if (options.saveToClipboard) {
            QGuiApplication::clipboard()->setImage(image);
            saved = true;
        } else if (options.view == 1) {
            // The chart goes out georeferenced, with its world file beside it.
            saved = ChartViewExport(*chart).exportGeoImage(options.fileName, QString(), nullptr);
        } else {
            saved = saveImageFile(image, options.fileName);
        }
    }
    // Covers a missing picture and a failed write alike, so saved has to be set by whichever
    // branch did the work.
    if (!saved) {
        m_context.inform(QMessageBox::Critical, title,
            QStringLiteral("Failed to create Image and/or TFW world file"));
        return;
    }
    // The clipboard has no file to open, so it gets a plain message and returns before the offer
    // below.
    if (options.saveToClipboard) {
        m_context.inform(QMessageBox::Information, title, QStringLiteral("Saved image to clipboard."));
        return;
    }
    m_views.offerFile(
        title, QStringLiteral("Saved image successfully.\nPress Open to view image."), options.fileName);
}

void HelpAndToolsCommands::testOpenGL()
{
    DiaTestOpenGL dialog(m_context.dialogParent());
    m_context.runDialog(dialog);
}

// Starts in the folder of the last file viewed; a cancelled choice leaves that folder as it was.
void HelpAndToolsCommands::viewPointsFile()
{
    const QString path = m_context.files().openFile(
        QStringLiteral("Open Points File"), m_pointsFolder, QStringLiteral("All Files (*.*)"));
    if (path.isEmpty())
        return;
    // m_pointsFolder is a reference, so this changes the window's own value, and
    // exploreImportPointsFolder() will show the new folder. Symbolic links are resolved in the
    // stored path.
    m_pointsFolder = QFileInfo(path).canonicalPath();
    DiaPointFileView dialog(path, m_context.project().getIndex().getProjectCrs(),
        m_context.dialogParent());
    dialog.setObjectName(QStringLiteral("DiaPointFileView"));
    m_context.runDialog(dialog);
}
