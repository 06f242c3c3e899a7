#include "shell/MainWindow.h"
#include "testing/YesNoPrompt.h"

#include "WriterFixtures.h"

#include "grid/Grid.h"
#include "grid/cells/Cell.h"
#include "grid/tools/ToolCellFinder.h"
#include "project/ProjectManagement.h"
#include "store/Index.h"
#include "util/ShellShortcut.h"
#include "testing/ReferenceTool.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>

#include <cmath>
#include <random>

using WriterFixtures::makePing;

namespace {

bool contains(const QStringList &list, const QString &text) { return list.contains(text); }

} // namespace

// A "#CreateProject" script over own result files makes the project; its cells hold what
// GMT's blockmean counts over the accepted soundings; the project opens clean afterwards and
// a second holder is told the project is open elsewhere with the history not closed.
TEST(ScriptedProjectTest, CreateProjectScriptEndToEnd)
{
    const QString gmt = QStandardPaths::findExecutable(QStringLiteral("gmt"));
    if (gmt.isEmpty())
        TVL_MISSING_TOOL("gmt is not installed");
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString sources = dir.filePath(QStringLiteral("data"));
    ASSERT_TRUE(QDir().mkpath(sources));
    const QString accepted = dir.filePath(QStringLiteral("accepted.xyz"));
    QFile xyz(accepted);
    ASSERT_TRUE(xyz.open(QIODevice::WriteOnly | QIODevice::Text));
    QTextStream out(&xyz);
    out.setRealNumberPrecision(17);

    // Three crossing lines of 60 pings, 11 beams; every 7th beam rejected. Positions keep 1e-3
    // from the whole-metre lines, so both sides bin alike whatever the cell origin.
    std::mt19937 random(39);
    std::uniform_real_distribution<double> inside(1e-3, 1.0 - 1e-3);
    int beamNumber = 0;
    for (int line = 0; line < 3; ++line) {
        std::vector<Tvl::Data::PingResult> pings;
        for (int p = 0; p < 60; ++p) {
            const double along = 1000.0 + p;
            std::vector<std::pair<std::pair<double, double>, double>> beams;
            for (int b = 0; b < 11; ++b) {
                const double across = 2000.0 + line * 3 + b;
                const double x = std::floor(line == 1 ? across - 1000.0 : along) + inside(random);
                const double y = std::floor(line == 1 ? along + 1000.0 : across) + inside(random);
                beams.push_back({ { x, y }, -12.0 - 0.01 * b });
            }
            Tvl::Data::PingResult ping = makePing(1.7e9 + 100 * line + p, along, 2005.0, beams);
            for (auto &beam : ping.beams) {
                if (++beamNumber % 7 == 0)
                    beam.flags |= 1;
                else
                    out << beam.easting << ' ' << beam.northing << ' ' << beam.height << '\n';
            }
            pings.push_back(ping);
        }
        ASSERT_TRUE(WriterFixtures::writeResultFile(
            sources + QStringLiteral("/line%1.tvlres").arg(line + 1), pings));
    }
    xyz.close();

    const QString script = dir.filePath(QStringLiteral("job.txt"));
    {
        QFile file(script);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Text));
        QTextStream s(&file);
        s << "// made by the acquisition program\n"
          << "#CreateProject,ParentFolder=\"" << dir.path() << "\",Name=\"Bay\","
          << "GridCellSize=\"1.000\",ImportFolder=\"" << sources << "\",Filter=\"*.tvlres\"\n";
    }
    const QString index = dir.filePath(QStringLiteral("Bay/Bay.index"));

    // The messages and the questions (answered No), in order.
    auto prompt = std::make_shared<Tvl::Testing::YesNoPrompt>();
    prompt->yes = false;
    QStringList &messages = prompt->shown;
    {
        MainWindow window(prompt);
        window.show();
        window.decideStartAction({ QStringLiteral("Sweldra"), script });
        QDeadlineTimer deadline(60000);
        while (!window.slotsRun().contains(QStringLiteral("runAddFiles(Bay)"))
            && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        ASSERT_TRUE(contains(window.slotsRun(), QStringLiteral("runAddFiles(Bay)")));
        EXPECT_TRUE(window.isEnabled());
        ProjectManagement &project = window.project();
        ASSERT_TRUE(project.isOpen());
        EXPECT_EQ(project.getIndex().fileCount(), 3u);
        ASSERT_EQ(messages.size(), 1) << messages.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(messages.at(0).startsWith(QStringLiteral("Added 1980 points from 3 files in ")))
            << messages.at(0).toStdString();

        // GMT over the accepted soundings, in cells of the project grid's own lattice.
        const Tvl::Grid::Grid &grid = project.getGrid();
        ASSERT_EQ(grid.cellSize(), 1.0);
        const Tvl::Math::Point3D centre = grid.cellCentre(0, 0);
        const double ox = centre.x - 0.5;
        const double oy = centre.y - 0.5;
        // Cell edges lie on whole metres here: the soundings' 1e-3 margins then hold.
        ASSERT_NEAR(ox - std::round(ox), 0.0, 1e-9);
        QProcess process;
        process.setWorkingDirectory(dir.path()); // gmt leaves its history file there
        process.start(gmt,
            { QStringLiteral("blockmean"), accepted, QStringLiteral("-R%1/%2/%3/%4")
                  .arg(ox + std::floor(900.0 - ox)).arg(ox + std::floor(1100.0 - ox))
                  .arg(oy + std::floor(1900.0 - oy)).arg(oy + std::floor(2100.0 - oy)),
                QStringLiteral("-I1"), QStringLiteral("-r"), QStringLiteral("-Sn") });
        ASSERT_TRUE(process.waitForFinished(60000));
        ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        const QStringList lines = QString::fromLatin1(process.readAllStandardOutput())
                                      .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        ASSERT_GT(lines.size(), 100);
        Tvl::Grid::ToolCellFinder finder(const_cast<Tvl::Grid::Grid &>(grid), 0);
        int64_t total = 0;
        for (const QString &line : lines) {
            const QStringList f = line.split(QLatin1Char('\t'));
            ASSERT_EQ(f.size(), 3) << line.toStdString();
            const auto cell = finder.valueAt(f[0].toDouble(), f[1].toDouble());
            ASSERT_TRUE(cell) << line.toStdString();
            EXPECT_EQ(cell->count(), uint32_t(f[2].toDouble())) << line.toStdString();
            total += int64_t(f[2].toDouble());
        }
        EXPECT_EQ(total, 1698); // 1980 minus every 7th (282)
        // The quick-access link to the project (the test's data folder under Qt's test mode).
        EXPECT_EQ(QFileInfo(Tvl::Util::userLinksFolder() + QStringLiteral("/Project.lnk")).symLinkTarget(),
            QFileInfo(project.getProjectFolder()).absoluteFilePath());
        window.close();
    }
    messages.clear();

    // Opened again, clean; a second holder while it is open gets 0x40 and 0x10.
    MainWindow again(prompt);
    ASSERT_TRUE(again.loadProject(index));
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
    ProjectManagement second;
    EXPECT_EQ(second.openProject(index, nullptr), 0x50);
}
