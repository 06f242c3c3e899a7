/*
 * Runs the grid tools of the preferences dialog against the real online grid and real files, and
 * compares the exact messages the operator would get. Probe classes derived from the dialog
 * override its hooks for folder choice, messages, progress and tool dialogs, so a tool runs from
 * start to end without a user. The online grid is one shared instance: the fixture opens it on a
 * file in a temporary folder, tests fill it under its lock, and it is closed after each test.
 * Small disks with little room left provoke write failures, and the last tests check that the
 * dialogs fit small screens.
 */
#include "mainwindow/preferences/DiaSettings.h"

#include "data/results/PingResult.h"
#include "decode/files/FileWriterTvl.h"
#include "decode/files/TvlFileHeader.h"
#include "decode/las/LaszipLibrary.h"
#include "decode/las/PointExporterLas.h"
#include "grid/Grid.h"
#include "grid/LayerCells.h"
#include "grid/GridLayerKind.h"
#include "grid/cells/Cell.h"
#include "grid/export/GridExportSettings.h"
#include "grid/export/GridExporterTvlCenterLaz.h"
#include "math/CRSDef.h"
#include "onlinegrid/GridHandling.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/settings/GeodeticSettings.h"
#include "testing/ChangedWhileReadText.h"
#include "testing/CutAtFirstProgress.h"
#include "testing/FullDisk.h"
#include "testing/PingedXyzFile.h"
#include "testing/WidgetScreenshot.h"
#include "FramedScreenTests.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QUrl>

using Tvl::OrvixShared::GlobalSettings;

namespace {

// Answers the tools' folder choice and records their messages instead of showing them.
class ToolProbe : public DiaSettings
{
public:
    using DiaSettings::DiaSettings;
    // Empty stands for a folder choice that the user cancelled.
    QString folderAnswer;
    QStringList messages;
    QList<QUrl> opened;
    // The tools' progress when set.
    Tvl::Util::IProgress *progress = nullptr;

protected:
    Tvl::Util::IProgress *beginToolProgress(const QString &title) override
    {
        // A progress set by the test replaces the dialog's own. endToolProgress follows the same
        // condition, so the base class is never told to end a progress it did not begin; the
        // pointer must therefore not change while a tool runs.
        return progress ? progress : DiaSettings::beginToolProgress(title);
    }
    void endToolProgress() override
    {
        if (!progress)
            DiaSettings::endToolProgress();
    }
    QString chooseLayerFolder(const QString &) override { return folderAnswer; }
    void showToolMessage(bool critical, const QString &title, const QString &text) override
    {
        // Each message becomes one string of kind, title and text joined by '|', such as
        // "critical|Grid Export|No layers were exported.", so a single comparison covers all
        // three.
        messages << (critical ? QStringLiteral("critical|") : QStringLiteral("info|")) + title + QLatin1Char('|') + text;
    }
    bool informWithOpen(const QString &title, const QString &text) override
    {
        messages << QStringLiteral("open|") + title + QLatin1Char('|') + text;
        // Answers as if Open had been pressed, which makes the tool go on to openUrl, where the
        // address is recorded.
        return true;
    }
    void openUrl(const QUrl &url) override { opened << url; }
};

QByteArray firstBytes(const QString &path, int count)
{
    QFile file(path);
    // A file that cannot be opened gives an empty array, so the caller's comparison fails with a
    // plain difference.
    return file.open(QIODevice::ReadOnly) ? file.read(count) : QByteArray();
}

class DiaSettingsGridToolsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        QCoreApplication::setOrganizationName(QStringLiteral("Tarvelin"));
        QCoreApplication::setApplicationName(QStringLiteral("Orvix"));
        QSettings::setDefaultFormat(QSettings::IniFormat);
        // Names, format and path are set before any test makes a QSettings, so the options the
        // tools store and read stay in the temporary folder.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.filePath(QStringLiteral("settings")));
        settings.ProjectFolder = folder.path() + QLatin1Char('/');
        settings.GridFileName = QStringLiteral("Survey.grid");
        ASSERT_TRUE(GridHandling::instance().openGridFile(folder.filePath(settings.GridFileName), false));
    }
    // The grid instance outlives the fixture, so it is closed here, before the temporary folder
    // with its file is removed.
    void TearDown() override { GridHandling::instance().closeGrid(); }
    // One sounding in the online grid's first layer, written to its file: the page switches
    // the online grid to the file it lists, so the file must be there.
    void addOneSoundingAndSave()
    {
        Tvl::Data::PingBeam beam;
        beam.easting = 1000.3;
        beam.northing = 2000.7;
        beam.height = -5.0;
        // The lock covers only the access to the layer and is given back before the grid is saved.
        GridHandling::instance().lock();
        GridHandling::instance().grid().layer(0)->addValue(beam);
        GridHandling::instance().unlock();
        ASSERT_TRUE(GridHandling::instance().saveGrid());
    }

    QTemporaryDir folder;
    GlobalSettings settings;
    Tvl::SurveyConfig::SurveyConfiguration configuration;
};

} // namespace

TEST_F(DiaSettingsGridToolsTest, ExportLayersWritesTheLayersWithCellsOnly)
{
    // An ASSERT inside a helper leaves only the helper, so this macro is needed to stop the test
    // as well when saving failed.
    ASSERT_NO_FATAL_FAILURE(addOneSoundingAndSave());

    ToolProbe dialog(settings, configuration, 1, false);
    const QString out = folder.filePath(QStringLiteral("layers"));
    ASSERT_TRUE(QDir().mkpath(out));
    dialog.folderAnswer = out;
    dialog.exportGridLayers();
    // Whether LASzip can be loaded depends on the machine, so both outcomes are described and one
    // of them is checked.
    if (Tvl::Decode::LaszipLibrary::instance()) {
        // The name is made of the grid file's base name, the layer number counted from one and the
        // layer's name.
        EXPECT_EQ(QDir(out).entryList(QDir::Files), QStringList({ QStringLiteral("Survey-Layer1-Default.laz") }));
        // A LAZ file is a LAS file with compressed points: it opens with the LAS signature.
        EXPECT_EQ(firstBytes(QDir(out).filePath(QStringLiteral("Survey-Layer1-Default.laz")), 4), QByteArray("LASF"));
        EXPECT_EQ(dialog.messages,
            QStringList({ QStringLiteral("open|Grid Export|Export OK.\nPress Open to view the exported file(s) in the Explorer.") }));
        // The folder is opened rather than the file, since an export may write several.
        EXPECT_EQ(dialog.opened, QList<QUrl>({ QUrl::fromLocalFile(out) }));
    } else {
        // Without LASzip the one layer with cells fails, which is no export at all; its file is named.
        EXPECT_TRUE(QDir(out).entryList(QDir::Files).isEmpty());
        ASSERT_EQ(dialog.messages.size(), 1);
        EXPECT_TRUE(dialog.messages.front().startsWith(QStringLiteral("critical|Grid Export|No layers were exported.\n")))
            << dialog.messages.front().toStdString();
        EXPECT_TRUE(dialog.messages.front().contains(QStringLiteral("Survey-Layer1-Default.laz")))
            << dialog.messages.front().toStdString();
        EXPECT_TRUE(dialog.opened.isEmpty());
    }

    // A cancelled folder choice does nothing; an empty grid exports nothing.
    dialog.messages.clear();
    dialog.folderAnswer.clear();
    dialog.exportGridLayers();
    EXPECT_TRUE(dialog.messages.isEmpty());
    // Takes the cells away, so the same tool with a valid folder now finds nothing to write.
    GridHandling::instance().clearGrid();
    const QString empty = folder.filePath(QStringLiteral("empty"));
    ASSERT_TRUE(QDir().mkpath(empty));
    dialog.folderAnswer = empty;
    dialog.exportGridLayers();
    EXPECT_TRUE(QDir(empty).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(dialog.messages, QStringList({ QStringLiteral("critical|Grid Export|No layers were exported.") }));
}

// "Export Layers" of two layers with cells onto a disk with from no room to room for both (LAS
// points standing in for LAZ, which needs LASzip): "Export OK" only with both files; otherwise
// the message names each file the disk refused, also where the first layer's file was written.
TEST_F(DiaSettingsGridToolsTest, ExportLayersNamesEveryLayerTheDiskRefused)
{
    Tvl::Testing::FullDisk disk(folder.filePath(QStringLiteral("full")), 1024 * 1024);
    if (!disk.mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here";
    // The maker is static and would reach later tests, so the empty one set at the end of the test
    // takes it back.
    Tvl::Grid::Export::GridExporterTvlCenterLaz::setPointExporterMaker(
        [] { return std::make_unique<Tvl::Decode::PointExporterLas>(false); });
    GridHandling::instance().lock();
    Tvl::Grid::Grid &grid = GridHandling::instance().grid();
    while (grid.layerCount() < 2)
        ASSERT_TRUE(grid.addLayer(QStringLiteral("Second"), Tvl::Grid::LayerDefault, Tvl::Grid::CellKindBasic));
    for (int layer = 0; layer < 2; ++layer) {
        for (int i = 0; i < 30; ++i) {
            for (int j = 0; j < 30; ++j) {
                Tvl::Data::PingBeam beam;
                beam.easting = 1000.5 + i;
                beam.northing = 2000.5 + j;
                // Each layer gets 30 x 30 = 900 soundings, one metre apart. Heights run from -5.00
                // to -5.29 in the first layer and from -6.00 to -6.29 in the second.
                beam.height = -5.0 - layer - 0.01 * i;
                grid.layer(layer)->addValue(beam);
            }
        }
    }
    GridHandling::instance().unlock();
    ASSERT_TRUE(GridHandling::instance().saveGrid());
    ToolProbe dialog(settings, configuration, 1, false);
    const QString out = disk.filePath(QStringLiteral("layers"));
    dialog.folderAnswer = out;
    bool made = false;
    bool oneMade = false;
    // Thirteen runs, from 0 to 24 free pages in steps of 2, so that the disk fills at different
    // points of the export.
    for (int pages = 0; pages <= 24; pages += 2) {
        SCOPED_TRACE(std::to_string(pages) + " pages free");
        dialog.messages.clear();
        Tvl::Testing::runWithPagesFree(disk, out, pages, [&] { dialog.exportGridLayers(); });
        // One export gives one message, also when both layers fail.
        ASSERT_EQ(dialog.messages.size(), 1);
        const QString message = dialog.messages.front();
        // Hidden files are listed too, so a leftover under a dotted name would be counted.
        const QStringList left = QDir(out).entryList(QDir::Files | QDir::Hidden);
        if (message.startsWith(QStringLiteral("open|"))) {
            made = true;
            EXPECT_EQ(left.size(), 2) << left.join(QLatin1Char(' ')).toStdString();
            continue;
        }
        oneMade = oneMade || left.size() == 1;
        EXPECT_TRUE(message.startsWith(QStringLiteral("critical|Grid Export|"))) << message.toStdString();
        EXPECT_TRUE(message.contains(QStringLiteral("No space left on device"))) << message.toStdString();
        for (const QString &name : { QStringLiteral("Layer1"), QStringLiteral("Layer2") }) {
            const bool written = !left.filter(name).isEmpty();
            // A layer is either on the disk or named in the message, never both and never neither.
            // With only the Layer1 file left, the text must contain "Layer2" and must not contain
            // "Layer1".
            EXPECT_NE(written, message.contains(name)) << message.toStdString();
        }
    }
    Tvl::Grid::Export::GridExporterTvlCenterLaz::setPointExporterMaker({});
    // Over all the runs a full success and a run with a single file must both have occurred;
    // otherwise the range of free pages did not cover the cases this test is for.
    EXPECT_TRUE(made);
    EXPECT_TRUE(oneMade) << "no export wrote the first layer's file alone";
}

namespace {

// The tools' progress, cancelled as the second layer's export begins.
class CancelAtSecondLayer : public Tvl::Util::IProgress
{
public:
    void setText(const QString &text) override
    {
        // The counter rises only for texts that begin with "Exporting Layer", because && skips the
        // increment for others. The first such text leaves the export running, the second cancels
        // it.
        if (text.startsWith(QStringLiteral("Exporting Layer")) && ++m_layers == 2)
            m_cancelled = true;
    }
    // The cancelled state is given back from here as well as from isCancelled, so the tool learns
    // of it by whichever call it looks at.
    bool setProgress(int) override { return m_cancelled; }
    bool isCancelled() override { return m_cancelled; }

private:
    int m_layers = 0;
    bool m_cancelled = false;
};

} // namespace

// "Export Layers" cancelled after the first of two layers was written: no "Export OK".
TEST_F(DiaSettingsGridToolsTest, ExportLayersCancelledAfterTheFirstLayerIsNotToldOk)
{
    Tvl::Grid::Export::GridExporterTvlCenterLaz::setPointExporterMaker(
        [] { return std::make_unique<Tvl::Decode::PointExporterLas>(false); });
    GridHandling::instance().lock();
    Tvl::Grid::Grid &grid = GridHandling::instance().grid();
    while (grid.layerCount() < 2)
        ASSERT_TRUE(grid.addLayer(QStringLiteral("Second"), Tvl::Grid::LayerDefault, Tvl::Grid::CellKindBasic));
    for (int layer = 0; layer < 2; ++layer) {
        // One sounding is enough to make a layer count as having cells and thus be exported.
        Tvl::Data::PingBeam beam;
        beam.easting = 1000.5;
        beam.northing = 2000.5;
        beam.height = -5.0 - layer;
        grid.layer(layer)->addValue(beam);
    }
    GridHandling::instance().unlock();
    ASSERT_TRUE(GridHandling::instance().saveGrid());
    ToolProbe dialog(settings, configuration, 1, false);
    CancelAtSecondLayer cancel;
    // The probe holds a plain pointer, so the progress object must live as long as the tool runs.
    dialog.progress = &cancel;
    const QString out = folder.filePath(QStringLiteral("layers"));
    ASSERT_TRUE(QDir().mkpath(out));
    dialog.folderAnswer = out;
    dialog.exportGridLayers();
    Tvl::Grid::Export::GridExporterTvlCenterLaz::setPointExporterMaker({});
    // The layer finished before the cancel stays on the disk; the second leaves no file.
    EXPECT_EQ(QDir(out).entryList(QDir::Files), QStringList({ QStringLiteral("Survey-Layer1-Default.laz") }));
    EXPECT_EQ(dialog.messages,
        QStringList({ QStringLiteral("critical|Grid Export|The export was cancelled: not every layer was exported.") }));
    EXPECT_TRUE(dialog.opened.isEmpty());
}

TEST_F(DiaSettingsGridToolsTest, AReplayWithFiveErrorsListsThreeAndTellsTheGrid)
{
    QStringList files;
    // Five result files with a header and no further records. None has its .tvlraw file beside it,
    // so each gives exactly one error.
    for (const char *name : { "a", "b", "c", "d", "e" }) {
        const QString path = folder.filePath(QString::fromLatin1(name) + QStringLiteral(".tvlres"));
        Tvl::Decode::FileWriterTvl writer;
        ASSERT_TRUE(writer.openFile(path, true));
        Tvl::Decode::TvlFileHeader header;
        header.formatVersion = 1;
        // The number of files made so far is added, so the start times lie one second apart, from
        // a with +0 to e with +4.
        header.firstTime = 1700000000.0 + files.size();
        writer.writeHeader(header);
        writer.close();
        files << path;
    }
    std::vector<int> changes;
    // The lambda writes into a local vector while the grid instance lives on, so the connection is
    // cut before the test ends.
    const QMetaObject::Connection connection = QObject::connect(&GridHandling::instance(),
        &GridHandling::hasChanged, [&changes](int change) { changes.push_back(change); });
    ToolProbe dialog(settings, configuration, 1, false);
    EXPECT_FALSE(dialog.replayDredgingIntoGrid(files, 0, true, false, false, Tvl::Math::PolyLine3D(), false));
    QObject::disconnect(connection);
    const QString missing = QStringLiteral("Raw File is not found (expected in the same folder as tvlres): ");
    // Three errors are spelled out, for a, b and c; the other 5 - 3 = 2 are only counted in the
    // last line.
    EXPECT_EQ(dialog.messages,
        QStringList({ QStringLiteral("critical|Replay Dredging|Errors occured:\n") + missing + "a.tvlraw\n" + missing
            + "b.tvlraw\n" + missing + "c.tvlraw\n+2 errors." }));
    // Listeners hear of the import exactly once, although the replay as a whole returned false.
    EXPECT_EQ(changes, std::vector<int>({ GridHandling::Imported }));
}

// A point file cut by another program while it is imported into the grid: the import is no
// success, and its message names the file and the byte from which it was not read.
TEST_F(DiaSettingsGridToolsTest, APointFileCutWhileImportedIsNamed)
{
    const QString path = folder.filePath(QStringLiteral("long.xyz"));
    ASSERT_TRUE(Tvl::Testing::writePingedXyz(path, 1500));
    ToolProbe dialog(settings, configuration, 1, false);
    // The cut leaves 320 * 4096 = 1310720 bytes. It is made when the import first reports
    // progress, so reading has already begun by then.
    Tvl::Testing::CutAtFirstProgress cutting(path, 320 * 4096);
    dialog.progress = &cutting;
    EXPECT_FALSE(
        dialog.importPointsIntoGrid({ path }, 0, true, false, Tvl::Math::PolyLine3D(), false));
    // Confirms that the cut took place; without it the checks on the message would say nothing
    // about a file changed during reading.
    ASSERT_EQ(QFileInfo(path).size(), 320 * 4096);
    // The same byte position goes into the expected text, so the message must state where the
    // reading broke off.
    EXPECT_EQ(dialog.messages,
        QStringList { QStringLiteral("critical|Importing Points into Grid|")
            + Tvl::Testing::changedWhileReadText(path, QStringLiteral("pings"), 320 * 4096) });
}

TEST_F(DiaSettingsGridToolsTest, RequestServerFollowsTheClientRoleAndIsStored)
{
    settings.Remoting.role = Tvl::OrvixShared::RemotingSettings::RoleClient;
    settings.Remoting.syncGridRequest = true;
    ToolProbe dialog(settings, configuration, 1, false);
    dialog.show();
    auto *request = dialog.findChild<QPushButton *>(QStringLiteral("btnRemoteSyncGrid"));
    ASSERT_NE(request, nullptr);
    EXPECT_TRUE(request->isChecked());
    request->setChecked(false);
    // Clearing the button must show in the settings the dialog hands back, not only in the button.
    EXPECT_FALSE(dialog.getSettings().Remoting.syncGridRequest);
    dialog.findChild<QTabWidget *>(QStringLiteral("tabWidget"))->setCurrentIndex(1);
    Tvl::Testing::screenshot(dialog, QStringLiteral("Orvix-preferences-grid"));

    // The fixture's settings are changed to the server role and a second dialog is built from
    // them, in which the button must not be seen.
    settings.Remoting.role = Tvl::OrvixShared::RemotingSettings::RoleServer;
    ToolProbe server(settings, configuration, 1, false);
    server.show();
    EXPECT_FALSE(server.findChild<QPushButton *>(QStringLiteral("btnRemoteSyncGrid"))->isVisible());
}


namespace {

// Accepts every tool dialog as it opens.
class AcceptingProbe : public ToolProbe
{
public:
    using ToolProbe::ToolProbe;
    // Counts the tool dialogs, so a test can prove that one was asked for.
    int dialogs = 0;

protected:
    bool runToolDialog(QDialog &) override
    {
        ++dialogs;
        return true;
    }
};

} // namespace

TEST_F(DiaSettingsGridToolsTest, ExportRunsTheStoredOptionsOnTheOnlineGridAndReportsFailures)
{
    ASSERT_NO_FATAL_FAILURE(addOneSoundingAndSave());
    const QString output = folder.filePath(QStringLiteral("grid.pts"));
    {
        // The store ends with this block, before the tool runs, so the options are written out by
        // the time the export reads them.
        QSettings store;
        Tvl::Grid::Export::GridExportSettings options;
        options.OutputFile = output;
        options.Format = QStringLiteral("TARVELIN - XYZ");
        options.ExportKML = false;
        options.writeSettings(store);
    }
    AcceptingProbe dialog(settings, configuration, 1, false);
    dialog.exportGrid();
    EXPECT_EQ(dialog.dialogs, 1);
    // The one sounding lies in the cell of centre (1000.5, 2000.5).
    QFile written(output);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly)) << QDir(folder.path()).entryList().join(QLatin1Char(',')).toStdString();
    // The sounding was put in at (1000.3, 2000.7), yet the line begins with 1000.50 2000.50: cells
    // are exported by their centre, not by the position measured.
    EXPECT_TRUE(written.readAll().startsWith("1000.50 2000.50 "));
    EXPECT_EQ(dialog.messages,
        QStringList({ QStringLiteral("open|Grid Export|Export OK.\nPress Open to view the exported file in the Explorer.") }));
    EXPECT_EQ(dialog.opened, QList<QUrl>({ QUrl::fromLocalFile(folder.path()) }));

    // A folder that cannot be written names the exporter's reason.
    {
        QSettings store;
        Tvl::Grid::Export::GridExportSettings options;
        // The stored options are read back first, so that only the output file differs from the
        // export that succeeded.
        options.readSettings(store);
        options.OutputFile = folder.filePath(QStringLiteral("missing/grid.pts"));
        options.writeSettings(store);
    }
    dialog.messages.clear();
    dialog.exportGrid();
    ASSERT_EQ(dialog.messages.size(), 1);
    EXPECT_TRUE(dialog.messages.front().startsWith(QStringLiteral("critical|Grid Export|An error")))
        << dialog.messages.front().toStdString();
    // The missing folder must not be created on the way, nor a file left in it.
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("missing/grid.pts"))));
}

// Export Grid's GeoTIFF with its KML overlay on a disk with from a few pages less to a few more
// free than the set takes: "Export OK" only with the raster, its world file and its overlay in
// the folder; else the message names the file the disk refused and nothing is left.
TEST_F(DiaSettingsGridToolsTest, AGridExportWhoseOverlayTheDiskRefusesIsToldAsFailed)
{
    Tvl::Testing::FullDisk disk(folder.filePath(QStringLiteral("full")), 2 * 1024 * 1024);
    if (!disk.mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here";
    GridHandling::instance().lock();
    for (int i = 0; i < 100; ++i) {
        for (int j = 0; j < 100; ++j) {
            Tvl::Data::PingBeam beam;
            beam.easting = 1000.5 + i;
            beam.northing = 2000.5 + j;
            // The surface slopes in both directions, from -5.00 at the first corner to -5.0 -
            // 1.287 - 0.693 = -6.98 at the opposite one, so the raster does not hold one repeated
            // value.
            beam.height = -5.0 - 0.013 * i - 0.007 * j;
            GridHandling::instance().grid().layer(0)->addValue(beam);
        }
    }
    GridHandling::instance().unlock();
    ASSERT_TRUE(GridHandling::instance().saveGrid());
    // KML gives positions as longitude and latitude, so the overlay needs a coordinate system from
    // which the grid's eastings and northings can be converted.
    configuration.geodeticSettings = Tvl::SurveyConfig::GeodeticSettings(Tvl::Math::CRSDef(32631));
    const QString out = disk.filePath(QStringLiteral("out"));
    {
        QSettings store;
        Tvl::Grid::Export::GridExportSettings options;
        options.OutputFile = out + QStringLiteral("/grid.tif");
        options.Format = QStringLiteral("GTiff");
        options.ExportRGB = false;
        options.ExportKML = true;
        options.writeSettings(store);
    }
    AcceptingProbe dialog(settings, configuration, 1, false);
    bool overlayTold = false;
    bool made = false;
    // Nine runs, one page apart, so that the disk fills up at each file of the set in turn. The
    // checks after the loop demand that a complete set and a refused overlay were both met.
    for (int pages = 8; pages <= 16; ++pages) {
        SCOPED_TRACE(std::to_string(pages) + " pages free");
        dialog.messages.clear();
        Tvl::Testing::runWithPagesFree(disk, out, pages, [&] { dialog.exportGrid(); });
        ASSERT_EQ(dialog.messages.size(), 1);
        const QString message = dialog.messages.front();
        // Files, folders and hidden entries all count here, because a failed export has to leave
        // the folder empty.
        const QStringList left = QDir(out).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        if (message.startsWith(QStringLiteral("open|"))) {
            made = true;
            // The list comes sorted by name, which puts the overlay before the world file and the
            // raster.
            EXPECT_EQ(left.join(QLatin1Char(' ')), QStringLiteral("grid.kml grid.tfw grid.tif"));
            continue;
        }
        EXPECT_TRUE(left.isEmpty()) << left.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(message.startsWith(QStringLiteral("critical|Grid Export|An error occurred: ")))
            << message.toStdString();
        EXPECT_TRUE(message.endsWith(QStringLiteral("No space left on device."))) << message.toStdString();
        // Only messages that mention KML are examined; such a message must give the overlay's full
        // path, not merely its kind.
        if (message.contains(QStringLiteral("KML")))
            overlayTold = message.contains(QStringLiteral("The KML file ") + out + QStringLiteral("/grid.kml could not be written"));
    }
    EXPECT_TRUE(made);
    EXPECT_TRUE(overlayTold) << "no export met a refused overlay";
}

namespace {

// Accepts every tool dialog as it opens, a grid dialog with the file name "Held".
class HeldNameProbe : public ToolProbe
{
public:
    using ToolProbe::ToolProbe;
    int dialogs = 0;

protected:
    bool runToolDialog(QDialog &dialog) override
    {
        ++dialogs;
        // Only a dialog with a field of this name gets the text; any other tool dialog is accepted
        // as it is.
        if (auto *name = dialog.findChild<QLineEdit *>(QStringLiteral("edtFileName")))
            name->setText(QStringLiteral("Held"));
        return true;
    }
};

} // namespace

// "New..." and "Edit Grid..." on a full storage disk name the file that could not be written;
// with no storage folder no grid dialog opens and the operator hears why.
TEST_F(DiaSettingsGridToolsTest, ANewOrEditedGridThatCannotBeWrittenIsTold)
{
    Tvl::Testing::FullDisk disk(folder.filePath(QStringLiteral("full")));
    if (!disk.mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here";
    // The grid file is opened while the disk still has room, and only then is the space taken
    // away, so that the failures come from the tools and not from this step.
    ASSERT_TRUE(GridHandling::instance().openGridFile(disk.filePath(settings.GridFileName), false));
    ASSERT_TRUE(disk.leaveFree(0));
    settings.ProjectFolder = disk.filePath(QString());
    const QString held = disk.filePath(QStringLiteral("Held.grid"));
    {
        HeldNameProbe dialog(settings, configuration, 1, false);
        // Both tools are given the name "Held", so both messages must name the same file. The edit
        // runs first and its message therefore comes first.
        dialog.editGrid();
        dialog.createGrid();
        EXPECT_EQ(dialog.dialogs, 2);
        // The text holds %1 twice, and the single arg() call fills both places.
        EXPECT_EQ(dialog.messages.join(QLatin1Char('\n')),
            QStringLiteral("critical|Edit Grid|The edits were not applied in full: the grid file "
                           "%1 was not written or the operation was cancelled.\n"
                           "critical|New Grid|The grid file %1 could not be written.")
                .arg(held));
    }
    // The dialog above is gone by now; a new one is built from the settings without a folder.
    settings.ProjectFolder.clear();
    HeldNameProbe dialog(settings, configuration, 1, false);
    dialog.createGrid();
    dialog.editGrid();
    // The refusal has to come before any dialog opens, so the operator does not fill in a form
    // that cannot be saved.
    EXPECT_EQ(dialog.dialogs, 0);
    const QString why = QStringLiteral(
        "No project folder is set in the preferences, so the online grid gets no new file.");
    EXPECT_EQ(dialog.messages,
        (QStringList { QStringLiteral("critical|New Grid|") + why,
            QStringLiteral("critical|Edit Grid|") + why }));
}

namespace {

// Checks the tool's dialog where it is shown, then cancels it.
class FramedToolProbe : public DiaSettings
{
public:
    using DiaSettings::DiaSettings;
    // The results are kept rather than asserted inside the override, so the test itself can check
    // how many dialogs were shown and whether each fitted.
    std::vector<::testing::AssertionResult> fits;

protected:
    bool runToolDialog(QDialog &dialog) override
    {
        fits.push_back(Tvl::Testing::framedOnScreen(dialog, Tvl::Testing::framedShot(QStringLiteral("orvix_export_grid"))));
        // Acts as Cancel, so the export ends after the dialog was measured and no file is written.
        return false;
    }
};

using OrvixPreferencesOnFramedScreen = Tvl::Testing::OnFramedScreenOf<DiaSettingsGridToolsTest>;

} // namespace

// Orvix's Preferences, every page, and the Export Grid its Grid page opens, on the screens of
// laptops framed by a window manager: the frame and every button on the screen.
TVL_FRAMED_SCREENS_RUN(OrvixPreferencesOnFramedScreen)

TEST_F(OrvixPreferencesOnFramedScreen, EveryPageOfThePreferences)
{
    DiaSettings dialog(settings, configuration, 4, false);
    const QList<QTabWidget *> tabs = dialog.findChildren<QTabWidget *>();
    ASSERT_FALSE(tabs.isEmpty());
    // The first tab widget found is taken for the one that holds the pages.
    QTabWidget *pages = tabs.front();
    for (int page = 0; page < pages->count(); ++page) {
        SCOPED_TRACE(pages->tabText(page).toStdString());
        // Each page is brought to the front before it is measured, since its content can ask for a
        // different size; the trace names the page that failed.
        pages->setCurrentIndex(page);
        EXPECT_TRUE(Tvl::Testing::framedOnScreen(dialog, shot(QStringLiteral("orvix_preferences_%1").arg(page))));
    }
    dialog.reject();
}

TEST_F(OrvixPreferencesOnFramedScreen, ExportGridOfTheGridPage)
{
    FramedToolProbe dialog(settings, configuration, 1, false);
    dialog.exportGrid();
    // Exactly one dialog must have been shown, which also makes the access to the first result
    // below valid.
    ASSERT_EQ(dialog.fits.size(), 1u);
    EXPECT_TRUE(dialog.fits.front());
}
