#include "GridToolsFixture.h"
#include "MessageCatcher.h"
#include "PointFileCuts.h"

#include "grid/Grid.h"
#include "grid/cells/Cell.h"
#include "grid/GridFile.h"
#include "grid/tools/ToolCellFinder.h"
#include "gridtools/widgets/DiaHeightShiftByFile.h"

#include "decode/sp/PingResultIterator.h"
#include "editing/operations/IOperationFeedback.h"
#include "editing/operations/SpatialOperationRunner.h"
#include "gridtools/HoleInterpolator.h"
#include "gridtools/widgets/DiaManualHeightShift.h"
#include "gridtools/widgets/GridToolCommands.h"
#include "project/SpatialAccessor.h"
#include "store/Index.h"
#include "testing/FullDisk.h"
#include "util/widgets/AppStartup.h"

#include <QCheckBox>
#include <QDateTime>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QRadioButton>
#include <QSignalSpy>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QUndoStack>

#include <algorithm>

using GridToolsFixtures::GridToolsFixture;

namespace {

class QuietFeedback : public IOperationFeedback
{
public:
    Tvl::Util::IProgress *beginProgress(const QString &, bool) override { return nullptr; }
    void endProgress() override { }
    void showMessage(const QString &, const QString &text, bool) override { messages << text; }
    void gridUpdated(const Tvl::Math::Rect2D &) override { }
    QStringList messages;
};

} // namespace

class GridToolCommandsTest : public GridToolsFixture
{
protected:
    void SetUp() override
    {
        GridToolsFixture::SetUp();
        QStandardPaths::setTestModeEnabled(true);
        QSettings().clear();
        createProject({makeSurface("a.tvlres", 0, 0, 10, 5, -4.0), makeSurface("b.tvlres", 20, 0, 10, 5, -6.0)});
        runner = std::make_unique<SpatialOperationRunner>(project, feedback);
        runner->setSettleMilliseconds(0);
        commands = std::make_unique<GridToolCommands>(project, *runner, nullptr);
        commands->setMessageHook([this](const QString &, const QString &text) { messages << text; });
    }
    void TearDown() override { QSettings().clear(); }

    // The heights of one file's soundings, west to east.
    std::vector<double> heights(int32_t id)
    {
        Tvl::Sp::FileQueryResults query;
        EXPECT_TRUE(project.getIndex().readPingsOfFile(query, id));
        SpatialAccessor reader(project);
        auto it = reader.createPingIterator(query);
        std::vector<double> z;
        while (it->next())
            z.push_back(Tvl::Data::getBeamZ(it->ping().beams.front()));
        return z;
    }

    void answerShift(double value)
    {
        commands->setDialogHook([value](QDialog &dialog) {
            dialog.findChild<QDoubleSpinBox *>(QStringLiteral("spHeightShift"))->setValue(value);
            dialog.accept();
        });
    }

    // The project "Quay" made afresh in the folder over a surface with two holes, (2, 2) and
    // (7, 2), the first inside the selected area.
    void createTwoHoles(const QString &parent)
    {
        ASSERT_TRUE(project.closeProject());
        AddFilesSetup s;
        s.parentFolder = parent;
        s.projectName = QStringLiteral("Quay");
        s.gridCellSize = 1.0;
        s.files = QStringList { makeSurface("g.tvlres", 0, 0, 10, 5, -4.0,
            [](int x, int y) { return (x == 2 || x == 7) && y == 2; }) };
        s.newProject = true;
        ASSERT_EQ(project.addFiles(s, nullptr).status, 0);
        commands->areas.selectedArea.setRectXY(1.0, 1.0, 4.0, 4.0);
    }

    // Interpolate Holes as the user runs it: appending or not, over the area of that button.
    void interpolate(bool append, const QString &area)
    {
        commands->setDialogHook([append, area](QDialog &dialog) {
            dialog.findChild<QRadioButton *>(area)->click();
            dialog.findChild<QCheckBox *>(QStringLiteral("cbAppend"))->setChecked(append);
            dialog.accept();
        });
        commands->OnInterpolation();
    }

    QuietFeedback feedback;
    std::unique_ptr<SpatialOperationRunner> runner;
    std::unique_ptr<GridToolCommands> commands;
    QStringList messages;
};

TEST_F(GridToolCommandsTest, ManualShiftsOfATrackItsInspectionAreaAndAllFiles)
{
    commands->setDialogHook([](QDialog &) { FAIL() << "no dialog without a track"; });
    commands->OnManualHeightShift();
    commands->OnManualHeightShiftInspectionArea();
    EXPECT_EQ(messages, QStringList({"Please Select a track that needs to be shifted.",
                            "Please Select a track that needs to be shifted."}));

    commands->selectedTrack = 1;
    commands->inspectionBox = Tvl::Math::OrientedBox2D(Tvl::Math::Rect2D(100.0, 10.0, 110.0, 0.0));
    commands->OnManualHeightShiftInspectionArea();
    EXPECT_EQ(messages.back(), QStringLiteral("The selected track has no points inside the Inspection Area."));
    EXPECT_EQ(project.undoStack().count(), 0);

    // Pings 0 to 3 of file 1 lie inside.
    commands->inspectionBox = Tvl::Math::OrientedBox2D(Tvl::Math::Rect2D(0.0, 5.0, 4.0, 0.0));
    answerShift(0.5);
    commands->OnManualHeightShiftInspectionArea();
    auto a = heights(1);
    ASSERT_EQ(a.size(), 10u);
    EXPECT_NEAR(a[0], -3.5, 1e-6);
    EXPECT_NEAR(a[3], -3.5, 1e-6);
    EXPECT_NEAR(a[5], -4.0, 1e-6);
    EXPECT_NEAR(heights(2)[0], -6.0, 1e-6);
    EXPECT_EQ(project.undoStack().count(), 1);

    answerShift(0.5);
    commands->OnManualHeightShiftAll();
    EXPECT_NEAR(heights(1)[9], -3.5, 1e-6);
    EXPECT_NEAR(heights(2)[0], -5.5, 1e-6);
    EXPECT_EQ(project.undoStack().count(), 2);
    EXPECT_EQ(project.undoStack().undoText().left(36), QStringLiteral("Manual Ping Height Shift (0.500) [al"));
}

TEST_F(GridToolCommandsTest, TideFileShiftAndReferenceFill)
{
    // Pings at 1.7e9 + 0..9 s; a tide of 0.1 m per second from 1.7e9 + 2 s, in ".tid" form.
    const QString path = sources() + QStringLiteral("/harbour.tid");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        const QDateTime t0 = QDateTime::fromSecsSinceEpoch(1700000002, Qt::UTC);
        const QDateTime t1 = QDateTime::fromSecsSinceEpoch(1700000012, Qt::UTC);
        file.write((t0.toString("yyyy-MM-dd hh:mm:ss") + " 0.00\r\n").toLatin1());
        file.write((t1.toString("yyyy-MM-dd hh:mm:ss") + " 1.00\r\n").toLatin1());
    }
    commands->setDialogHook([&path](QDialog &dialog) {
        auto *tide = qobject_cast<DiaHeightShiftByFile *>(&dialog);
        ASSERT_NE(tide, nullptr);
        ASSERT_TRUE(tide->loadTideTable(path, nullptr));
        MessageCatcher yes(QMessageBox::Yes); // the points start before the tide
        tide->accept();
    });
    commands->OnHeightShiftByFile();
    const auto a = heights(1);
    EXPECT_NEAR(a[1], -4.0, 1e-6); // before the table: not shifted
    EXPECT_NEAR(a[4], -4.0 + 0.2, 1e-6);
    EXPECT_EQ(project.undoStack().count(), 1);
    ASSERT_FALSE(feedback.messages.isEmpty());
    EXPECT_TRUE(feedback.messages.back().startsWith(QStringLiteral("No height shift value found for 4pings.")))
        << feedback.messages.back().toStdString();

    // The reference layer filled inside a selected area with one height.
    Tvl::Util::GeometryEntry area;
    area.name = QStringLiteral("Berth");
    area.line.setRectXY(0.0, 0.0, 4.0, 3.0);
    project.selectedAreas().append(area);
    commands->setDialogHook([](QDialog &dialog) {
        dialog.findChild<QRadioButton *>(QStringLiteral("rbSelectedArea"))->click();
        dialog.findChild<QDoubleSpinBox *>(QStringLiteral("spHeight"))->setValue(-12.5);
        dialog.accept();
    });
    QSignalSpy refreshed(commands.get(), &GridToolCommands::settingsChanged);
    commands->OnFillGridReference();
    EXPECT_EQ(messages.back(), QStringLiteral("Fill operation succeeded."));
    EXPECT_EQ(refreshed.count(), 1);
    // The grid file holds the filled reference.
    Tvl::Grid::Grid written;
    ASSERT_TRUE(Tvl::Grid::GridFile(written).read(project.getGridFilePath(), nullptr));
    auto stored = Tvl::Grid::ToolCellFinder(written, 1).valueAt(1.5, 1.5);
    ASSERT_TRUE(stored);
    EXPECT_NEAR(stored->mean(), -12.5, 1e-6);
    auto cell = Tvl::Grid::ToolCellFinder(project.getGrid(), 1).valueAt(1.5, 1.5);
    ASSERT_TRUE(cell);
    EXPECT_GT(cell->count(), 0u);
    EXPECT_NEAR(cell->mean(), -12.5, 1e-6);
    auto outside = Tvl::Grid::ToolCellFinder(project.getGrid(), 1).valueAt(20.5, 1.5);
    EXPECT_TRUE(!outside || outside->count() == 0);
}

// A tide line whose time has a field that is no number is no sample: the pings are shifted by
// the good lines alone, as without it.
TEST_F(GridToolCommandsTest, TideLinesWithAMalformedTimeFieldAreSkipped)
{
    // Good samples at 22:13:22 (0.0 m) and 22:13:32 (1.0 m) UTC, 1.7e9 + 2 and + 12 s; the bad
    // line lies between them, and read as 0 its field would put a 9.999 m sample before both.
    const char *badTimes[] = { "22:1O:27", "2x:13:27", "22:13:2z" };
    const QString path = sources() + QStringLiteral("/harbour.tid");
    for (const char *bad : badTimes) {
        SCOPED_TRACE(bad);
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write("2023-11-14 22:13:22 0.00\r\n");
            file.write(QByteArray("2023-11-14 ") + bad + " 9.999\r\n");
            file.write("2023-11-14 22:13:32 1.00\r\n");
        }
        size_t records = 0;
        commands->setDialogHook([&path, &records](QDialog &dialog) {
            auto *tide = qobject_cast<DiaHeightShiftByFile *>(&dialog);
            ASSERT_NE(tide, nullptr);
            ASSERT_TRUE(tide->loadTideTable(path, nullptr));
            records = tide->tideTable()->size();
            MessageCatcher yes(QMessageBox::Yes); // the points start before the tide
            tide->accept();
        });
        commands->OnHeightShiftByFile();
        EXPECT_EQ(records, 2u);
        const auto a = heights(1);
        ASSERT_EQ(a.size(), 10u);
        EXPECT_NEAR(a[0], -4.0, 1e-6);
        EXPECT_NEAR(a[1], -4.0, 1e-6);
        EXPECT_NEAR(a[2], -4.0, 1e-6);
        EXPECT_NEAR(a[4], -4.0 + 0.2, 1e-6);
        EXPECT_NEAR(a[9], -4.0 + 0.7, 1e-6);
        ASSERT_FALSE(feedback.messages.isEmpty());
        EXPECT_TRUE(feedback.messages.back().startsWith(
            QStringLiteral("No height shift value found for 4pings.")))
            << feedback.messages.back().toStdString();
        ASSERT_EQ(project.undoStack().count(), 1);
        project.undoStack().undo();
        project.undoStack().clear();
        EXPECT_NEAR(heights(1)[4], -4.0, 1e-6);
    }
}

// Outside the suite there is no settings folder: the points are exported into the working
// folder, as settings files are, and not into the root folder that every process shares.
TEST_F(GridToolCommandsTest, OutsideTheSuiteAnInterpolationIsExportedIntoTheWorkingFolder)
{
    ASSERT_TRUE(Tvl::AppUtil::appSettingsFolder(false).isEmpty());
    const QString exported
        = QDir::current().absoluteFilePath(QStringLiteral("InterpolatedPoints.SW.tvlres"));
    QFile::remove(exported);
    ASSERT_TRUE(project.closeProject());
    AddFilesSetup s;
    s.parentFolder = m_dir.path() + QStringLiteral("/holes");
    s.projectName = QStringLiteral("Quay");
    s.gridCellSize = 1.0;
    s.files = QStringList { makeSurface(
        "g.tvlres", 0, 0, 10, 5, -4.0, [](int x, int y) { return x == 2 && y == 2; }) };
    s.newProject = true;
    ASSERT_EQ(project.addFiles(s, nullptr).status, 0);
    commands->areas.selectedArea.setRectXY(1.0, 1.0, 4.0, 4.0);
    commands->setDialogHook([](QDialog &dialog) {
        dialog.findChild<QRadioButton *>(QStringLiteral("rbSelectedArea"))->click();
        dialog.accept();
    });
    commands->OnInterpolation();
    const int32_t id = project.getInterpolatedPointsFileId();
    ASSERT_NE(id, 0);
    EXPECT_EQ(HoleInterpolator::exportPath().toStdString(), exported.toStdString());
    ASSERT_TRUE(QFileInfo(exported).isFile()) << exported.toStdString();
    EXPECT_EQ(bytesOf(exported), bytesOf(pointFile(id)));
    QFile::remove(exported);
}

// An interpolation run again on a full disk, appending and replacing: the index keeps its old
// bytes and names the interpolated points, whose file stays; the user is told why.
TEST_F(GridToolCommandsTest, AnInterpolationOnAFullDiskKeepsTheIndexAndIsTold)
{
    Tvl::Testing::FullDisk disk(m_dir.path() + QStringLiteral("/disk"), 4 * 1024 * 1024);
    if (!disk.mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here";
    qputenv("XDG_DATA_HOME", disk.filePath(QStringLiteral("data")).toLocal8Bit());
    // The first hole is filled with room, the second is left for the run that appends.
    ASSERT_NO_FATAL_FAILURE(createTwoHoles(disk.filePath(QString())));
    interpolate(true, QStringLiteral("rbSelectedArea"));
    const int32_t id = project.getInterpolatedPointsFileId();
    ASSERT_NE(id, 0);
    const QString points = pointFile(id);
    // The entry's point and spatial files are replaced or deleted; held open, their pages stay
    // taken and the disk full.
    QFile spatial(project.getIndex().spatialIndexPath(project.getIndex().find(id)));
    ASSERT_TRUE(spatial.open(QIODevice::ReadOnly));
    QFile held(points);
    ASSERT_TRUE(held.open(QIODevice::ReadOnly));
    const QString index = project.getIndexFilePath();
    const QByteArray before = bytesOf(index);
    const QString told
        = QStringLiteral("The project could not be saved: ") + index + QStringLiteral(": ");

    for (const bool append : { true, false }) {
        SCOPED_TRACE(append ? "appended" : "replaced");
        messages.clear();
        ASSERT_TRUE(disk.leaveFree(0));
        {
            MessageCatcher yes(QMessageBox::Yes); // replacing asks whether to remove the old
            interpolate(append, QStringLiteral("rbEntireSurvey"));
        }
        disk.makeRoom();
        EXPECT_EQ(bytesOf(index), before);
        EXPECT_EQ(messages.filter(told).size(), 1) << messages.join('\n').toStdString();
        EXPECT_TRUE(QFileInfo::exists(points)) << points.toStdString();
    }
    EXPECT_TRUE(project.closeProject()) << project.lastError().toStdString();
    qunsetenv("XDG_DATA_HOME");
}

// Interpolate Holes run again, appending to the earlier interpolation or replacing it, with an
// undo step on the stack: the import of its points lets the steps go (they name soundings by
// their place in the file it fills anew, or by the id of the file it removes), and the command
// says so in a box of its own, not at the next import.
TEST_F(GridToolCommandsTest, AnInterpolationRunAgainTellsInItsOwnBoxThatTheUndoStepsWent)
{
    ASSERT_NO_FATAL_FAILURE(createTwoHoles(m_dir.path() + QStringLiteral("/again")));
    interpolate(true, QStringLiteral("rbSelectedArea"));
    ASSERT_NE(project.getInterpolatedPointsFileId(), 0);
    for (const bool append : { true, false }) {
        SCOPED_TRACE(append ? "appended" : "replaced");
        answerShift(0.5);
        commands->OnManualHeightShiftAll();
        ASSERT_EQ(project.undoStack().count(), 1);
        messages.clear();
        {
            MessageCatcher yes(QMessageBox::Yes); // replacing asks whether to remove the old
            interpolate(append, QStringLiteral("rbEntireSurvey"));
        }
        ASSERT_NE(project.getInterpolatedPointsFileId(), 0);
        EXPECT_EQ(project.undoStack().count(), 0);
        EXPECT_EQ(messages.filter(QStringLiteral("The undo steps were let go")).size(), 1)
            << messages.join('\n').toStdString();
        // Nothing is left for the next command to tell.
        EXPECT_TRUE(project.takeNotices().isEmpty());
    }
}

// The earlier interpolation cut by an interrupted copy (inside its header, at its end, inside
// its first ping, between two pings, inside its last ping): Interpolate Holes appending to it
// stops, leaves it as it is and tells which file and from which byte, as for every cut.
TEST_F(GridToolCommandsTest, AnInterpolationCutAnywhereIsNotAppendedToAndIsTold)
{
    for (const std::string where : { "100 header bytes", "the header alone",
             "inside the first ping", "between two whole pings", "inside the last ping" }) {
        SCOPED_TRACE(where);
        ASSERT_TRUE(project.closeProject());
        QDir(folder()).removeRecursively();
        AddFilesSetup s;
        s.parentFolder = m_dir.path();
        s.projectName = QStringLiteral("Quay");
        s.gridCellSize = 1.0;
        // Two gaps in the selected area, each a ping of the interpolation, and one outside it.
        s.files = QStringList { makeSurface("g.tvlres", 0, 0, 10, 5, -4.0, [](int x, int y) {
            return (x == 1 && y == 1) || (x == 3 && y == 3) || (x == 7 && y == 2);
        }) };
        s.newProject = true;
        ASSERT_EQ(project.addFiles(s, nullptr).status, 0);
        commands->areas.selectedArea.setRectXY(1.0, 1.0, 4.0, 4.0);
        const auto interpolate = [this](const QString &area) {
            commands->setDialogHook([area](QDialog &dialog) {
                dialog.findChild<QRadioButton *>(area)->click();
                dialog.findChild<QCheckBox *>(QStringLiteral("cbAppend"))->setChecked(true);
                dialog.accept();
            });
            commands->OnInterpolation();
        };
        interpolate(QStringLiteral("rbSelectedArea"));
        const int32_t id = project.getInterpolatedPointsFileId();
        ASSERT_NE(id, 0);
        const QString points = pointFile(id);
        const auto cuts = WriterFixtures::pointFileCuts(bytesOf(points));
        const auto cut = std::find_if(
            cuts.begin(), cuts.end(), [&where](const auto &c) { return c.where == where; });
        ASSERT_NE(cut, cuts.end());
        ASSERT_TRUE(QFile::resize(points, cut->left));
        const QByteArray cutBytes = bytesOf(points);
        messages.clear();
        interpolate(QStringLiteral("rbEntireSurvey"));
        EXPECT_EQ(bytesOf(points), cutBytes);
        EXPECT_EQ(messages,
            QStringList { QStringLiteral("The point file ")
                + WriterFixtures::cutText(QDir::toNativeSeparators(points), *cut)
                + QLatin1Char('.') });
    }
}

namespace {

// A ramp of 1 m cells: column i (centre x = i + 0.5) at height -(i + 0.5), ten rows.
class ContourCommandTest : public GridToolsFixture
{
protected:
    void SetUp() override
    {
        GridToolsFixture::SetUp();
        QStandardPaths::setTestModeEnabled(true);
        QSettings().clear();
        std::vector<Tvl::Data::PingResult> list;
        for (int i = 0; i < 30; ++i) {
            std::vector<std::pair<std::pair<double, double>, double>> beams;
            for (int j = 0; j < 10; ++j)
                beams.push_back({ { i + 0.5, j + 0.5 }, -(i + 0.5) });
            list.push_back(WriterFixtures::makePing(1.7e9 + i, i + 0.5, 0.5, beams));
        }
        const QString path = sources() + QStringLiteral("/ramp.tvlres");
        ASSERT_TRUE(WriterFixtures::writeResultFile(path, list));
        createProject({ path });
        runner = std::make_unique<SpatialOperationRunner>(project, feedback);
        commands = std::make_unique<GridToolCommands>(project, *runner, nullptr);
        commands->setMessageHook(
            [this](const QString &, const QString &text) { messages << text; });
    }
    void TearDown() override { QSettings().clear(); }

    // The dialog as the user leaves it: small contours kept, this area and file.
    void answer(int area, const QString &file)
    {
        commands->setDialogHook([area, file](QDialog &dialog) {
            dialog.findChild<QCheckBox *>(QStringLiteral("cbIgnoreSmallContours"))
                ->setChecked(false);
            const char *names[] = { "rbEntireSurvey", "rbInspectionArea" };
            dialog.findChild<QRadioButton *>(QString::fromLatin1(names[area]))->setChecked(true);
            dialog.findChild<QLineEdit *>(QStringLiteral("edtFile"))->setText(file);
            dialog.accept();
        });
    }

    // The lines ogrinfo reads (the writer adds a point for each line's name).
    static int lineCount(const QString &file)
    {
        QProcess ogrinfo;
        ogrinfo.start(QStringLiteral("ogrinfo"), { QStringLiteral("-al"), file });
        EXPECT_TRUE(ogrinfo.waitForFinished(30000));
        const QString info = QString::fromUtf8(ogrinfo.readAllStandardOutput());
        return info.count(QRegularExpression(
            QStringLiteral("^\\s*LINESTRING"), QRegularExpression::MultilineOption));
    }

    QuietFeedback feedback;
    std::unique_ptr<SpatialOperationRunner> runner;
    std::unique_ptr<GridToolCommands> commands;
    QStringList messages;
};

} // namespace

TEST_F(ContourCommandTest, ExportsTheWholeGridOrTheInspectionArea)
{
    // Heights -0.5 .. -29.5: the levels -1 .. -29, as gdal_contour -i 1 finds on that raster.
    const QString whole = folder() + QStringLiteral("/whole.dxf");
    answer(0, whole);
    commands->OnExportContours();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0],
        "Contours were exported succesfully to:" + whole
            + "\nPress Open to view file in Explorer.");
    EXPECT_EQ(lineCount(whole), 29);

    // Cell centres 0.5 .. 10.5 inside: the levels -1 .. -10.
    Tvl::Math::PolyLine3D box;
    box.setRectXY(0.0, 0.0, 10.6, 10.0);
    commands->areas.inspectionArea = box;
    project.setInspectionArea(
        true, Tvl::Math::OrientedBox2D(Tvl::Math::Rect2D(0.0, 10.0, 10.6, 0.0)), nullptr);
    ASSERT_FALSE(project.inspection().insideBeams().empty());
    const QString inside = folder() + QStringLiteral("/inside.dxf");
    answer(1, inside);
    commands->OnExportContours();
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(lineCount(inside), 10);
}

TEST_F(ContourCommandTest, AFileThatCannotBeWrittenFails)
{
    answer(0, folder() + QStringLiteral("/missing/folder/c.dxf"));
    commands->OnExportContours();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(
        "The Exporting of contours failed, did you cancel or maybe the grid is too large?"))
        << messages[0].toStdString();
}

// A drawing the disk refuses, with no page and with one free: the failure names the file and
// the disk's reason, and nothing is left.
TEST_F(ContourCommandTest, ADrawingTheDiskRefusesIsNamedWithTheDisksReason)
{
    Tvl::Testing::FullDisk disk(folder() + QStringLiteral("/disk"));
    if (!disk.mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here";
    const QString out = disk.filePath(QStringLiteral("out"));
    for (const int pages : { 0, 1 }) {
        SCOPED_TRACE(pages);
        messages.clear();
        answer(0, out + QStringLiteral("/c.dxf"));
        Tvl::Testing::runWithPagesFree(disk, out, pages, [&] { commands->OnExportContours(); });
        EXPECT_EQ(messages,
            QStringList { "The Exporting of contours failed, did you cancel or maybe the grid is too large?\nCannot write "
                + out + "/c.dxf: No space left on device" });
        EXPECT_TRUE(QDir(out).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
    }
}
