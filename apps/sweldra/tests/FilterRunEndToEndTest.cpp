// A flat seabed project cleaned in the window by a group of the area outlier and the surface
// spline: the two high spikes go, the low one stays, undo takes everything back, and one pool
// thread gives the flags all of them give.
#include "shell/MainWindow.h"
#include "testing/YesNoPrompt.h"

#include "WriterFixtures.h"

#include "data/results/PingResult.h"
#include "decode/sp/PingResultIterator.h"
#include "filter/FilterGroup.h"
#include "filter/filters/FilterAreaStatOutlierReject.h"
#include "filter/filters/FilterSurfaceSpline.h"
#include "grid/Grid.h"
#include "grid/PartitionIndex.h"
#include "project/AddFilesSetup.h"
#include "project/ProjectManagement.h"
#include "project/SpatialAccessor.h"
#include "store/Index.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>
#include <QThreadPool>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr double Seabed = -10.0;
constexpr int Soundings = 48; // per ping and pings, 0.25 m apart over 12 m
// The grid's partitions of 128 cells are centred on a multiple of 128 m near the data's centre
// (1024 here), so the seabed straddles the partition edge at 1088 and is cleaned in two patches.
constexpr double East = 1080.0;
constexpr double PartitionEdge = 1088.0;
constexpr double North = 2000.0;

struct Spike
{
    int ping; // carries it as its last beam
    double x;
    double y;
    double height;
};
// 50 m, 0.3 m and 0.2 m above the seabed, each in a cell of its own, off the sounding lattice.
// The 50 m one lies within the two border rings of the second patch, so that both patches see
// it; there it stays unrejected (a patch changes only its own cells), so the 0.3 m one keeps
// more than two cells away from it, outside its spline's support.
const Spike spikes[] = { { 18, East + 7.2, North + 5.4, Seabed + 50.0 },
    { 26, East + 10.6, North + 4.4, Seabed + 0.3 }, { 22, East + 5.4, North + 7.6, Seabed + 0.2 } };

using Flags = std::vector<std::vector<quint8>>;
using Tvl::Filter::FilterGroup;

// "ping p, sounding s: 0x.. instead of 0x.." for every flag that differs; empty when equal.
std::string differences(const Flags &actual, const Flags &expected)
{
    std::string text;
    if (actual.size() != expected.size())
        return "ping counts differ";
    for (size_t p = 0; p < actual.size(); ++p) {
        if (actual[p].size() != expected[p].size()) {
            text += "ping " + std::to_string(p) + ": sounding counts differ\n";
            continue;
        }
        for (size_t s = 0; s < actual[p].size(); ++s) {
            if (actual[p][s] != expected[p][s])
                text += "ping " + std::to_string(p) + ", sounding " + std::to_string(s) + ": "
                    + std::to_string(actual[p][s]) + " instead of " + std::to_string(expected[p][s])
                    + "\n";
        }
    }
    return text;
}

class FilterRunEndToEndTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        QCoreApplication::setOrganizationName(QStringLiteral("TarvelinTest"));
        QCoreApplication::setApplicationName(QStringLiteral("SweldraFilterRunTest"));
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());

        // Pings northward over the seabed, their beams across it.
        std::vector<Tvl::Data::PingResult> pings;
        for (int p = 0; p < Soundings; ++p) {
            const double y = North + p * 0.25 + 0.125;
            std::vector<std::pair<std::pair<double, double>, double>> beams;
            for (int b = 0; b < Soundings; ++b)
                beams.push_back({ { East + b * 0.25 + 0.125, y }, Seabed });
            for (const Spike &spike : spikes) {
                if (spike.ping == p)
                    beams.push_back({ { spike.x, spike.y }, spike.height });
            }
            pings.push_back(WriterFixtures::makePing(1.7e9 + p, East + 6.0, y, beams));
        }
        const QString source = folder.path() + QStringLiteral("/seabed.tvlres");
        ASSERT_TRUE(WriterFixtures::writeResultFile(source, pings));
        AddFilesSetup setup;
        setup.parentFolder = folder.path();
        setup.projectName = QStringLiteral("Seabed");
        setup.gridCellSize = 1.0;
        setup.files = QStringList { source };
        setup.newProject = true;
        ProjectManagement maker;
        maker.addFiles(setup, nullptr);
        ASSERT_EQ(maker.getIndex().fileCount(), 1u);
        index = maker.getIndexFilePath();
        pointFile = maker.getIndex().getFilePath(maker.getIndex().find(1));
        ASSERT_TRUE(maker.closeProject());

        FilterGroup outlierAndSpline(QStringLiteral("Spikes"), QStringLiteral("test"));
        Tvl::Filter::FilterAreaStatOutlierReject outlier;
        Tvl::Filter::FilterSurfaceSpline spline;
        spline.gateMode = Tvl::Filter::FilterSurfaceSpline::FixedGate;
        spline.fixedGate = 0.25;
        outlierAndSpline.addFilter(&outlier);
        outlierAndSpline.addFilter(&spline);
        group = outlierAndSpline;
    }
    void TearDown() override
    {
        QThreadPool::globalInstance()->setMaxThreadCount(QThread::idealThreadCount());
    }

    QByteArray bytes(MainWindow &window) const
    {
        window.project().fileCache().flushAll();
        QFile file(pointFile);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The flag byte of every sounding, ping by ping, as the point file holds it.
    static Flags flagsOf(MainWindow &window)
    {
        Tvl::Sp::FileQueryResults query;
        window.project().getIndex().readPingsOfFile(query, 1);
        SpatialAccessor reader(window.project());
        auto it = reader.createPingIterator(query);
        Flags flags;
        while (it->next()) {
            std::vector<quint8> &ping = flags.emplace_back();
            for (const auto &beam : it->ping().beams)
                ping.push_back(beam.flags);
        }
        return flags;
    }

    QTemporaryDir folder;
    QString index;
    QString pointFile;
    std::shared_ptr<Tvl::Testing::YesNoPrompt> prompt
        = std::make_shared<Tvl::Testing::YesNoPrompt>();
    QStringList &messages = prompt->messages;
    FilterGroup group;
};

} // namespace

TEST_F(FilterRunEndToEndTest, OutlierAndSplineRejectTheHighSpikesAndUndoRestoresEveryFlag)
{
    MainWindow window(prompt);
    window.show();
    ASSERT_TRUE(window.loadProject(index));
    const QByteArray before = bytes(window);
    const Flags original = flagsOf(window);
    ASSERT_EQ(original.size(), size_t(Soundings));
    const Tvl::Grid::Grid &grid = window.project().getGrid();
    int32_t left = 0, right = 0, row = 0;
    ASSERT_TRUE(grid.cellIndexAt(PartitionEdge - 0.5, North + 1.0, left, row));
    ASSERT_TRUE(grid.cellIndexAt(PartitionEdge + 0.5, North + 1.0, right, row));
    ASSERT_NE(Tvl::Grid::partitionOfCell(left), Tvl::Grid::partitionOfCell(right));

    Flags filtered[2];
    const int threads[2] = { 1, std::max(4, QThread::idealThreadCount()) };
    for (int k = 0; k < 2; ++k) {
        // A run's worker boss resets the pool's maximum when it goes: set it for each run.
        QThreadPool::globalInstance()->setMaxThreadCount(threads[k]);
        ASSERT_TRUE(window.runFilterGroup(group, nullptr, nullptr)) << threads[k];
        EXPECT_EQ(window.undoStack()->count(), 1);
        filtered[k] = flagsOf(window);

        window.undoAction()->trigger();
        EXPECT_EQ(differences(flagsOf(window), original), "") << threads[k];
        EXPECT_EQ(bytes(window), before) << threads[k];
    }
    EXPECT_EQ(differences(filtered[1], filtered[0]), "");

    // Only the 50 m spike (area outlier) and the 0.3 m spike (spline, gate 0.25) are rejected.
    // Cross-checked with a KD tree of scipy on each patch's cloud with its two border rings: of
    // the mean distances to the 25 nearest soundings only the 50 m spike's lies beyond their
    // mean plus one deviation (1.67 m and 2.02 m); the 0.3 m spike then stands about 0.28 m above
    // its cell-centre spline, the 0.2 m one 0.19 m.
    Flags expected = original;
    for (const Spike &spike : spikes) {
        ASSERT_EQ(original[size_t(spike.ping)].size(), size_t(Soundings + 1));
        if (spike.height > Seabed + 0.25)
            expected[size_t(spike.ping)].back() = 0x09; // rejected, by a filter
    }
    EXPECT_EQ(differences(filtered[0], expected), "");
}
