#include "shell/MainWindow.h"
#include "testing/ScriptedFileChooser.h"
#include "testing/YesNoPrompt.h"

#include "editing/operations/SopManualPingHeightShift.h"
#include "grid/Grid.h"
#include "grid/cells/Cell.h"
#include "grid/tools/ToolCellFinder.h"
#include "project/ProjectManagement.h"
#include "shell/GlobalSettings.h"
#include "store/Index.h"
#include "testing/ReferenceTool.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <QUndoStack>

#include <cmath>
#include <random>

// Sweldra started with a "#CreateProject" script over three small XYZ files makes the project;
// driven through its slots it opens it, shows the hit count, scales the colours to it, undoes
// a height shift and quits. The grid's counts and means are GMT blockmean's over the files.
TEST(ScriptedXyzEndToEndTest, AScriptedXyzProjectHoldsBlockmeansCellsAfterAnUndoneShift)
{
    const QString gmt = QStandardPaths::findExecutable(QStringLiteral("gmt"));
    if (gmt.isEmpty())
        TVL_MISSING_TOOL("gmt is not installed");
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QCoreApplication::setOrganizationName(QStringLiteral("TarvelinTest"));
    QCoreApplication::setApplicationName(QStringLiteral("SweldraXyzTest"));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    const QString sources = dir.filePath(QStringLiteral("data"));
    ASSERT_TRUE(QDir().mkpath(sources));
    const QString all = dir.filePath(QStringLiteral("all.xyz"));
    QFile joined(all);
    ASSERT_TRUE(joined.open(QIODevice::WriteOnly | QIODevice::Text));
    QTextStream everything(&joined);
    everything.setRealNumberPrecision(17);
    // Positions keep 1e-3 from the whole metres so that both sides bin alike.
    std::mt19937 random(48);
    std::uniform_real_distribution<double> inside(1e-3, 1.0 - 1e-3);
    std::uniform_real_distribution<double> depth(-14.0, -11.0);
    for (int file = 0; file < 3; ++file) {
        QFile xyz(sources + QStringLiteral("/part%1.xyz").arg(file + 1));
        ASSERT_TRUE(xyz.open(QIODevice::WriteOnly | QIODevice::Text));
        QTextStream out(&xyz);
        out.setRealNumberPrecision(17);
        for (int i = 0; i < 200; ++i) {
            const double x = 500000.0 + std::floor(i % 10 + file * 4) + inside(random);
            const double y = 6000000.0 + std::floor(i / 20) + inside(random);
            // Point files keep heights in single precision: heights in 1/64 m pass unchanged.
            const double z = std::round(depth(random) * 64.0) / 64.0;
            out << x << ' ' << y << ' ' << z << '\n';
            everything << x << ' ' << y << ' ' << z << '\n';
        }
    }
    joined.close();
    // A text file that the filter leaves out.
    QFile other(sources + QStringLiteral("/notes.txt"));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.close();

    const QString script = dir.filePath(QStringLiteral("job.txt"));
    {
        QFile file(script);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Text));
        QTextStream s(&file);
        s << "#CreateProject,Name=Survey1,Parentfolder=" << dir.path()
          << ",ImportFolder=" << sources << ",Filter=*.xyz\n";
    }

    auto prompt = std::make_shared<Tvl::Testing::YesNoPrompt>();
    const QStringList &messages = prompt->messages;
    const QString index = dir.filePath(QStringLiteral("Survey1/Survey1.index"));
    auto files = std::make_shared<Tvl::Testing::ScriptedFileChooser>();
    files->answers << index;
    {
        MainWindow window(prompt, files);
        window.show();
        window.decideStartAction({ QStringLiteral("Sweldra"), script });
        QDeadlineTimer deadline(60000);
        while (!window.slotsRun().contains(QStringLiteral("runAddFiles(Survey1)"))
            && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        ASSERT_TRUE(window.slotsRun().contains(QStringLiteral("runAddFiles(Survey1)")));
        ASSERT_TRUE(window.project().isOpen()) << messages.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(window.project().getIndex().fileCount(), 3u);
        EXPECT_EQ(window.project().getGrid().cellSize(), 1.0);

        // Opened through the menu command.
        window.actionNamed(QStringLiteral("actionOpen_Project"))->trigger();
        ProjectManagement &project = window.project();
        ASSERT_TRUE(project.isOpen());
        window.actionNamed(QStringLiteral("actionShow_Count"))->trigger();
        EXPECT_EQ(GlobalSettings::instance().getActiveAttribute(), 6);
        EXPECT_TRUE(window.OnAutoGridScale());
        double low = 0.0;
        double high = 0.0;
        GlobalSettings::instance().getViewProperties().activeValueRange(low, high);
        EXPECT_GE(low, 1.0);
        EXPECT_GT(high, low);

        // A height shift of every file, taken back.
        std::vector<int32_t> ids;
        for (const auto &entry : project.getIndex().entries())
            ids.push_back(entry.first);
        Tvl::Grid::ToolCellFinder probe(project.getGrid(), 0);
        const double before = probe.valueAt(500000.5, 6000000.5)->mean();
        SopManualPingHeightShift shift(ids, std::vector<double>(ids.size(), 0.5));
        window.executeSpatialOperation(shift);
        ASSERT_TRUE(window.undoStack()->canUndo());
        EXPECT_NEAR(std::abs(probe.valueAt(500000.5, 6000000.5)->mean() - before), 0.5, 1e-6);
        window.undoAction()->trigger();
        EXPECT_FALSE(window.undoStack()->canUndo());
        EXPECT_NEAR(probe.valueAt(500000.5, 6000000.5)->mean(), before, 1e-9);

        // GMT in the cells of the project grid's lattice.
        Tvl::Grid::Grid &grid = project.getGrid();
        const Tvl::Math::Point3D centre = grid.cellCentre(0, 0);
        const double ox = centre.x - 0.5;
        const double oy = centre.y - 0.5;
        ASSERT_NEAR(ox - std::round(ox), 0.0, 1e-9);
        QProcess process;
        process.setWorkingDirectory(dir.path());
        process.start(gmt,
            { QStringLiteral("blockmean"), all,
                QStringLiteral("-R%1/%2/%3/%4")
                    .arg(ox + std::floor(499990.0 - ox), 0, 'f', 3)
                    .arg(ox + std::floor(500030.0 - ox), 0, 'f', 3)
                    .arg(oy + std::floor(5999990.0 - oy), 0, 'f', 3)
                    .arg(oy + std::floor(6000030.0 - oy), 0, 'f', 3),
                QStringLiteral("-I1"), QStringLiteral("-r"), QStringLiteral("-C"),
                QStringLiteral("-E"), QStringLiteral("-Wo"),
                QStringLiteral("--FORMAT_FLOAT_OUT=%.12f") });
        ASSERT_TRUE(process.waitForFinished(60000));
        ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        const QStringList lines = QString::fromLatin1(process.readAllStandardOutput())
                                      .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        ASSERT_GT(lines.size(), 50);
        Tvl::Grid::ToolCellFinder finder(grid, 0);
        int64_t total = 0;
        for (const QString &line : lines) {
            // x y z s l h w: the mean and the weight sum, here the count.
            const QStringList f = line.split(QLatin1Char('\t'));
            ASSERT_EQ(f.size(), 7) << line.toStdString();
            const auto cell = finder.valueAt(f[0].toDouble(), f[1].toDouble());
            ASSERT_TRUE(cell) << line.toStdString();
            EXPECT_EQ(cell->count(), uint32_t(std::lround(f[6].toDouble()))) << line.toStdString();
            EXPECT_NEAR(cell->mean(), f[2].toDouble(), 1e-9) << line.toStdString();
            total += std::lround(f[6].toDouble());
        }
        EXPECT_EQ(total, 600);
        window.actionNamed(QStringLiteral("actionExit"))->trigger();
        EXPECT_FALSE(window.isVisible());
    }
}
