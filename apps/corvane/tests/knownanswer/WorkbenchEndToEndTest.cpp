#include "KnownAnswerProject.h"
#include "../mainwindow/ModalCloser.h"

#include "calibration/MeanCalibrationResult.h"
#include "dialogs/DiaRawData.h"
#include "mainwindow/MainWindow.h"
#include "project/SweldraHandOff.h"
#include "project/Transducer.h"
#include "workbench/ChartView.h"
#include "workbench/FileListWidget.h"

#include "data/results/PingBeam.h"
#include "data/results/PingResult.h"
#include "decode/files/FileTypes.h"
#include "decode/files/IResultFileReader.h"
#include "decode/files/ResultReaderOptions.h"
#include "decode/registry/ReaderFactory.h"
#include "mbecalc/ping/BeamEntry.h"
#include "platform/desktop/IUrlOpener.h"
#include "platform/desktop/LocalProgram.h"
#include "viewlayers/WMSLayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <limits>

namespace {

// Pings of a known-answer line: every second fix of the 220 s line but the first and last
// ten, k = 10, 12, ..., 2190; 101 beams each.
constexpr int pingsPerLine = (2190 - 10) / 2 + 1;
constexpr int beamsPerPing = 101;

using CorvaneTest::ModalCloser;

class RecordingOpener : public Tvl::Platform::IUrlOpener
{
public:
    bool openUrl(const QUrl &) override { return true; }
};

void waitUntil(const std::function<bool()> &done, int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
}

struct PointSummary
{
    int points = 0;
    int accepted = 0;
    double lowest = std::numeric_limits<double>::max();
    double highest = std::numeric_limits<double>::lowest();
};

PointSummary readFau(const QString &path)
{
    PointSummary summary;
    auto reader = Tvl::Decode::createResultFileReader(Tvl::Decode::FileType::Fau, Tvl::Decode::ResultReaderOptions());
    if (!reader || !reader->open(path))
        return summary;
    Tvl::Data::PingResult ping;
    while (reader->readNextPing(ping)) {
        for (const Tvl::Data::PingBeam &beam : ping.beams) {
            ++summary.points;
            if (beam.flags & Tvl::Data::PingResult::BeamFlagRejected)
                continue;
            ++summary.accepted;
            const double z = Tvl::Data::getBeamZ(beam);
            summary.lowest = std::min(summary.lowest, z);
            summary.highest = std::max(summary.highest, z);
        }
    }
    reader->close();
    return summary;
}

TEST(WorkbenchEndToEndTest, LoadCalibrateFitExportAndHandTheProjectToSweldra)
{
    QTemporaryDir data;
    ASSERT_TRUE(CorvaneTest::writeKnownAnswerProject(data.path()));
    const QString project = data.filePath(QStringLiteral("patch.prj"));
    QStandardPaths::setTestModeEnabled(true);

    // An installation: Corvane's folder and a stand-in Sweldra two levels deep beside it that
    // writes down its argument.
    QTemporaryDir install;
    QDir(install.path()).mkpath(QStringLiteral("Corvane"));
    QDir(install.path()).mkpath(QStringLiteral("Sweldra 3/bin"));
    const QString sweldra = install.filePath(
        QStringLiteral("Sweldra 3/bin/") + Tvl::Platform::localProgramName(QStringLiteral("Sweldra.exe")));
    const QString received = install.filePath(QStringLiteral("received.txt"));
    {
        QFile stand(sweldra);
        ASSERT_TRUE(stand.open(QIODevice::WriteOnly));
        stand.write(QStringLiteral("#!/bin/sh\nprintf '%s' \"$1\" > \"%1.part\" && mv \"%1.part\" \"%1\"\n")
                        .arg(received)
                        .toUtf8());
        stand.close();
        stand.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    MainWindow window;
    window.setProgramFolder(install.filePath(QStringLiteral("Corvane")));
    window.setUrlOpener(std::make_shared<RecordingOpener>());
    // No web map service in tests.
    window.chartView()->mapLayer()->setBuildFunction(
        [](int, int, Tvl::Math::CRSDef, Tvl::Util::ViewPortInfo, Tvl::Math::Rect2D *) { return nullptr; });
    window.show();
    ModalCloser closer;
    int loads = 0;
    uint32_t result = 99;
    QObject::connect(&window, &MainWindow::projectLoaded, [&](uint32_t r) {
        result = r;
        ++loads;
    });
    ASSERT_TRUE(window.decideStartAction({ QStringLiteral("Corvane"), project }));
    waitUntil([&] { return loads > 0; }, 120000);
    ASSERT_EQ(result, 0u);
    // One set-up and no stored results: nothing to tell.
    EXPECT_TRUE(closer.texts.isEmpty()) << closer.texts.join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(window.project().transducerCount(), 1);
    ASSERT_EQ(window.project().combinationCount(), 1u);
    // The selected combination's roll, pitch and heading areas are drawn.
    EXPECT_GE(window.chartView()->outlineCurves().size(), 3);
    EXPECT_EQ(window.chartView()->trackCurves().size(), 6);

    const int32_t id = window.project().transducers.front()->transducerId;
    window.action(QStringLiteral("actionCorvane"))->trigger();
    const sCalibrationResult found = meanCalibrationResult(window.project().projectFile.calibrationHistory[id]);
    EXPECT_NEAR(found.dRoll, 0.500, 0.005);
    window.onApplyMountingAngles(id, { found.dPitch, found.dRoll, found.dHeading, 0 });

    QAction *fit = window.action(QStringLiteral("actionAuto_HeightFitting"));
    fit->trigger();
    EXPECT_TRUE(fit->isChecked());
    EXPECT_TRUE(window.action(QStringLiteral("actionClear_HeightFit"))->isEnabled());
    // The lines lie at one height already: the shifts stay small.
    for (const auto &file : window.project().files) {
        ASSERT_FALSE(file->pings.empty());
        EXPECT_LT(std::abs(file->pings.front().beams.front().verticalCorrection), 0.02);
    }

    closer.texts.clear();
    window.action(QStringLiteral("actionExport_Points"))->trigger();
    EXPECT_EQ(closer.texts,
        QStringList { QStringLiteral("Export to FAU point files was successful.\nPress Open to view the export folder.") });
    const QString exportFolder = data.filePath(QStringLiteral("Export"));
    for (int line = 0; line < 3; ++line) {
        const std::string name = "line" + std::to_string(line + 1) + ".fau";
        const PointSummary summary = readFau(QDir(exportFolder).filePath(QString::fromStdString(name)));
        EXPECT_EQ(summary.points, pingsPerLine * beamsPerPing) << name;
        // The file carries the project's acceptance as the calibration run's cleaning left it. The
        // isolated-cluster filter takes the outer beams' strips where the swath is sparser than its
        // point interval (about a fifth of line 2), never the bulk of a line.
        int kept = 0;
        for (const auto &ping : window.project().files[std::size_t(line)]->pings)
            kept += int(std::count_if(ping.beams.begin(), ping.beams.end(),
                [](const Tvl::MbeCalc::BeamEntry &beam) { return beam.isValidSounding(); }));
        EXPECT_EQ(summary.accepted, kept) << name;
        EXPECT_GT(summary.accepted, summary.points * 2 / 3) << name;
        // The seabed lies between 30 m (south) and 20 m (north) with a 5 mm ripple; uncorrected
        // mounting angles would put the outer beams half a metre off.
        EXPECT_GE(summary.lowest, -30.03) << name;
        EXPECT_LE(summary.highest, -19.97) << name;
    }

    closer.texts.clear();
    window.action(QStringLiteral("actionStart_Sweldra"))->trigger();
    EXPECT_TRUE(closer.texts.isEmpty()) << closer.texts.join(QLatin1Char('|')).toStdString();
    waitUntil([&] { return QFile::exists(received); }, 20000);
    QFile argument(received);
    ASSERT_TRUE(argument.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(argument.readAll()), SweldraHandOff::scriptPath());
    QFile script(SweldraHandOff::scriptPath());
    ASSERT_TRUE(script.open(QIODevice::ReadOnly));
    const QString folder = window.project().projectFile.projectFolder;
    EXPECT_EQ(QString::fromLocal8Bit(script.readAll()),
        QStringLiteral("#CreateProject,ParentFolder=\"%1\",Name=\"patch_Sweldra\",GridCellSize=\"%2\","
                       "ImportFolder=\"%1/Export\",Filter=\"*.tvlres\"\r\n")
            .arg(folder, QString::number(window.project().projectFile.displaySettings.CellSize, 'f', 3)));
    EXPECT_TRUE(QFile::exists(QDir(exportFolder).filePath(QStringLiteral("line1.tvlres"))));

    const QString shots = qEnvironmentVariable("CORVANE_SCREENSHOTS");
    if (!shots.isEmpty())
        window.grab().save(QDir(shots).filePath(QStringLiteral("corvane-workbench.png")));

    // Leaving out line 3 takes the heading pair and with it the only combination.
    auto *files = window.findChild<FileListWidget *>();
    ASSERT_NE(files, nullptr);
    closer.texts.clear();
    files->item(2, 0)->setCheckState(Qt::Unchecked);
    waitUntil([&] { return window.project().files[2]->used == 0 && !closer.texts.isEmpty(); }, 30000);
    EXPECT_EQ(window.project().files[2]->used, 0);
    EXPECT_EQ(window.project().combinationCount(), 0u);
    EXPECT_EQ(closer.texts, QStringList { QStringLiteral(
                                "No valid combinations available. Change the sector, data pair settings or resail the lines.") });
    EXPECT_TRUE(window.chartView()->outlineCurves().isEmpty());

    // The first line's sound velocity, as recorded.
    DiaRawData raw(&window.project(), &window);
    auto *item1 = raw.findChild<QComboBox *>(QStringLiteral("cmbData1"));
    const int velocity = item1->findText(QStringLiteral("-Sound Velocity"), Qt::MatchEndsWith);
    ASSERT_GE(velocity, 0);
    item1->setCurrentIndex(velocity);
    raw.findChild<QCheckBox *>(QStringLiteral("cbUseItem2"))->click();
    raw.show();
    QApplication::processEvents();
    const QString statistics = raw.findChild<QLineEdit *>(QStringLiteral("edtStatistics"))->text();
    EXPECT_TRUE(statistics.contains(QStringLiteral("Mean: 1500.000"))) << statistics.toStdString();
    if (!shots.isEmpty())
        raw.grab().save(QDir(shots).filePath(QStringLiteral("corvane-rawdata.png")));
}

} // namespace
