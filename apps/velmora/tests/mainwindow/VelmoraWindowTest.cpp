#include "FlatSeabedSurvey.h"

#include "data/traject/Trajectory.h"
#include "decode/formats/FormatDef.h"
#include "editor/TrajectManager.h"
#include "editor/TrajectoryEditWidget.h"
#include "mainwindow/RecentFileHandling.h"
#include "mainwindow/VL_StatusBar.h"
#include "mainwindow/Velmora.h"
#include "plots/Serie.h"
#include "plots/XYPlot.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "testing/ChangedWhileReadText.h"
#include "testing/CutOnceMapped.h"
#include "testing/FullDiskSettings.h"
#include "testing/MappedSbetFile.h"
#include "testing/OpenMessageBoxes.h"
#include "testing/ShownPicture.h"
#include "testing/WidgetScreenshot.h"
#include "traject/EditorStartup.h"
#include "traject/VTideSettings.h"
#include "util/ByteReader.h"
#include "util/ByteWriter.h"
#include "util/widgets/AppStartup.h"

#include <QAction>
#include <QDir>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <optional>

using Tvl::Traject::Position;
using Tvl::Traject::Trajectory;

namespace {

// The window with its dialogs answered by the test.
class TestVelmora : public Velmora
{
public:
    QMessageBox::StandardButton saveAnswer = QMessageBox::Cancel;
    QString saveFile;
    int prompts = 0;
    QStringList criticals;
    QStringList questions;
    EditorSettings editedSettings;
    QString importFile;
    qint64 cutImportAt = -1;
    std::optional<sCreateFromRawData> creation;
    QString importAskedFor;
    std::shared_ptr<std::vector<Tvl::Decode::DelayedHeave::DelayedHeaveSample>> heave;

protected:
    QMessageBox::StandardButton askSaveChanges() override
    {
        ++prompts;
        return saveAnswer;
    }
    bool askYesNo(const QString &text) override
    {
        questions << text;
        return true;
    }
    std::shared_ptr<std::vector<Tvl::Decode::DelayedHeave::DelayedHeaveSample>>
    chooseDelayedHeave() override
    {
        return heave;
    }
    bool chooseImport(const QString &path, Tvl::MbeProc::TrajectorySettings &settings) override
    {
        importAskedFor = path;
        if (importFile.isEmpty())
            return false;
        settings.file = importFile;
        settings.limitUpdateRate = 0.0;
        // As another program would while the file is read: the progress's opening handles
        // events once before the file is opened, the read's progress then again.
        if (cutImportAt >= 0)
            QTimer::singleShot(0, [file = importFile, at = cutImportAt] {
                QTimer::singleShot(0, [file, at] { QFile::resize(file, at); });
            });
        return true;
    }
    bool chooseCreation(sCreateFromRawData &data) override
    {
        if (!creation)
            return false;
        data = *creation;
        return true;
    }
    bool editSettings(EditorSettings &settings) override
    {
        settings = editedSettings;
        return true;
    }
    QString chooseOpenFile(const QString &, const QString &, const QString &) override
    {
        return QString();
    }
    QString chooseSaveFile(const QString &, const QString &, const QString &) override
    {
        return saveFile;
    }
    void showCritical(const QString &, const QString &text) override { criticals << text; }
    void showWarning(const QString &text) override { warnings << text; }

public:
    QStringList warnings;
};

class VelmoraWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        QCoreApplication::setOrganizationName(QStringLiteral("TarvelinTest"));
        QCoreApplication::setApplicationName(QStringLiteral("Velmora"));
        QSettings::setDefaultFormat(QSettings::IniFormat);
        QSettings::setPath(
            QSettings::IniFormat, QSettings::UserScope, dir.filePath(QStringLiteral("cfg")));
        // No web-map background: the tests reach no service.
        QSettings().setValue(QStringLiteral("WMSSourceID"), 0);
    }

    QString settingsPath() const { return QSettings().fileName(); }

    // Four positions (or count) at 52 N 4 E 1 s apart, written in WGS-84, with an attitude
    // record of heave 1 m at each when asked.
    QString writeTrajectory(const QString &name, bool withMotions = false, int count = 4)
    {
        Trajectory t;
        t.coordinateState = Trajectory::StateGeographic;
        t.crs = Tvl::Math::CRSDef::wgs84();
        t.fileNames[1] = QStringLiteral("run1.db");
        for (int i = 0; i < count; ++i) {
            Position p;
            p.fileNumber = 1;
            p.flags = Position::FlagAccepted;
            p.time = 100.0 + i;
            p.x = 4.0 + i * 1e-4;
            p.y = 52.0;
            p.z = 5.0f;
            t.positions.push_back(p);
            Tvl::Traject::Motion m;
            m.time = p.time;
            m.heave = 1.0f;
            if (withMotions)
                t.motions.push_back(m);
        }
        t.sortAndMarkSections();
        const QString path = dir.filePath(name);
        EXPECT_TRUE(t.saveToFile(path));
        return path;
    }

    QTemporaryDir dir;
};

} // namespace

TEST_F(VelmoraWindowTest, TitleFollowsDocument)
{
    TestVelmora w;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Velmora Editor"));
    EXPECT_TRUE(
        Tvl::Testing::showsPicture(w.windowIcon(), QStringLiteral(":/Velmora/Resources/Velmora.ico")));
    w.newDocument();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Untitled[*] - Velmora"));
    EXPECT_FALSE(w.isWindowModified());
}

TEST_F(VelmoraWindowTest, StartUpFileOpensTrajectoryAndEditsSurviveSave)
{
    const QString path = writeTrajectory(QStringLiteral("run1.TVLTRJ"));
    Tvl::Traject::EditorStartup startup;
    startup.surveyConfig = dir.filePath(QStringLiteral("survey.tvlcfg"));
    startup.trajectoryFile = path;
    const QString startupPath = dir.filePath(QStringLiteral("startup.ini"));
    ASSERT_TRUE(startup.writeTo(startupPath));

    TestVelmora w;
    w.manager().setCrs(Tvl::Math::CRSDef(32631));
    w.startUp(startupPath);
    ASSERT_EQ(w.manager().fileName(), path);
    ASSERT_EQ(w.manager().trajectory().positions.size(), 4u);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("run1.TVLTRJ[*] - Velmora"));
    EXPECT_EQ(w.settings().surveyConfigFile, startup.surveyConfig);
    EXPECT_EQ(w.recentFiles().files().value(0), path);

    QAction *undo = w.action(QStringLiteral("actionUndo"));
    EXPECT_FALSE(undo->isEnabled());
    sSelectionSet reject;
    reject.mode = sSelectionSet::Reject;
    reject.ranges = { { 1, 2 } };
    w.manager().applyManualEdit(TrajectManager::PlanPlot, reject);
    EXPECT_TRUE(undo->isEnabled());
    EXPECT_EQ(undo->text(), QStringLiteral("Undo - Manual Edit"));
    EXPECT_TRUE(w.isWindowModified());

    const std::vector<Position> grid = w.manager().trajectory().positions;
    ASSERT_TRUE(w.save());
    EXPECT_FALSE(w.isWindowModified());

    TestVelmora again;
    again.manager().setCrs(Tvl::Math::CRSDef(32631));
    ASSERT_TRUE(again.openFile(path));
    const auto &back = again.manager().trajectory().positions;
    ASSERT_EQ(back.size(), grid.size());
    for (size_t i = 0; i < back.size(); ++i) {
        EXPECT_EQ(back[i].rejectCode, grid[i].rejectCode) << i;
        EXPECT_EQ(back[i].flags & Position::FlagAccepted, grid[i].flags & Position::FlagAccepted)
            << i;
        EXPECT_NEAR(back[i].x, grid[i].x, 1e-6) << i;
        EXPECT_NEAR(back[i].y, grid[i].y, 1e-6) << i;
    }
    EXPECT_EQ(back[1].rejectCode, 1);
    EXPECT_EQ(back[0].rejectCode, 0);
}

TEST_F(VelmoraWindowTest, RejectPolygonOnThePlanPlotRejectsThePointsInsideAndSurvivesSave)
{
    const QString path = writeTrajectory(QStringLiteral("run1.TVLTRJ"));
    TestVelmora w;
    w.manager().setCrs(Tvl::Math::CRSDef(32631));
    w.show();
    ASSERT_TRUE(w.openFile(path));
    XYPlot *plan = w.editWidget()->planPlot();
    ASSERT_FALSE(plan->normalSeries().isEmpty());
    EXPECT_EQ(plan->normalSeries()[0]->pointCount(), 4);

    w.action(QStringLiteral("actionCursorReject"))->trigger();
    EXPECT_EQ(plan->cursorMode(), Tvl::PEP::ProfileEditPlot::CursorReject);
    // A box around the second and third position, in the plot's grid coordinates.
    const auto &grid = w.manager().trajectory().positions;
    Tvl::Math::PolyLine3D box;
    const double x0 = (grid[0].x + grid[1].x) / 2;
    const double x1 = (grid[2].x + grid[3].x) / 2;
    for (const auto &[x, y] : { std::pair { x0, grid[1].y - 10 }, { x1, grid[1].y - 10 },
             { x1, grid[1].y + 10 }, { x0, grid[1].y + 10 } })
        box.addPoint(Tvl::Math::Point3D(x, y, 0));
    emit plan->OnSelected(box, Tvl::View::SelectionTool::ePolygon);

    QAction *undo = w.action(QStringLiteral("actionUndo"));
    EXPECT_TRUE(undo->isEnabled());
    EXPECT_EQ(undo->text(), QStringLiteral("Undo - Manual Edit"));
    std::vector<qint16> codes;
    for (const Position &p : w.manager().trajectory().positions)
        codes.push_back(p.rejectCode);
    EXPECT_EQ(codes, (std::vector<qint16> { 0, 1, 1, 0 }));
    // The plots were rebuilt: the rejected positions are drawn as rejected.
    ASSERT_FALSE(plan->rejectedSeries().isEmpty());
    EXPECT_EQ(plan->rejectedSeries()[0]->pointCount(), 2);
    w.resize(1400, 800);
    EXPECT_FALSE(Tvl::Testing::screenshot(w, QStringLiteral("velmora_window")).isNull());

    ASSERT_TRUE(w.save());
    TestVelmora again;
    again.manager().setCrs(Tvl::Math::CRSDef(32631));
    ASSERT_TRUE(again.openFile(path));
    std::vector<qint16> reread;
    for (const Position &p : again.manager().trajectory().positions)
        reread.push_back(p.rejectCode);
    EXPECT_EQ(reread, codes);
    EXPECT_NEAR(again.manager().trajectory().positions[2].x, grid[2].x, 1e-6);
}

TEST_F(VelmoraWindowTest, CancelAtClosePromptKeepsWindowAndWritesNothing)
{
    const QString path = writeTrajectory(QStringLiteral("run1.tvltrj"));
    auto w = std::make_unique<TestVelmora>();
    w->manager().setCrs(Tvl::Math::CRSDef(32631));
    w->show();
    ASSERT_TRUE(w->openFile(path));
    w->manager().markModified(4);
    w->saveAnswer = QMessageBox::Cancel;
    EXPECT_FALSE(w->close());
    EXPECT_EQ(w->prompts, 1);
    EXPECT_TRUE(w->isVisible());
    {
        QSettings s;
        EXPECT_FALSE(s.contains(QStringLiteral("Layout/geometry")));
        EXPECT_TRUE(s.childGroups().indexOf(QStringLiteral("Layout")) < 0);
        EXPECT_FALSE(s.contains(QStringLiteral("LastFolder")));
    }
    w->saveAnswer = QMessageBox::Discard;
    EXPECT_TRUE(w->close());
    QSettings s;
    EXPECT_TRUE(
        s.childGroups().contains(QStringLiteral("Layout")) || s.contains(QStringLiteral("Layout")));
    EXPECT_TRUE(s.contains(QStringLiteral("LastFolder")));
}

TEST_F(VelmoraWindowTest, FailedOpenReportsAndLeavesEmptyDocument)
{
    TestVelmora w;
    const QString missing = dir.filePath(QStringLiteral("none.tvltrj"));
    EXPECT_FALSE(w.openFile(missing));
    ASSERT_EQ(w.criticals.size(), 1);
    EXPECT_TRUE(w.criticals[0].startsWith(QStringLiteral("Unable to read trajectory file ")));
    EXPECT_TRUE(w.manager().trajectory().positions.empty());
}

TEST_F(VelmoraWindowTest, SaveWithoutNameAsksAndCancelKeepsModified)
{
    TestVelmora w;
    w.manager().markModified(4);
    w.saveFile.clear();
    EXPECT_FALSE(w.save());
    EXPECT_TRUE(w.manager().isModified());
    EXPECT_TRUE(w.criticals.isEmpty());
}

TEST(RecentFileHandlingTest, MenuTextsOrderAndLimit)
{
    QTemporaryDir dir;
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(
        QSettings::IniFormat, QSettings::UserScope, dir.filePath(QStringLiteral("cfg")));
    QMenu file;
    QAction *before = file.addAction(QStringLiteral("Save As.."));
    {
        RecentFileHandling recent;
        recent.setUp(&file, before);
        EXPECT_FALSE(recent.menu()->isEnabled());
        recent.addFile(QStringLiteral("/data/run1.tvltrj"));
        EXPECT_TRUE(recent.menu()->isEnabled());
        EXPECT_EQ(recent.menu()->actions().first()->text(), QStringLiteral("&1 run1.tvltrj"));
        for (int i = 0; i < 20; ++i)
            recent.addFile(QStringLiteral("/data/f%1.tvltrj").arg(i));
        EXPECT_EQ(recent.files().size(), 20);
        EXPECT_FALSE(recent.files().contains(QStringLiteral("/data/run1.tvltrj")));
        recent.addFile(QStringLiteral("/data/f3.tvltrj"));
        EXPECT_EQ(recent.files().first(), QStringLiteral("/data/f3.tvltrj"));
        EXPECT_EQ(recent.files().size(), 20);
    }
    {
        QSettings s;
        EXPECT_EQ(s.value(QStringLiteral("RecentFiles/RecentFileCount")).toInt(), 20);
        // A hand-edited count far beyond the list must not run away.
        s.setValue(QStringLiteral("RecentFiles/RecentFileCount"), 2000000000);
    }
    QMenu other;
    RecentFileHandling again;
    again.setUp(&other, nullptr);
    // None of the stored files exists.
    EXPECT_TRUE(again.files().isEmpty());
    EXPECT_FALSE(again.menu()->isEnabled());
}

TEST(VL_StatusBarTest, RecordAndCoordinateTexts)
{
    Position p;
    p.time = 3600.0 + 2.5;
    p.quality = 4;
    p.dz = 0.25f;
    p.x = 1.0;
    p.y = 2.0;
    p.z = 3.0f;
    EXPECT_EQ(VL_StatusBar::recordText(&p, QStringLiteral("run1.db-1")),
        QStringLiteral("01:00:02.500, Status:Unknown, QI:4, Z Shift:0.250 run1.db-1"));
    EXPECT_EQ(VL_StatusBar::coordinateText(&p, QPointF(), false),
        QStringLiteral("X:1.000, Y:2.000, Z:3.250"));

    // Accepted wins over rejection flags; error estimates and plan shift.
    p.flags = Position::FlagAccepted | 0x40;
    p.rejectCode = 2;
    p.dz = 0.0f;
    p.dx = 0.5;
    p.sigmaX = 3.0f;
    p.sigmaY = 4.0f;
    p.sigmaZ = 0.125f;
    EXPECT_EQ(VL_StatusBar::recordText(&p, QStringLiteral("s")),
        QStringLiteral("01:00:02.500, Status:Accepted, QI:4, XY Error:5.000, Z Error:0.125, XY "
                       "Shift:0.50,0.00 s"));
    p.flags = 0;
    EXPECT_TRUE(
        VL_StatusBar::recordText(&p, QString()).contains(QStringLiteral("Status:Rejected")));

    EXPECT_EQ(VL_StatusBar::recordText(nullptr, QString()), QStringLiteral("<not selected>"));
    EXPECT_EQ(VL_StatusBar::coordinateText(nullptr, QPointF(1.5, 2.0), true),
        QStringLiteral("X:1.500, Z:2.000"));
    EXPECT_EQ(
        VL_StatusBar::coordinateText(nullptr, QPointF(DBL_MAX, 2.0), true), QStringLiteral(" "));
}

TEST_F(VelmoraWindowTest, ModeActionsStoreTheirValues)
{
    TestVelmora w;
    EXPECT_TRUE(w.action(QStringLiteral("actionCursorPan"))->isChecked());
    EXPECT_TRUE(w.action(QStringLiteral("actionSelectionPolygon"))->isChecked());
    const std::pair<const char *, int> cursor[]
        = { { "actionCursorReject", 2 }, { "actionCursorWaterline", 5 },
              { "actionCursorInterpolate", 3 }, { "actionCursorAccept", 1 } };
    for (const auto &[name, value] : cursor) {
        w.action(QString::fromLatin1(name))->trigger();
        EXPECT_EQ(w.settings().cursorMode, value) << name;
    }
    w.action(QStringLiteral("actionSelectionRectangle"))->trigger();
    EXPECT_EQ(w.settings().selectionMode, 3);
    EXPECT_FALSE(w.action(QStringLiteral("actionSelectionPolygon"))->isChecked());
}

namespace {

class VTideVelmora : public TestVelmora
{
public:
    int asked = 0;

protected:
    bool editVTideSettings(Tvl::Traject::VTideSettings &settings) override
    {
        ++asked;
        EXPECT_EQ(settings.acceptedQualities, (std::set<int> { 4 }));
        settings.acceptedQualities = { 4, 5 };
        settings.filterLength = 0.0;
        return true;
    }
};

} // namespace

TEST_F(VelmoraWindowTest, CalculateVirtualTideTakesDialogSettings)
{
    const QString path = writeTrajectory(QStringLiteral("run1.tvltrj"));
    VTideVelmora w;
    w.manager().setCrs(Tvl::Math::CRSDef(32631));
    ASSERT_TRUE(w.openFile(path));
    w.action(QStringLiteral("actionCalculateWaterlevel"))->trigger();
    EXPECT_EQ(w.asked, 1);
    EXPECT_EQ(w.settings().vtideAcceptedQuality, (std::set<int32_t> { 4, 5 }));
    EXPECT_EQ(w.settings().vtideFilterPeriod, 0.0);
    // No position has an accepted quality: nothing is stored, but the run counts as done.
    EXPECT_EQ(w.manager().trajectory().positions[0].flags & 0x20000u, 0u);
}

TEST_F(VelmoraWindowTest, ReferenceSystemComesFromSurveyConfiguration)
{
    const QString config = dir.filePath(QStringLiteral("survey.tvlcfg"));
    {
        Tvl::SurveyConfig::SurveyConfiguration c;
        c.geodeticSettings = Tvl::SurveyConfig::GeodeticSettings(Tvl::Math::CRSDef(32631));
        ASSERT_TRUE(c.saveToFile(config));
        QSettings s;
        s.setValue(QStringLiteral("SurveyConfigFile"), config);
    }
    {
        TestVelmora w;
        EXPECT_EQ(w.manager().crs(), Tvl::Math::CRSDef(32631));
    }
    QSettings().setValue(
        QStringLiteral("SurveyConfigFile"), dir.filePath(QStringLiteral("none.tvlcfg")));
    TestVelmora w;
    EXPECT_EQ(w.manager().crs().kind, Tvl::Math::CRSDef::KindNone);
}

namespace {

class OffsetVelmora : public TestVelmora
{
protected:
    bool askTimeOffset(double &seconds) override
    {
        seconds = -5415.0;
        return true;
    }
};

} // namespace

TEST_F(VelmoraWindowTest, TimeOffsetShiftsEveryTime)
{
    const QString path = writeTrajectory(QStringLiteral("run1.tvltrj"));
    OffsetVelmora w;
    w.manager().setCrs(Tvl::Math::CRSDef(32631));
    ASSERT_TRUE(w.openFile(path));
    w.action(QStringLiteral("actionAddTimeOffset"))->trigger();
    EXPECT_DOUBLE_EQ(w.manager().trajectory().positions[0].time, 100.0 - 5415.0);
    EXPECT_DOUBLE_EQ(w.manager().trajectory().positions[3].time, 103.0 - 5415.0);
    EXPECT_TRUE(w.isWindowModified());
    EXPECT_FALSE(w.manager().canUndo());
}

TEST_F(VelmoraWindowTest, UndoAfterATimeOffsetKeepsEveryPositionAtItsShiftedTime)
{
    const QString path = writeTrajectory(QStringLiteral("run1.tvltrj"));
    OffsetVelmora w;
    w.manager().setCrs(Tvl::Math::CRSDef(32631));
    ASSERT_TRUE(w.openFile(path));
    sSelectionSet reject;
    reject.mode = sSelectionSet::Reject;
    reject.ranges = { { 1, 2 } };
    w.manager().applyManualEdit(TrajectManager::HeightPlot, reject);
    w.action(QStringLiteral("actionAddTimeOffset"))->trigger();
    w.action(QStringLiteral("actionUndo"))->trigger();
    ASSERT_TRUE(w.save());

    Trajectory back;
    ASSERT_TRUE(back.loadFromFile(path));
    ASSERT_EQ(back.positions.size(), 4u);
    for (size_t i = 0; i < back.positions.size(); ++i) {
        EXPECT_EQ(back.positions[i].time, 100.0 + double(i) - 5415.0) << i;
        EXPECT_EQ(back.positions[i].rejectCode, 0) << i;
    }
}

namespace {

class DetectVelmora : public TestVelmora
{
public:
    QStringList informations;
    std::set<int> qualities { 4 };

protected:
    bool editAnomalyDetection(Tvl::Traject::AnomalyDetection &settings) override
    {
        settings.acceptedQualities = qualities;
        // The fixture's positions are accepted already.
        settings.includeAccepted = true;
        return true;
    }
    void showInformation(const QString &text) override { informations << text; }
};

} // namespace

TEST_F(VelmoraWindowTest, DetectAnomaliesReportsWhatItFound)
{
    const QString path = writeTrajectory(QStringLiteral("run1.tvltrj"));
    DetectVelmora w;
    w.manager().setCrs(Tvl::Math::CRSDef(32631));
    ASSERT_TRUE(w.openFile(path));
    // The positions' quality indicator is 0: one run of four.
    w.action(QStringLiteral("actionDetectAnomalies"))->trigger();
    ASSERT_EQ(w.informations.size(), 1);
    EXPECT_EQ(w.informations.at(0),
        QStringLiteral("There were 1 anomalies detected.\nCheck the Anomaly List for more details."));
    EXPECT_TRUE(w.manager().isModified());

    w.qualities = { 0 };
    w.action(QStringLiteral("actionDetectAnomalies"))->trigger();
    EXPECT_EQ(w.informations.value(1), QStringLiteral("There were no anomalies detected."));
    EXPECT_TRUE(w.manager().anomalies().empty());
}

namespace {

class GpxVelmora : public DetectVelmora
{
public:
    QString target;

protected:
    QString chooseSaveFile(const QString &title, const QString &, const QString &filter) override
    {
        EXPECT_EQ(title, QStringLiteral("Select a GPX filename to save trajectory to"));
        EXPECT_EQ(filter, QStringLiteral("GPX File (*.gpx)"));
        return target;
    }
};

} // namespace

TEST_F(VelmoraWindowTest, GpxExportWritesTheTrackAndReportsIt)
{
    const QString path = writeTrajectory(QStringLiteral("run1.tvltrj"));
    GpxVelmora w;
    w.manager().setCrs(Tvl::Math::CRSDef(32631));
    ASSERT_TRUE(w.openFile(path));
    // A reference system chosen after loading must not move the exported positions.
    w.manager().setCrs(Tvl::Math::CRSDef(32632));
    w.target = dir.filePath(QStringLiteral("out.gpx"));
    w.action(QStringLiteral("actionExportGPX"))->trigger();
    EXPECT_EQ(w.informations.value(0), QStringLiteral("Exported trajectory to file:") + w.target);
    QFile file(w.target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("lat=\"52"));

    w.target = dir.filePath(QStringLiteral("missing/out.gpx"));
    w.action(QStringLiteral("actionExportGPX"))->trigger();
    EXPECT_EQ(w.criticals.value(0), QStringLiteral("Export failed, file could not be written."));
}

namespace {

class AsciiVelmora : public DetectVelmora
{
public:
    QString target;

protected:
    bool chooseAsciiExport(Tvl::Decode::Fmt::FormatDef &format, QString &path) override
    {
        format = Tvl::Decode::Fmt::FormatDef();
        format.Separator = QStringLiteral(" ");
        format.fields.append(Tvl::Decode::Fmt::FieldDef(16, QStringLiteral("%.0f")));
        path = target;
        return true;
    }
};

} // namespace

TEST_F(VelmoraWindowTest, AsciiExportWritesTheChosenFormat)
{
    const QString path = writeTrajectory(QStringLiteral("run1.tvltrj"));
    AsciiVelmora w;
    w.manager().setCrs(Tvl::Math::CRSDef(32631));
    ASSERT_TRUE(w.openFile(path));
    w.target = dir.filePath(QStringLiteral("out.txt"));
    w.action(QStringLiteral("actionExportASCII"))->trigger();
    EXPECT_EQ(w.informations.value(0), QStringLiteral("Exported trajectory to file:") + w.target);
    QFile file(w.target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Four positions give four line times; each line holds the quality indicator 0.
    EXPECT_EQ(file.readAll(), QByteArray("0\r\n0\r\n0\r\n0\r\n"));
}

TEST_F(VelmoraWindowTest, SettingsAskToRecreateSectionsOnlyWhenALimitChanged)
{
    const QString path = writeTrajectory(QStringLiteral("run1.tvltrj"));
    TestVelmora w;
    w.manager().setCrs(Tvl::Math::CRSDef(32631));
    ASSERT_TRUE(w.openFile(path));
    ASSERT_EQ(w.manager().sections().size(), 1u);

    w.editedSettings = w.settings();
    w.editedSettings.mapServiceId = 0;
    w.action(QStringLiteral("actionSettings"))->trigger();
    EXPECT_TRUE(w.questions.isEmpty());

    w.editedSettings.maxVertexCount = 2;
    w.action(QStringLiteral("actionSettings"))->trigger();
    ASSERT_EQ(w.questions.size(), 1);
    EXPECT_EQ(w.questions[0],
        "The creation settings were modified, do you want to re-create the sections?");
    EXPECT_EQ(w.settings().maxVertexCount, 2u);
    EXPECT_EQ(w.manager().sections().size(), 2u);
}

TEST_F(VelmoraWindowTest, DelayedHeaveCorrectsTheAttitudeRecordsAndReportsTheRest)
{
    const QString path = writeTrajectory(QStringLiteral("heave.tvltrj"), true);
    TestVelmora w;
    w.manager().setCrs(Tvl::Math::CRSDef(32631));
    ASSERT_TRUE(w.openFile(path));

    // Heave samples from 99.5 s every second to 102.5 s: the attitude records at 100, 101 and
    // 102 lie between two of them and get +0.2; the one at 103 lies after the last.
    w.heave = std::make_shared<std::vector<Tvl::Decode::DelayedHeave::DelayedHeaveSample>>();
    for (int i = 0; i <= 3; ++i)
        w.heave->push_back({ 99.5 + i, 0.1, 0.3 });
    w.action(QStringLiteral("actionApplyDelayedHeaveCorrection"))->trigger();
    const auto &motions = w.manager().trajectory().motions;
    EXPECT_NEAR(motions[0].heave, 1.2, 1e-6);
    EXPECT_NEAR(motions[2].heave, 1.2, 1e-6);
    EXPECT_NEAR(motions[3].heave, 1.0, 1e-6);
    EXPECT_TRUE(w.isWindowModified());
    EXPECT_EQ(w.criticals,
        QStringList { "From the 4 positions there are 1 that could not be processed." });

    // Cancelled: nothing happens.
    w.heave.reset();
    w.action(QStringLiteral("actionApplyDelayedHeaveCorrection"))->trigger();
    EXPECT_NEAR(motions[0].heave, 1.2, 1e-6);
}

TEST_F(VelmoraWindowTest, ImportReadsAnotherFileAsAnUntitledModifiedDocument)
{
    const QString path = writeTrajectory(QStringLiteral("other.tvltrj"));
    TestVelmora w;
    w.manager().setCrs(Tvl::Math::CRSDef(32631));
    w.importFile = path;
    w.action(QStringLiteral("actionImport"))->trigger();
    EXPECT_EQ(w.manager().trajectory().positions.size(), 4u);
    EXPECT_TRUE(w.manager().fileName().isEmpty());
    EXPECT_TRUE(w.isWindowModified());
    EXPECT_TRUE(w.criticals.isEmpty());

    w.saveAnswer = QMessageBox::Discard;
    w.importFile = dir.filePath(QStringLiteral("missing.sbet"));
    w.action(QStringLiteral("actionImport"))->trigger();
    ASSERT_EQ(w.criticals.size(), 1);
    EXPECT_EQ(w.criticals[0],
        "Cannot import file " + QDir::toNativeSeparators(w.importFile));
    EXPECT_TRUE(w.manager().trajectory().positions.empty());
}

// Another program cuts a mapped SBET file inside a page while it is imported: nothing of it is
// taken as the trajectory, and the user is told the file and the first record not read.
TEST_F(VelmoraWindowTest, ATrajectoryCutWhileImportedIsNamedAndNotTaken)
{
    const qint64 recordSize = Tvl::Testing::sbetRecordSize;
    const QString sbet = dir.filePath(QStringLiteral("nav.out"));
    ASSERT_TRUE(Tvl::Testing::writeMappedSbet(sbet));
    const qint64 cut = recordSize * 20000 + 50;
    ASSERT_NE(0, cut % 4096);
    TestVelmora w;
    w.manager().setCrs(Tvl::Math::CRSDef(32631));
    w.importFile = sbet;
    w.cutImportAt = cut;
    w.action(QStringLiteral("actionImport"))->trigger();
    ASSERT_EQ(QFileInfo(sbet).size(), cut);
    ASSERT_EQ(w.criticals.size(), 1);
    EXPECT_EQ(w.criticals[0],
        "Cannot import file " + QDir::toNativeSeparators(sbet) + ": "
            + Tvl::Testing::changedWhileReadText(
                sbet, QStringLiteral("records"), 20000 * recordSize));
    EXPECT_TRUE(w.manager().trajectory().positions.empty());
    EXPECT_FALSE(w.isWindowModified());
}

TEST_F(VelmoraWindowTest, StartUpFileOfAnotherFormatOpensTheImportPresetToIt)
{
    const QString other = dir.filePath(QStringLiteral("nav.out"));
    QFile file(other);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    Tvl::Traject::EditorStartup startup;
    startup.surveyConfig = dir.filePath(QStringLiteral("survey.tvlcfg"));
    startup.trajectoryFile = other;
    const QString startupPath = dir.filePath(QStringLiteral("startup.ini"));
    ASSERT_TRUE(startup.writeTo(startupPath));
    TestVelmora w;
    w.startUp(startupPath);
    EXPECT_EQ(w.importAskedFor, other);
}

TEST_F(VelmoraWindowTest, CreateFromRawDataComputesTheTrajectoryOfTheChosenFiles)
{
    const QString config = dir.filePath(QStringLiteral("survey.xml"));
    ASSERT_TRUE(FlatSeabedSurvey::writeConfiguration(config));
    const QString raw = dir.filePath(QStringLiteral("line1.tvlraw"));
    ASSERT_TRUE(FlatSeabedSurvey::writeRawFile(raw, 20, 11, 40.0, 20.0));
    TestVelmora w;
    sCreateFromRawData chosen;
    chosen.files = QStringList { raw };
    chosen.surveyConfigFile = dir.filePath(QStringLiteral("missing.xml"));
    w.creation = chosen;
    w.action(QStringLiteral("actionCreateFromRaw"))->trigger();
    EXPECT_EQ(w.criticals, QStringList { "Unable to load Survey Configuration." });

    w.criticals.clear();
    w.creation->surveyConfigFile = config;
    w.creation->vehicleId = 1;
    w.action(QStringLiteral("actionCreateFromRaw"))->trigger();
    EXPECT_TRUE(w.criticals.isEmpty()) << w.criticals.join('|').toStdString();
    EXPECT_GT(w.manager().trajectory().positions.size(), 30u);
    EXPECT_FALSE(w.manager().trajectory().motions.empty());
    EXPECT_EQ(w.manager().sections().size(), 1u);
    EXPECT_TRUE(w.isWindowModified());
    EXPECT_EQ(w.settings().surveyConfigFile, config);
    EXPECT_EQ(w.settings().lastRawFolder, dir.path());
    // In the configuration's own grid: 52 N 3.5 E in UTM 31N (GeoConvert 534325.167).
    EXPECT_NEAR(w.manager().trajectory().positions.front().x, 534325.167, 0.002);

    w.criticals.clear();
    w.saveAnswer = QMessageBox::Discard;
    w.creation->files.clear();
    w.action(QStringLiteral("actionCreateFromRaw"))->trigger();
    EXPECT_EQ(w.criticals, QStringList { "An Error occurred:No Input Files" });
}

TEST_F(VelmoraWindowTest, HelpWithoutItsManualSaysWhereItShouldBe)
{
    TestVelmora w;
    w.action(QStringLiteral("actionHelp"))->trigger();
    ASSERT_EQ(w.criticals.size(), 1);
    EXPECT_EQ(w.criticals[0],
        QCoreApplication::applicationDirPath()
            + "/VelmoraHelp.pdf not Found. The PDF file should be part of the installation.");
    EXPECT_TRUE(w.action(QStringLiteral("actionAbout"))->isEnabled());
}

namespace {

// Where position record i begins: after the header and the file-name block.
int positionOffset(const QByteArray &file, int i)
{
    const int nameBlock = int(Tvl::Util::ByteReader(file.constData() + 1280, 4).u32());
    return 1280 + nameBlock + 101 * i;
}

QByteArray withLength(QByteArray file, int record, quint32 length)
{
    Tvl::Util::ByteWriter w(file);
    w.seek(positionOffset(file, record));
    w.u32(length);
    return file;
}

} // namespace

TEST_F(VelmoraWindowTest, ADamagedTrajectoryFileIsNamedAndNotReplacedBySave)
{
    const QString path = writeTrajectory(QStringLiteral("damaged.tvltrj"), false, 60);
    QByteArray whole;
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        whole = f.readAll();
    }
    QByteArray cut = whole;
    cut.chop(50);
    struct Case
    {
        const char *name;
        QByteArray bytes;
        int read;
    };
    const Case cases[] = {
        { "length 0", withLength(whole, 10, 0), 10 },
        { "length 5000", withLength(whole, 10, 5000), 11 },
        { "cut inside a record", cut, 59 },
    };
    for (const Case &c : cases) {
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            ASSERT_EQ(f.write(c.bytes), c.bytes.size());
        }
        TestVelmora w;
        w.manager().setCrs(Tvl::Math::CRSDef(32631));
        ASSERT_TRUE(w.openFile(path)) << c.name;
        EXPECT_EQ(w.manager().trajectory().positions.size(), size_t(c.read)) << c.name;
        ASSERT_EQ(w.warnings.size(), 1) << c.name;
        EXPECT_TRUE(w.warnings[0].startsWith(QStringLiteral("The trajectory file ")
                        + QDir::toNativeSeparators(path) + QStringLiteral(" is damaged: ")
                        + QString::number(c.read)
                        + QStringLiteral(" of 60 positions and 0 of 0 attitude records")))
            << c.name << ": " << w.warnings[0].toStdString();
        EXPECT_TRUE(w.criticals.isEmpty()) << c.name;

        // Save asks for a name; cancelled, the file stays as it was.
        w.saveFile.clear();
        EXPECT_FALSE(w.save()) << c.name;
        EXPECT_TRUE(w.criticals.isEmpty()) << c.name;
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), c.bytes) << c.name;
        f.close();

        // Chosen by the user, it is replaced by what was read.
        w.saveFile = path;
        ASSERT_TRUE(w.save()) << c.name;
        Trajectory back;
        ASSERT_TRUE(back.loadFromFile(path));
        EXPECT_EQ(back.positions.size(), size_t(c.read)) << c.name;
    }
}

TEST_F(VelmoraWindowTest, AWholeTrajectoryFileOpensWithoutWarningAndSavesInPlace)
{
    const QString path = writeTrajectory(QStringLiteral("whole.tvltrj"), false, 60);
    TestVelmora w;
    w.manager().setCrs(Tvl::Math::CRSDef(32631));
    ASSERT_TRUE(w.openFile(path));
    EXPECT_TRUE(w.warnings.isEmpty());
    w.saveFile.clear(); // Save does not ask
    ASSERT_TRUE(w.save());
    Trajectory back;
    ASSERT_TRUE(back.loadFromFile(path));
    EXPECT_EQ(back.positions.size(), 60u);
}

// The settings written as the window closes on a full disk: the old file stays and the close
// says so, naming the file, or the new file is whole.
TEST_F(VelmoraWindowTest, SettingsThatCannotBeSavedAtTheCloseKeepTheOldFileAndAreTold)
{
    Tvl::Testing::FullDiskSettings settings;
    if (!settings.mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here";
    QSettings().setValue(QStringLiteral("WMSSourceID"), 0);
    QStringList told;
    Tvl::Testing::expectSessionsOnFullDiskKeepOldAndTell(
        settings,
        [&told] {
            auto window = std::make_shared<TestVelmora>();
            return [window, &told] {
                EXPECT_TRUE(window->close());
                told << window->criticals;
            };
        },
        told);
}

// A raw file past the size from which it is mapped, which another program cuts where a packet
// starts while the trajectory is made from it: the trajectory is made of the records before
// the cut, and the window names the file and the byte from which it was not read.
TEST_F(VelmoraWindowTest, ARawFileCutWhileTheTrajectoryIsMadeIsNamed)
{
    const QString config = dir.filePath(QStringLiteral("survey.xml"));
    ASSERT_TRUE(FlatSeabedSurvey::writeConfiguration(config));
    const QString raw = dir.filePath(QStringLiteral("line1.tvlraw"));
    ASSERT_TRUE(FlatSeabedSurvey::writeRawFile(raw, 20, 11, 40.0, 20.0));
    const qint64 cut
        = FlatSeabedSurvey::padPastTheMappingSize(raw, dir.filePath(QStringLiteral("pad.tvlraw")));
    ASSERT_GT(cut, 0);
    TestVelmora w;
    sCreateFromRawData chosen;
    chosen.files = QStringList { raw };
    chosen.surveyConfigFile = config;
    chosen.vehicleId = 1;
    w.creation = chosen;
    Tvl::Testing::CutOnceMapped cutting(raw, cut);
    qApp->installEventFilter(&cutting);
    w.action(QStringLiteral("actionCreateFromRaw"))->trigger();
    qApp->removeEventFilter(&cutting);
    ASSERT_TRUE(cutting.cut);

    EXPECT_TRUE(w.criticals.isEmpty()) << w.criticals.join('|').toStdString();
    EXPECT_GT(w.manager().trajectory().positions.size(), 30u);
    EXPECT_EQ(w.warnings,
        QStringList { "Files that changed while they were read, used only up to the change:\n"
            + Tvl::Testing::changedWhileReadText(raw, QStringLiteral("records"), cut) });
}

// Velmora's own settings file with a broken line, as the program starts: copied aside, told by
// Velmora where it went, and the close writes what was read and the window's in its place,
// never over the copy. Last in the file: the start-up fits later windows to the screen.
TEST(VelmoraStartup, AnUnreadableSettingsFileIsKeptAsideAndTold)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QByteArray oldHome = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(home.path()));
    const QString ini = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/Tarvelin/Velmora.ini");
    const QByteArray damaged = "[General]\nWMSSourceID=0\nKept=yes\nnot a setting\n";
    ASSERT_TRUE(QDir().mkpath(QFileInfo(ini).absolutePath()));
    {
        QFile file(ini);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(damaged), damaged.size());
    }
    EXPECT_TRUE(Tvl::AppUtil::initApplication(QStringLiteral("Velmora"), true, false));
    EXPECT_EQ(QSettings().fileName(), ini);
    const QStringList told = Tvl::Testing::takeOpenMessageBoxes();
    const QStringList aside = QFileInfo(ini).dir().entryList(
        { QStringLiteral("Velmora.ini.unreadable-*") }, QDir::Files);
    ASSERT_EQ(aside.size(), 1);
    const QString asidePath = QFileInfo(ini).dir().filePath(aside.front());
    ASSERT_EQ(told.size(), 1);
    EXPECT_EQ(told.front().toStdString(),
        (QStringLiteral("Velmora: Velmora could not read all of its settings in ") + ini
            + QStringLiteral(": line 4: not a setting. It is kept as ") + asidePath
            + QStringLiteral("; a new ") + ini + QStringLiteral(" holds what is added from now on."))
            .toStdString());
    {
        TestVelmora w;
        w.show();
        EXPECT_TRUE(w.close());
        EXPECT_TRUE(w.criticals.isEmpty()) << w.criticals.join('|').toStdString();
    }
    QFile copy(asidePath);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), damaged);
    QSettings settings;
    EXPECT_EQ(settings.value(QStringLiteral("Kept")).toString(), QStringLiteral("yes"));
    EXPECT_TRUE(settings.childGroups().contains(QStringLiteral("Layout"))
        || settings.contains(QStringLiteral("Layout")));
    qputenv("HOME", oldHome);
}
