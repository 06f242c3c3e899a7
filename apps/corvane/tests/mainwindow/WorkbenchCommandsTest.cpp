#include "../calibration/ProjectFixture.h"
#include "ModalCloser.h"

#include "dialogs/DiaProfile.h"
#include "mainwindow/LoadMessage.h"
#include "mainwindow/MainWindow.h"
#include "project/PointExport.h"
#include "testing/FullDisk.h"
#include "util/IProgress.h"
#include "workbench/ChartView.h"

#include "view/QCustomPlotMarker.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <qcustomplot.h>

namespace {

using CorvaneTest::ModalCloser;

TEST(LoadMessageTest, AtMostOneMessageInTheOrderOfTheBits)
{
    const QDateTime when(QDate(2026, 3, 4), QTime(5, 6, 7));
    const auto message = [&](uint32_t result) {
        return LoadMessage::forResult(result, QStringLiteral("/p/a.prj"), false, QStringLiteral("/p/line1.tvlraw"), when);
    };
    EXPECT_EQ(message(0).icon, QMessageBox::NoIcon);
    EXPECT_EQ(message(32).icon, QMessageBox::Information);
    EXPECT_EQ(message(32).text,
        QStringLiteral("The project was already calibrated on 04-03-2026 05:06:07. The previous results have been loaded."));
    EXPECT_EQ(message(8 | 32).icon, QMessageBox::Warning);
    EXPECT_EQ(message(8 | 32).text,
        QStringLiteral("Not all the input files have the same setup. The setup from file '/p/line1.tvlraw' will be used"));
    EXPECT_EQ(message(16 | 8).text,
        QStringLiteral("No valid combinations available. Change the sector, data pair settings or resail the lines."));
    EXPECT_TRUE(message(128 | 32).text.startsWith(QStringLiteral("You overruled the Multibeam Model")));
    EXPECT_EQ(message(2).icon, QMessageBox::Critical);
    EXPECT_EQ(message(2).text,
        QStringLiteral("The Project '/p/a.prj' could not be opened.\nThe SVP File could not be read, is the format supported?"));
    // Two failure bits: no reason is named.
    EXPECT_EQ(message(1 | 4).text, QStringLiteral("The Project '/p/a.prj' could not be opened."));
    EXPECT_TRUE(LoadMessage::noCombinations(true).contains(QStringLiteral("calibration area")));
}

class WorkbenchCommandsTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { QStandardPaths::setTestModeEnabled(true); }

    // A project of the given raw files, without loading.
    void fill(MainWindow &window, int files, bool used = true)
    {
        ProjectData &project = window.project();
        project.projectFile.projectFolder = dir.path();
        project.projectFile.projectFilePath = dir.filePath(QStringLiteral("p.prj"));
        for (int i = 0; i < files; ++i) {
            project.projectFile.rawFiles.push_back({ QStringLiteral("line%1.tvlraw").arg(i), used });
            MbeFile &file = CorvaneTest::addFile(project, used);
            file.path = dir.filePath(QStringLiteral("line%1.tvlraw").arg(i));
            file.pings.push_back(CorvaneTest::ping(7, { { 1.0 + i, 2.0, -3.0 } }));
        }
        window.updateActions();
    }

    QTemporaryDir dir;
};

TEST_F(WorkbenchCommandsTest, AutoHeightFitWithOneRawFileOnlyToggles)
{
    MainWindow window;
    fill(window, 1);
    QAction *fit = window.action(QStringLiteral("actionAuto_HeightFitting"));
    ASSERT_TRUE(fit->isEnabled());
    fit->trigger();
    EXPECT_TRUE(fit->isChecked());
    EXPECT_FALSE(window.action(QStringLiteral("actionClear_HeightFit"))->isEnabled());
}

TEST_F(WorkbenchCommandsTest, ClearHeightFitUnchecksTheFit)
{
    MainWindow window;
    fill(window, 2);
    QAction *fit = window.action(QStringLiteral("actionAuto_HeightFitting"));
    fit->trigger();
    EXPECT_TRUE(fit->isChecked());
    QAction *clear = window.action(QStringLiteral("actionClear_HeightFit"));
    EXPECT_TRUE(clear->isEnabled());
    clear->trigger();
    EXPECT_FALSE(fit->isChecked());
    EXPECT_FALSE(clear->isEnabled());
}

TEST_F(WorkbenchCommandsTest, ExportWithEveryFileDisabledFailsWithItsMessage)
{
    MainWindow window;
    fill(window, 2, false);
    ModalCloser closer;
    window.action(QStringLiteral("actionExport_Points"))->trigger();
    EXPECT_EQ(closer.titles, QStringList { QStringLiteral("Export Point files") });
    EXPECT_EQ(closer.texts, QStringList { QStringLiteral("Export Failed. Do you have write access to the project folder?") });
    EXPECT_TRUE(QDir(dir.filePath(QStringLiteral("Export"))).entryList(QDir::Files).isEmpty());
}

TEST_F(WorkbenchCommandsTest, ExportWritesFauFilesIntoTheExportFolder)
{
    MainWindow window;
    fill(window, 2);
    ModalCloser closer;
    window.action(QStringLiteral("actionExport_Points"))->trigger();
    EXPECT_EQ(closer.texts,
        QStringList { QStringLiteral("Export to FAU point files was successful.\nPress Open to view the export folder.") });
    EXPECT_EQ(QDir(dir.filePath(QStringLiteral("Export"))).entryList(QDir::Files),
        (QStringList { QStringLiteral("line0.fau"), QStringLiteral("line1.fau") }));
}

TEST_F(WorkbenchCommandsTest, StartSweldraWithoutAProgramSaysSo)
{
    MainWindow window;
    fill(window, 1);
    QTemporaryDir programs;
    QDir(programs.path()).mkpath(QStringLiteral("Corvane"));
    window.setProgramFolder(programs.filePath(QStringLiteral("Corvane")));
    ModalCloser closer;
    window.action(QStringLiteral("actionStart_Sweldra"))->trigger();
    EXPECT_EQ(closer.titles, QStringList { QStringLiteral("Start Sweldra") });
    EXPECT_EQ(closer.texts, QStringList { QStringLiteral("Starting Failed. Unable to locate the Sweldra Executable.") });
    // The result files were written all the same.
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("Export/line0.tvlres"))));
}

TEST_F(WorkbenchCommandsTest, StartSweldraStopsWhenNothingIsExported)
{
    MainWindow window;
    fill(window, 1, false);
    ModalCloser closer;
    window.action(QStringLiteral("actionStart_Sweldra"))->trigger();
    EXPECT_EQ(closer.texts, QStringList { QStringLiteral("Starting Failed. Point Export failed.") });
}

TEST_F(WorkbenchCommandsTest, ACalibrationAreaCentreOfNoSizeGetsTenByTen)
{
    MainWindow window;
    fill(window, 1);
    ModalCloser closer;
    window.onChartViewCenterSelected(QPointF(30.0, 40.0));
    const Tvl::Math::OrientedBox2D &area = window.project().projectFile.combiCreatorSettings.ObjectArea;
    EXPECT_DOUBLE_EQ(area.center().x, 30.0);
    EXPECT_DOUBLE_EQ(area.center().y, 40.0);
    EXPECT_DOUBLE_EQ(area.width(), 10.0);
    EXPECT_DOUBLE_EQ(area.length(), 10.0);
}

TEST_F(WorkbenchCommandsTest, CleaningZoomsTheChartToTheData)
{
    for (const char *name : { "actionClean_Lines", "actionClean_Grid" }) {
        SCOPED_TRACE(name);
        MainWindow window;
        fill(window, 2);
        window.show();
        ChartView *chart = window.chartView();
        chart->xAxis->setRange(1000.0, 2000.0);
        chart->yAxis->setRange(1000.0, 2000.0);
        ModalCloser closer;
        window.action(QLatin1String(name))->trigger();
        EXPECT_TRUE(chart->xAxis->range().contains(1.0)) << chart->xAxis->range().lower;
        EXPECT_TRUE(chart->xAxis->range().contains(2.0)) << chart->xAxis->range().upper;
        EXPECT_TRUE(chart->yAxis->range().contains(2.0)) << chart->yAxis->range().lower;
    }
}

TEST_F(WorkbenchCommandsTest, ARightButtonLineInTheChartOpensTheProfile)
{
    MainWindow window;
    fill(window, 1);
    window.show();
    EXPECT_FALSE(window.profileDialog()->isVisible());
    Tvl::Math::PolyLine3D line;
    line.points() = { { 0.0, 0.0 }, { 10.0, 0.0 } };
    emit window.chartView()->OnAreaSelectionChanged(line, false);
    EXPECT_FALSE(window.profileDialog()->isVisible());
    emit window.chartView()->OnAreaSelectionChanged(line, true);
    EXPECT_TRUE(window.profileDialog()->isVisible());
    // Hiding the profile takes its marker off the chart.
    EXPECT_TRUE(window.chartView()->profileMarker()->isShown());
    window.profileDialog()->hide();
    EXPECT_FALSE(window.chartView()->profileMarker()->isShown());
}

} // namespace

// A calibration whose log the disk refuses runs to its end and then says once which log lost
// how many lines.
TEST_F(WorkbenchCommandsTest, ACalibrationLogOnAFullDiskIsToldOnceAfterTheRun)
{
    Tvl::Testing::FullDisk disk(dir.filePath(QStringLiteral("disk")));
    if (!disk.mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here";
    MainWindow window;
    ProjectData &project = window.project();
    project.projectFile.projectFolder = dir.filePath(QStringLiteral("disk"));
    for (int32_t id : { 21, 22 }) {
        auto transducer = std::make_unique<Transducer>();
        transducer->transducerId = id;
        transducer->observationId = 7;
        project.transducers.push_back(std::move(transducer));
    }
    ASSERT_TRUE(disk.leaveFree(0));
    class Silent : public Tvl::Util::IProgress
    {
    public:
        bool setProgress(int) override { return false; }
        bool isCancelled() override { return false; }
    } progress;
    ModalCloser closer;
    EXPECT_TRUE(window.calibrateTransducers(-1, &progress));
    disk.makeRoom();
    ASSERT_EQ(closer.texts.size(), 1);
    const QString text = closer.texts.at(0);
    EXPECT_TRUE(text.startsWith(QStringLiteral("The calibration log could not be written whole:\n")))
        << text.toStdString();
    for (const char *name : { "LastCalibrationValues21.txt", "LastCalibrationValues22.txt" })
        EXPECT_TRUE(text.contains(QStringLiteral("Calibration log ")
            + disk.filePath(QLatin1String(name)) + QStringLiteral(" cannot be written: ")))
            << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral(" (lines lost: 1)"))) << text.toStdString();
}
