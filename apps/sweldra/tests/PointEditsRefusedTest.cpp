// Point edits of the 3-D and slice views that the point file refuses: the user is told which
// file and why, the edits stay pending in memory and the save that cannot write them says so;
// once the file takes them again a save writes them.
#include "shell/GlobalSettings.h"
#include "shell/MainWindow.h"
#include "testing/FullDisk.h"
#include "testing/YesNoPrompt.h"

#include "RejectEverythingGroup.h"
#include "SweldraProjectMaker.h"

#include "appwidgets/SliceViewPlot.h"
#include "data/results/PingBeam.h"
#include "data/results/PingResult.h"
#include "filter/FilterGroup.h"
#include "filter/filters/FilterAcceptAll.h"
#include "project/ProjectManagement.h"
#include "sliceview/SliceControlToolBar.h"
#include "sliceview/WidgetSliceView.h"
#include "util/InspectionArea.h"
#include "views/ChartView.h"
#include "views/ChartViewDrawing.h"
#include "views/InspectionAreaAddIn.h"
#include "view/SelectionTool.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace {

bool setImmutable(const QString &path, bool on)
{
    QProcess chattr;
    chattr.start(QStringLiteral("chattr"), { on ? QStringLiteral("+i") : QStringLiteral("-i"), path });
    return chattr.waitForFinished() && chattr.exitStatus() == QProcess::NormalExit
        && chattr.exitCode() == 0;
}

// A stored ping and one of its beams.
struct BeamAt
{
    qint64 record = 0;
    size_t beam = 0;
};

class PointEditsRefusedTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        QCoreApplication::setOrganizationName(QStringLiteral("TarvelinTest"));
        QCoreApplication::setApplicationName(QStringLiteral("SweldraPointEditsRefusedTest"));
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
    }

    // The project "Harbour" made afresh in a subfolder of its own.
    void makeProject(const QString &name)
    {
        const QString sub = folder.filePath(name);
        ASSERT_TRUE(QDir().mkpath(sub));
        index = makeHarbourLineProject(sub, &pointFile);
        ASSERT_FALSE(index.isEmpty());
    }

    void TearDown() override
    {
        if (immutable)
            setImmutable(pointFile, false);
    }

    // The project open in the window over the area of all 16 soundings, then its point file
    // made unwritable (immutable tells whether chattr could), and nothing told yet.
    void openUnwritable(MainWindow &window)
    {
        ASSERT_TRUE(window.loadProject(index));
        placeArea(window);
        ASSERT_EQ(window.project().inspection().insideBeams().size(), 16u);
        immutable = setImmutable(pointFile, true);
        messages.clear();
    }

    // x -1 .. 9, y 0 .. 2: all 16 soundings inside; slice 0 holds the row y 0.5 (-4 m).
    static void placeArea(MainWindow &window, double x = 4.0)
    {
        Tvl::Util::InspectionArea area;
        area.setArea(x, 1.0, 10.0, 2.0, false, false);
        area.setSliceIndex(0);
        emit window.chartView()->drawing().inspectionAreaAddIn()->OnInspectionAreaUpdated(area);
    }

    static BeamAt beamAt(const Tvl::Data::PingBeam &beam)
    {
        return { beam.recordPosition, size_t(&beam - beam.ping->beams.data()) };
    }

    static const Tvl::Data::PingBeam *loaded(MainWindow &window, const BeamAt &at)
    {
        for (const Tvl::Data::PingResult &ping : window.project().inspection().pings()) {
            if (ping.recordPosition == at.record)
                return &ping.beams.at(at.beam);
        }
        return nullptr;
    }

    // The flags of every stored beam, read by a project of its own from the file.
    std::vector<quint8> storedFlags() const
    {
        ProjectManagement reader;
        std::vector<quint8> flags;
        if (reader.openProject(index, nullptr) & ProjectManagement::OpenIndexFailed)
            return flags;
        for (const Tvl::Data::PingResult &ping : storedPings(reader, 1))
            for (const Tvl::Data::PingBeam &beam : ping.beams)
                flags.push_back(beam.flags);
        reader.closeProject(ProjectManagement::Closing::WriteNothing);
        return flags;
    }

    // The stored flags wanted: 0 but the beam rejected by hand (rejected and manual, 0x05).
    std::vector<quint8> wantedFlags(const BeamAt &at) const
    {
        std::vector<quint8> flags;
        ProjectManagement reader;
        if (reader.openProject(index, nullptr) & ProjectManagement::OpenIndexFailed)
            return flags;
        for (const Tvl::Data::PingResult &ping : storedPings(reader, 1))
            for (size_t b = 0; b < ping.beams.size(); ++b)
                flags.push_back(ping.recordPosition == at.record && b == at.beam ? 0x05 : 0x00);
        reader.closeProject(ProjectManagement::Closing::WriteNothing);
        return flags;
    }

    QString historyText() const
    {
        QFile file(QFileInfo(index).absolutePath() + QLatin1Char('/')
            + QFileInfo(QFileInfo(index).absolutePath()).fileName()
            + QStringLiteral(".history.txt"));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    // Plot x, height: a box around the sounding at y 0.5 of ping p of slice 0.
    static Tvl::Math::PolyLine3D around(int p)
    {
        const double x = p + 0.5 - 4.0;
        Tvl::Math::PolyLine3D box;
        for (const Tvl::Math::Point3D &corner : { Tvl::Math::Point3D(x - 0.3, -4.5),
                 Tvl::Math::Point3D(x + 0.3, -4.5), Tvl::Math::Point3D(x + 0.3, -3.5),
                 Tvl::Math::Point3D(x - 0.3, -3.5) })
            box.addPoint(corner);
        return box;
    }

    // The 3-D view's reject of the first inside beam, or the slice view's lasso around the
    // sounding of ping 3 at y 0.5; the beam edited comes back.
    static BeamAt rejectIn3D(MainWindow &window)
    {
        const BeamAt at = beamAt(*window.project().inspection().insideBeams().at(0));
        window.On3DViewPointsSelected(1, { 0 });
        return at;
    }
    static BeamAt rejectInSlice(MainWindow &window)
    {
        BeamAt at;
        for (const Tvl::Data::PingBeam *beam : window.project().inspection().insideBeams()) {
            if (beam->easting == 3.5 && beam->northing == 0.5)
                at = beamAt(*beam);
        }
        emit window.sliceView()->plot()->OnSelected(around(3), Tvl::View::SelectionTool::eLasso);
        return at;
    }

    QTemporaryDir folder;
    QString index;
    QString pointFile;
    bool immutable = false;
    std::shared_ptr<Tvl::Testing::YesNoPrompt> prompt
        = std::make_shared<Tvl::Testing::YesNoPrompt>();
    QStringList &messages = prompt->messages;
};

struct ViewEdit
{
    const char *view;
    std::function<BeamAt(MainWindow &)> reject;
};

} // namespace

// The file made unwritable (as a disk gone read-only): the view tells the file and why, the beam
// stays rejected and pending, also held while the area is moved away, the save fails naming the
// file, and once the file is writable again the next save writes the flags.
TEST_F(PointEditsRefusedTest, AnEditTheFileRefusedIsToldKeptAndWrittenByTheNextSave)
{
    const ViewEdit edits[] = { { "3-D view", &PointEditsRefusedTest::rejectIn3D },
        { "slice view", &PointEditsRefusedTest::rejectInSlice } };
    for (const ViewEdit &edit : edits) {
        for (const bool movedAway : { false, true }) {
            SCOPED_TRACE(QStringLiteral("%1%2").arg(QLatin1String(edit.view),
                movedAway ? QStringLiteral(", area moved away") : QString()).toStdString());
            ASSERT_NO_FATAL_FAILURE(makeProject(
                QString::fromLatin1(edit.view) + (movedAway ? QStringLiteral(" moved") : QString())));
            const std::vector<quint8> before = storedFlags();
            BeamAt at;
            {
                MainWindow window(prompt);
                ASSERT_NO_FATAL_FAILURE(openUnwritable(window));
                if (!immutable)
                    GTEST_SKIP() << "chattr +i does not work here";
                ProjectManagement &project = window.project();

                at = edit.reject(window);
                const QString named = QDir::toNativeSeparators(pointFile)
                    + QStringLiteral(": 1 point edit(s) (Operation not permitted)");
                EXPECT_EQ(messages.filter(named).size(), 1) << messages.join('\n').toStdString();
                ASSERT_NE(loaded(window, at), nullptr);
                EXPECT_EQ(loaded(window, at)->flags & 0x21, 0x21);
                EXPECT_EQ(project.undoStack().count(), 0);
                if (movedAway) {
                    // The load tries the edit again and tells; the edit is held.
                    placeArea(window, 40.0);
                    EXPECT_TRUE(project.inspection().pings().empty());
                    EXPECT_EQ(messages.filter(named).size(), 2)
                        << messages.join('\n').toStdString();
                }

                EXPECT_FALSE(project.saveProject());
                const QString refused = pointFile
                    + QStringLiteral(": 1 point edit(s) could not be written into it (Operation "
                                     "not permitted); they are kept and the next save writes "
                                     "them.");
                EXPECT_TRUE(project.lastError().contains(refused))
                    << project.lastError().toStdString();
                EXPECT_TRUE(historyText().contains(QStringLiteral("Project could not be saved: ")));
                if (!movedAway) {
                    EXPECT_EQ(loaded(window, at)->flags & 0x21, 0x21);
                }
                ASSERT_TRUE(setImmutable(pointFile, false));
                immutable = false;
                EXPECT_EQ(storedFlags(), before);

                const int saves = historyText().count(QStringLiteral("Project saved."));
                EXPECT_TRUE(project.saveProject()) << project.lastError().toStdString();
                EXPECT_EQ(historyText().count(QStringLiteral("Project saved.")), saves + 1);
                if (movedAway)
                    placeArea(window);
                ASSERT_NE(loaded(window, at), nullptr);
                EXPECT_EQ(loaded(window, at)->flags & 0x21, 0x01);
            }
            EXPECT_EQ(storedFlags(), wantedFlags(at));
        }
    }
}

// The point file replaced by another program while the project is open: an edit of either view
// is told naming the file, and a close that leaves it says so.
TEST_F(PointEditsRefusedTest, AnEditIntoAReplacedPointFileIsToldNamingTheFile)
{
    const ViewEdit edits[] = { { "3-D view", &PointEditsRefusedTest::rejectIn3D },
        { "slice view", &PointEditsRefusedTest::rejectInSlice } };
    for (const ViewEdit &edit : edits) {
        SCOPED_TRACE(edit.view);
        ASSERT_NO_FATAL_FAILURE(makeProject(QString::fromLatin1(edit.view)));
        MainWindow window(prompt);
        ASSERT_TRUE(window.loadProject(index));
        placeArea(window);
        ProjectManagement &project = window.project();
        ASSERT_EQ(project.inspection().insideBeams().size(), 16u);
        // Another program writes a new file and renames it over the old one.
        const QString copy = pointFile + QStringLiteral(".new");
        QFile::remove(copy);
        ASSERT_TRUE(QFile::copy(pointFile, copy));
        ASSERT_TRUE(::rename(QFile::encodeName(copy).constData(),
                        QFile::encodeName(pointFile).constData())
            == 0);
        const QByteArray replaced = Tvl::Testing::fileBytes(pointFile);
        messages.clear();

        const BeamAt at = edit.reject(window);
        const QString named = QDir::toNativeSeparators(pointFile)
            + QStringLiteral(": 1 point edit(s) (another program replaced or removed the file "
                             "since the project opened it)");
        EXPECT_EQ(messages.filter(named).size(), 1) << messages.join('\n').toStdString();
        ASSERT_NE(loaded(window, at), nullptr);
        EXPECT_EQ(loaded(window, at)->flags & 0x21, 0x21);

        EXPECT_FALSE(project.closeProject());
        EXPECT_TRUE(project.lastError().contains(pointFile
            + QStringLiteral(": 1 point edit(s) could not be written into it (another program "
                             "replaced or removed the file since the project opened it); the "
                             "project was closed without them.")))
            << project.lastError().toStdString();
        EXPECT_EQ(Tvl::Testing::fileBytes(pointFile), replaced);
    }
}

// A filter run over the inspection area into the unwritable file: told with the file and the
// count, kept, and written by the save once the file takes it.
TEST_F(PointEditsRefusedTest, AFilterRunOverTheAreaThatTheFileRefusedIsToldAndSavedLater)
{
    ASSERT_NO_FATAL_FAILURE(makeProject(QStringLiteral("filter")));
    {
        MainWindow window(prompt);
        ASSERT_NO_FATAL_FAILURE(openUnwritable(window));
        if (!immutable)
            GTEST_SKIP() << "chattr +i does not work here";
        ProjectManagement &project = window.project();

        window.filterInspectionArea(rejectEverythingGroup(), nullptr, nullptr);
        EXPECT_EQ(messages
                      .filter(QDir::toNativeSeparators(pointFile)
                          + QStringLiteral(": 16 point edit(s) (Operation not permitted)"))
                      .size(),
            1)
            << messages.join('\n').toStdString();
        for (const Tvl::Data::PingBeam *beam : project.inspection().insideBeams())
            EXPECT_EQ(beam->flags & 0x21, 0x21);

        ASSERT_TRUE(setImmutable(pointFile, false));
        immutable = false;
        EXPECT_TRUE(project.saveProject()) << project.lastError().toStdString();
    }
    const std::vector<quint8> stored = storedFlags();
    ASSERT_EQ(stored.size(), 16u);
    for (const quint8 flags : stored)
        EXPECT_EQ(flags, 0x09);
}

// A reject the file refused, then the file writable again and a run over the whole project
// accepting every rejection, the hand-made ones too: the run comes after the reject, so the
// beam ends accepted with its hand mark kept as history (0x04), not rejected again by the held
// reject.
TEST_F(PointEditsRefusedTest, AHeldRejectDoesNotUndoALaterRunOverTheSameRecord)
{
    Tvl::Filter::FilterAcceptAll accept;
    accept.settings.acceptManual = true;
    Tvl::Filter::FilterGroup acceptEverything(
        QStringLiteral("Accept Everything"), QStringLiteral("t"));
    acceptEverything.addFilter(&accept);
    for (const bool movedAway : { false, true }) {
        SCOPED_TRACE(movedAway ? "area moved away" : "area kept");
        ASSERT_NO_FATAL_FAILURE(
            makeProject(movedAway ? QStringLiteral("run moved") : QStringLiteral("run")));
        BeamAt at;
        {
            MainWindow window(prompt);
            ASSERT_NO_FATAL_FAILURE(openUnwritable(window));
            if (!immutable)
                GTEST_SKIP() << "chattr +i does not work here";
            at = rejectIn3D(window);
            ASSERT_EQ(loaded(window, at)->flags & 0x21, 0x21);
            if (movedAway)
                placeArea(window, 40.0);
            ASSERT_TRUE(setImmutable(pointFile, false));
            immutable = false;

            EXPECT_TRUE(window.runFilterGroup(acceptEverything, nullptr, nullptr));
            EXPECT_TRUE(window.project().saveProject())
                << window.project().lastError().toStdString();
        }
        std::vector<quint8> wanted = wantedFlags(at);
        for (quint8 &flags : wanted)
            flags = quint8(flags & ~0x01);
        EXPECT_EQ(storedFlags(), wanted);
    }
}

// A reject in the 3-D view that the file takes brings the slice up to date: its grid means
// are those of the cells after the reject.
TEST_F(PointEditsRefusedTest, AReject3DViewBuildsTheSliceAgain)
{
    ASSERT_NO_FATAL_FAILURE(makeProject(QStringLiteral("slice")));
    Tvl::AppWidgets::SliceViewSettings settings = GlobalSettings::instance().getSliceViewSettings();
    const Tvl::AppWidgets::SliceViewSettings before = settings;
    settings.ShowGridMean = true;
    GlobalSettings::instance().setSliceViewSettings(settings);
    {
        MainWindow window(prompt);
        ASSERT_TRUE(window.loadProject(index));
        placeArea(window);
        ProjectManagement &project = window.project();
        // The cell means the slice holds, and those a fresh build gives.
        const auto shown = [&project] {
            std::map<qint64, double> means;
            const InspectionAreaPoints::SliceCells &cells = project.inspection().sliceCells();
            for (auto it = cells.begin(); it != cells.end(); ++it)
                means[it.key()] = it.value().z;
            return means;
        };
        const auto built = [&] {
            const Tvl::Util::InspectionArea &area = window.sliceControl()->area();
            project.buildSlice(area.slice(), area.sliceProfileLine(), true, false);
            return shown();
        };
        const std::map<qint64, double> meansBefore = built();
        ASSERT_FALSE(meansBefore.empty());

        // The sounding of ping 3 at y 0.5 in slice 0, alone in its cell.
        const Tvl::Data::FootprintPCollection_t &inside = project.inspection().insideBeams();
        int picked = -1;
        for (size_t i = 0; i < inside.size(); ++i) {
            if (inside[i]->easting == 3.5 && inside[i]->northing == 0.5)
                picked = int(i);
        }
        ASSERT_GE(picked, 0);
        window.On3DViewPointsSelected(1, { picked });
        EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
        const std::map<qint64, double> meansShown = shown();
        const std::map<qint64, double> meansAfter = built();
        EXPECT_NE(meansAfter, meansBefore);
        EXPECT_EQ(meansShown, meansAfter);
    }
    GlobalSettings::instance().setSliceViewSettings(before);
}
