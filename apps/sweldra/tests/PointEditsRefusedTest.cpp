// Point edits of the 3-D and slice views that the point file refuses: the user is told which
// file and why, the edits stay pending in memory and the save that cannot write them says so;
// once the file takes them again a save writes them.
#include "shell/GlobalSettings.h"
#include "shell/MainWindow.h"
#include "testing/FullDisk.h"
#include "testing/ModalAnswer.h"
#include "testing/ScriptedFileChooser.h"
#include "testing/YesNoPrompt.h"

#include "WriterFixtures.h"

#include "RejectEverythingGroup.h"
#include "ShiftedLine.h"
#include "SweldraProjectMaker.h"

#include "appwidgets/SliceViewPlot.h"
#include "data/results/PingBeam.h"
#include "data/results/PingResult.h"
#include "editing/dialogs/DiaEditFootPrints.h"
#include "shell/ViewContextMenuBuilder.h"
#include "filter/FilterGroup.h"
#include "filter/filters/FilterAcceptAll.h"
#include "project/AddFilesSetup.h"
#include "project/ProjectManagement.h"
#include "project/widgets/DiaProjectProperties.h"
#include "project/widgets/DiaRecentProjects.h"
#include "project/widgets/DiaRenameProject.h"
#include "project/widgets/tests/BoxAnswerer.h"
#include "sliceview/SliceControlToolBar.h"
#include "sliceview/WidgetSliceView.h"
#include "util/InspectionArea.h"
#include "view/SelectionTool.h"
#include "views/ChartView.h"
#include "views/ChartViewDrawing.h"
#include "views/InspectionAreaAddIn.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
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

    // Each stored beam of the file rejected by hand (0x05) when it is one of those given, else 0.
    void expectStoredRejected(int fileId, const std::vector<BeamAt> &rejected) const
    {
        ProjectManagement reader;
        ASSERT_EQ(reader.openProject(index, nullptr) & ProjectManagement::OpenIndexFailed, 0);
        for (const Tvl::Data::PingResult &ping : storedPings(reader, fileId)) {
            for (size_t b = 0; b < ping.beams.size(); ++b) {
                const bool edited = std::any_of(rejected.begin(), rejected.end(),
                    [&](const BeamAt &at) { return at.record == ping.recordPosition && at.beam == b; });
                EXPECT_EQ(ping.beams[b].flags, edited ? 0x05 : 0x00)
                    << "file " << fileId << ", ping at " << ping.recordPosition << ", beam " << b;
            }
        }
        reader.closeProject(ProjectManagement::Closing::WriteNothing);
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

    // The edits that make a step of their own after a 3-D reject of the first inside beam: the
    // 3-D view's, the slice view's, a filter run over the area and the edit by list.
    static std::vector<std::pair<const char *, std::function<void(MainWindow &)>>>
    editsAfterTheFirst()
    {
        return {
            { "3-D view", [](MainWindow &window) { window.On3DViewPointsSelected(1, { 3 }); } },
            { "slice view", [](MainWindow &window) { rejectInSlice(window); } },
            { "filter over the area",
                [](MainWindow &window) {
                    window.filterInspectionArea(rejectEverythingGroup(), nullptr, nullptr);
                } },
            { "edit by list",
                [](MainWindow &window) {
                    // The cell of the sounding at x 3.5, y 0.5: it alone, rejected in the list.
                    QAction edit(QStringLiteral("Edit Cell Points.."));
                    edit.setProperty("fp",
                        QVariant::fromValue<const Tvl::Data::PingBeam *>(
                            window.project().inspection().insideBeams().at(6)));
                    const Tvl::Testing::ModalAnswer<DiaEditFootPrints> answer(
                        [](DiaEditFootPrints &dialog) {
                            ASSERT_EQ(dialog.footprintTable()->rowCount(), 1);
                            dialog.footprintTable()->selectRow(0);
                            dialog.OnRejectFootPrints();
                            dialog.accept();
                        });
                    EXPECT_TRUE(window.menuCommands().run("OnEditFootPrints", &edit));
                } },
        };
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
                // Named once, however many times the commit looked at the file.
                EXPECT_EQ(project.lastError().count(refused), 1)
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
// is told naming the file and dropped, never written into the file now at the path.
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
        EXPECT_EQ(messages.filter(QStringLiteral("Point edits were dropped")).size(), 1)
            << messages.join('\n').toStdString();
        ASSERT_NE(loaded(window, at), nullptr);
        // Dropped: no longer marked to be written.
        EXPECT_EQ(loaded(window, at)->flags & 0x20, 0x00);
        EXPECT_FALSE(project.holdsRefusedEdits());

        EXPECT_TRUE(project.closeProject()) << project.lastError().toStdString();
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

// The file unwritable before the area loads (a disk gone read-only), or after the cache let go
// of it (as the plug-in host does before a plug-in runs): the area shows its soundings, a reject
// is refused and held, and once the file takes writes again the next save opens it anew for
// writing and writes the held reject.
TEST_F(PointEditsRefusedTest, TheSaveWritesAHeldEditOnceTheFileTakesWritesAgain)
{
    for (const bool beforeLoad : { true, false }) {
        SCOPED_TRACE(
            beforeLoad ? "unwritable before the load" : "unwritable after the cache let go");
        ASSERT_NO_FATAL_FAILURE(
            makeProject(beforeLoad ? QStringLiteral("before") : QStringLiteral("after")));
        BeamAt at;
        {
            MainWindow window(prompt);
            ASSERT_TRUE(window.loadProject(index));
            if (beforeLoad)
                immutable = setImmutable(pointFile, true);
            placeArea(window);
            ASSERT_EQ(window.project().inspection().insideBeams().size(), 16u);
            if (!beforeLoad) {
                window.project().fileCache().closeStreams();
                immutable = setImmutable(pointFile, true);
            }
            if (!immutable)
                GTEST_SKIP() << "chattr +i does not work here";
            messages.clear();
            at = rejectIn3D(window);
            EXPECT_EQ(messages.filter(QDir::toNativeSeparators(pointFile)).size(), 1)
                << messages.join('\n').toStdString();
            ASSERT_TRUE(window.project().holdsRefusedEdits());

            ASSERT_TRUE(setImmutable(pointFile, false));
            immutable = false;
            EXPECT_TRUE(window.project().saveProject())
                << window.project().lastError().toStdString();
            EXPECT_FALSE(window.project().holdsRefusedEdits());
        }
        EXPECT_EQ(storedFlags(), wantedFlags(at));
    }
}

// Step 1 rejects a beam and is written, step 2 rejects another that the file refuses: Undo is
// refused while step 2 is held, saying why; once the file takes it, the save writes it as a
// step of its own, and Undo then takes back step 2, not step 1.
TEST_F(PointEditsRefusedTest, UndoWithAnEditHeldIsRefusedAndLaterTakesBackTheLastStep)
{
    ASSERT_NO_FATAL_FAILURE(makeProject(QStringLiteral("undo")));
    BeamAt first;
    BeamAt second;
    {
        MainWindow window(prompt);
        ASSERT_TRUE(window.loadProject(index));
        placeArea(window);
        ProjectManagement &project = window.project();
        ASSERT_EQ(project.inspection().insideBeams().size(), 16u);
        first = beamAt(*project.inspection().insideBeams().at(0));
        window.On3DViewPointsSelected(1, { 0 });
        ASSERT_EQ(project.undoStack().count(), 1);
        immutable = setImmutable(pointFile, true);
        if (!immutable)
            GTEST_SKIP() << "chattr +i does not work here";
        second = beamAt(*project.inspection().insideBeams().at(5));
        window.On3DViewPointsSelected(1, { 5 });
        ASSERT_TRUE(project.holdsRefusedEdits());
        messages.clear();

        window.undoAction()->trigger();
        window.redoAction()->trigger();
        ASSERT_EQ(messages.size(), 1) << messages.join('\n').toStdString();
        EXPECT_TRUE(messages[0].contains(QDir::toNativeSeparators(pointFile)))
            << messages[0].toStdString();
        EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Undo is not possible while")))
            << messages[0].toStdString();
        EXPECT_EQ(project.undoStack().index(), 1);
        EXPECT_EQ(loaded(window, first)->flags & 0x01, 0x01);

        ASSERT_TRUE(setImmutable(pointFile, false));
        immutable = false;
        EXPECT_TRUE(project.saveProject()) << project.lastError().toStdString();
        window.undoAction()->trigger();
        EXPECT_TRUE(project.saveProject()) << project.lastError().toStdString();
    }
    EXPECT_EQ(storedFlags(), wantedFlags(first));
}

// Step 1 rejects a beam (written), step 2 another that the file refuses (held), the file takes
// writes again, and step 3 edits in the 3-D view (a beam of the held beam's ping), the slice view
// by a filter run over the area or by list: the held reject reaches the file as a step of its own, so
// that one Undo takes back step 3 alone.
TEST_F(PointEditsRefusedTest, HeldEditsReachingTheFileWithTheNextStepAreAStepOfTheirOwn)
{
    const auto nextSteps = editsAfterTheFirst();
    for (const auto &[view, nextStep] : nextSteps) {
        SCOPED_TRACE(view);
        ASSERT_NO_FATAL_FAILURE(makeProject(QStringLiteral("steps ") + QLatin1String(view)));
        BeamAt first;
        BeamAt second;
        {
            MainWindow window(prompt);
            ASSERT_TRUE(window.loadProject(index));
            placeArea(window);
            ProjectManagement &project = window.project();
            ASSERT_EQ(project.inspection().insideBeams().size(), 16u);
            first = beamAt(*project.inspection().insideBeams().at(0));
            window.On3DViewPointsSelected(1, { 0 });
            ASSERT_EQ(project.undoStack().count(), 1);
            immutable = setImmutable(pointFile, true);
            if (!immutable)
                GTEST_SKIP() << "chattr +i does not work here";
            second = beamAt(*project.inspection().insideBeams().at(2));
            window.On3DViewPointsSelected(1, { 2 });
            ASSERT_TRUE(project.holdsRefusedEdits());
            ASSERT_TRUE(setImmutable(pointFile, false));
            immutable = false;

            nextStep(window);
            EXPECT_FALSE(project.holdsRefusedEdits());
            EXPECT_EQ(project.undoStack().count(), 3);
            window.undoAction()->trigger();
            EXPECT_TRUE(project.saveProject()) << project.lastError().toStdString();
        }
        // Steps 1 and 2 stay: both beams rejected by hand, nothing else.
        ProjectManagement reader;
        ASSERT_EQ(reader.openProject(index, nullptr) & ProjectManagement::OpenIndexFailed, 0);
        for (const Tvl::Data::PingResult &ping : storedPings(reader, 1)) {
            for (size_t b = 0; b < ping.beams.size(); ++b) {
                const bool edited = (ping.recordPosition == first.record && b == first.beam)
                    || (ping.recordPosition == second.record && b == second.beam);
                EXPECT_EQ(ping.beams[b].flags, edited ? 0x05 : 0x00)
                    << "ping at " << ping.recordPosition << ", beam " << b;
            }
        }
        reader.closeProject(ProjectManagement::Closing::WriteNothing);
    }
}

// Steps 2 and 3 both refused by the file (step 3 a beam of step 2's ping), held in the area or
// with the area moved away; once the file takes them the save writes them as two steps, and
// one Undo takes back step 3 alone.
TEST_F(PointEditsRefusedTest, TwoHeldStepsReachTheFileAsTwoSteps)
{
    for (const bool movedAway : { false, true }) {
        SCOPED_TRACE(movedAway ? "area moved away" : "in the area");
        ASSERT_NO_FATAL_FAILURE(makeProject(movedAway ? QStringLiteral("two moved") : QStringLiteral("two")));
        BeamAt first;
        BeamAt second;
        {
            MainWindow window(prompt);
            ASSERT_TRUE(window.loadProject(index));
            placeArea(window);
            ProjectManagement &project = window.project();
            ASSERT_EQ(project.inspection().insideBeams().size(), 16u);
            first = beamAt(*project.inspection().insideBeams().at(0));
            window.On3DViewPointsSelected(1, { 0 });
            immutable = setImmutable(pointFile, true);
            if (!immutable)
                GTEST_SKIP() << "chattr +i does not work here";
            second = beamAt(*project.inspection().insideBeams().at(2));
            window.On3DViewPointsSelected(1, { 2 });
            const BeamAt third = beamAt(*project.inspection().insideBeams().at(3));
            ASSERT_EQ(third.record, second.record);
            window.On3DViewPointsSelected(1, { 3 });
            if (movedAway)
                placeArea(window, 40.0);
            ASSERT_TRUE(setImmutable(pointFile, false));
            immutable = false;

            EXPECT_TRUE(project.saveProject()) << project.lastError().toStdString();
            EXPECT_FALSE(project.holdsRefusedEdits());
            EXPECT_EQ(project.undoStack().count(), 3);
            window.undoAction()->trigger();
            EXPECT_TRUE(project.saveProject()) << project.lastError().toStdString();
        }
        ProjectManagement reader;
        ASSERT_EQ(reader.openProject(index, nullptr) & ProjectManagement::OpenIndexFailed, 0);
        for (const Tvl::Data::PingResult &ping : storedPings(reader, 1)) {
            for (size_t b = 0; b < ping.beams.size(); ++b) {
                const bool edited = (ping.recordPosition == first.record && b == first.beam)
                    || (ping.recordPosition == second.record && b == second.beam);
                EXPECT_EQ(ping.beams[b].flags, edited ? 0x05 : 0x00)
                    << "ping at " << ping.recordPosition << ", beam " << b;
            }
        }
        reader.closeProject(ProjectManagement::Closing::WriteNothing);
    }
}

// Step 1 rejects a beam (written), step 2 another the file refuses (held), the file takes writes
// again, step 3 rejects a third; then undos and redos, and a save. The file holds the steps the
// user left done: the first k of the three after 3 - k undos, and so on after the redos.
TEST_F(PointEditsRefusedTest, UndoAndRedoAfterAHeldStepTakeBackAndRedoOneStepAtATime)
{
    struct Case
    {
        int undos;
        int redos;
        int stepsDone;
    };
    const Case cases[] = { { 1, 0, 2 }, { 2, 0, 1 }, { 3, 0, 0 }, { 3, 1, 1 }, { 3, 2, 2 },
        { 3, 3, 3 } };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.undos) + " undo(s), " + std::to_string(c.redos) + " redo(s)");
        ASSERT_NO_FATAL_FAILURE(makeProject(
            QStringLiteral("sequence %1 %2").arg(c.undos).arg(c.redos)));
        std::vector<BeamAt> steps;
        {
            MainWindow window(prompt);
            ASSERT_TRUE(window.loadProject(index));
            placeArea(window);
            ProjectManagement &project = window.project();
            ASSERT_EQ(project.inspection().insideBeams().size(), 16u);
            steps.push_back(beamAt(*project.inspection().insideBeams().at(0)));
            window.On3DViewPointsSelected(1, { 0 });
            immutable = setImmutable(pointFile, true);
            if (!immutable)
                GTEST_SKIP() << "chattr +i does not work here";
            steps.push_back(beamAt(*project.inspection().insideBeams().at(5)));
            window.On3DViewPointsSelected(1, { 5 });
            ASSERT_TRUE(project.holdsRefusedEdits());
            ASSERT_TRUE(setImmutable(pointFile, false));
            immutable = false;
            steps.push_back(beamAt(*project.inspection().insideBeams().at(9)));
            window.On3DViewPointsSelected(1, { 9 });
            ASSERT_EQ(project.undoStack().count(), 3);
            for (int i = 0; i < c.undos; ++i)
                window.undoAction()->trigger();
            for (int i = 0; i < c.redos; ++i)
                window.redoAction()->trigger();
            EXPECT_TRUE(project.saveProject()) << project.lastError().toStdString();
        }
        expectStoredRejected(1, std::vector<BeamAt>(steps.begin(), steps.begin() + c.stepsDone));
    }
}

namespace {

// Eight pings of one sounding each along y, at x p + 0.5, a second apart from the time given.
bool writeRow(const QString &path, double y, double time)
{
    std::vector<Tvl::Data::PingResult> pings;
    for (int p = 0; p < 8; ++p)
        pings.push_back(WriterFixtures::makePing(time + p, p + 0.5, y, { { { p + 0.5, y }, -4.0 } }));
    return WriterFixtures::writeResultFile(path, pings);
}

} // namespace

// One step rejects a sounding of each of two lines, and one line's file refuses it: the part the
// other file took and the part held are one step of the user's, and once the held part is
// written, one Undo takes back both.
TEST_F(PointEditsRefusedTest, AStepPartlyHeldIsOneUndoStepOnceWritten)
{
    const QString sub = folder.filePath(QStringLiteral("two lines"));
    ASSERT_TRUE(QDir().mkpath(sub));
    ASSERT_TRUE(writeRow(sub + QStringLiteral("/a.tvlres"), 0.5, 1.7e9));
    ASSERT_TRUE(writeRow(sub + QStringLiteral("/b.tvlres"), 1.5, 1.8e9));
    QString fileOf[3];
    {
        AddFilesSetup setup;
        setup.parentFolder = sub;
        setup.projectName = QStringLiteral("Harbour");
        setup.gridCellSize = 1.0;
        setup.files = QStringList { sub + QStringLiteral("/a.tvlres"), sub + QStringLiteral("/b.tvlres") };
        setup.newProject = true;
        ProjectManagement maker;
        ASSERT_EQ(maker.addFiles(setup, nullptr).status, 0);
        ASSERT_EQ(maker.getIndex().fileCount(), 2u);
        index = maker.getIndexFilePath();
        for (int id : { 1, 2 })
            fileOf[id] = maker.getIndex().getFilePath(maker.getIndex().find(id));
        ASSERT_TRUE(maker.closeProject());
    }
    BeamAt first;
    {
        MainWindow window(prompt);
        ASSERT_TRUE(window.loadProject(index));
        placeArea(window);
        ProjectManagement &project = window.project();
        const auto &inside = project.inspection().insideBeams();
        ASSERT_EQ(inside.size(), 16u);
        // The i-th inside sounding of the file.
        const auto nth = [&inside](int fileId, int i) {
            for (size_t k = 0; k < inside.size(); ++k) {
                if (inside[k]->ping->fileId == fileId && i-- == 0)
                    return int(k);
            }
            return -1;
        };
        const int firstOfA = nth(1, 0);
        ASSERT_GE(firstOfA, 0);
        first = beamAt(*inside.at(size_t(firstOfA)));
        window.On3DViewPointsSelected(1, { firstOfA });
        ASSERT_EQ(project.undoStack().count(), 1);
        pointFile = fileOf[2];
        immutable = setImmutable(pointFile, true);
        if (!immutable)
            GTEST_SKIP() << "chattr +i does not work here";
        const int ofA = nth(1, 3);
        const int ofB = nth(2, 3);
        ASSERT_GE(ofA, 0);
        ASSERT_GE(ofB, 0);
        window.On3DViewPointsSelected(1, { ofA, ofB });
        ASSERT_TRUE(project.holdsRefusedEdits());
        ASSERT_TRUE(setImmutable(pointFile, false));
        immutable = false;
        window.On3DViewPointsSelected(1, { nth(1, 6) });
        EXPECT_FALSE(project.holdsRefusedEdits());
        EXPECT_EQ(project.undoStack().count(), 3);
        window.undoAction()->trigger();
        window.undoAction()->trigger();
        EXPECT_TRUE(project.saveProject()) << project.lastError().toStdString();
    }
    // Step 1 alone stays.
    expectStoredRejected(1, { first });
    expectStoredRejected(2, {});
}

namespace {

// The line again as its source gives it now: one ping later, so that each record lies where the
// ping before it was.
bool writeShiftedSource(const QString &folder)
{
    std::vector<Tvl::Data::PingResult> pings;
    for (int p = 1; p < 9; ++p)
        pings.push_back(WriterFixtures::makePing(
            1.7e9 + p, p + 0.5, 1.0, { { { p + 0.5, 0.5 }, -4.0 }, { { p + 0.5, 1.5 }, -5.0 } }));
    return WriterFixtures::writeResultFile(folder + QStringLiteral("/line.tvlres"), pings);
}

} // namespace

// A reject the file refused and held; then its file is imported again from a source that
// starts a ping later, replaced by another program, or removed from the project: the held
// reject is dropped and the user told, naming the file; no sounding of the file is rejected.
TEST_F(PointEditsRefusedTest, AHeldEditIsDroppedAndToldWhenItsFileIsImportedAgainReplacedOrRemoved)
{
    for (const char *change : { "imported again", "replaced", "removed" }) {
        SCOPED_TRACE(change);
        ASSERT_NO_FATAL_FAILURE(makeProject(QString::fromLatin1(change)));
        const QString source = folder.filePath(QString::fromLatin1(change));
        MainWindow window(prompt);
        ASSERT_NO_FATAL_FAILURE(openUnwritable(window));
        if (!immutable)
            GTEST_SKIP() << "chattr +i does not work here";
        ProjectManagement &project = window.project();
        rejectIn3D(window);
        ASSERT_TRUE(project.holdsRefusedEdits());
        ASSERT_TRUE(setImmutable(pointFile, false));
        immutable = false;
        messages.clear();

        const QString named = QDir::toNativeSeparators(pointFile);
        QStringList told;
        const std::string change_ = change;
        if (change_ == "imported again") {
            ASSERT_TRUE(writeShiftedSource(source));
            AddFilesSetup again;
            again.parentFolder = source;
            again.projectName = QStringLiteral("Harbour");
            again.files = QStringList { source + QStringLiteral("/line.tvlres") };
            again.reimportExisting = true;
            ASSERT_EQ(project.addFiles(again, nullptr).status, 0);
            told = project.takeNotices();
            placeArea(window);
            EXPECT_TRUE(project.saveProject()) << project.lastError().toStdString();
        } else if (change_ == "replaced") {
            const QString copy = pointFile + QStringLiteral(".new");
            ASSERT_TRUE(QFile::copy(pointFile, copy));
            ASSERT_TRUE(::rename(QFile::encodeName(copy).constData(),
                            QFile::encodeName(pointFile).constData())
                == 0);
            const QByteArray replaced = Tvl::Testing::fileBytes(pointFile);
            project.saveProject();
            told = QStringList { project.lastError() };
            EXPECT_EQ(Tvl::Testing::fileBytes(pointFile), replaced);
        } else {
            // Remove in the project properties; the box names what went with the file.
            DiaProjectProperties dialog(project, -1);
            dialog.findChild<QTableWidget *>(QStringLiteral("tableFiles"))->selectRow(0);
            BoxAnswerer boxes;
            EXPECT_TRUE(dialog.removeSelectedFiles(false));
            told = boxes.texts;
            dialog.accept();
        }
        EXPECT_EQ(told.filter(named).filter(QStringLiteral("dropped")).size(), 1)
            << told.join('\n').toStdString();
        EXPECT_FALSE(project.holdsRefusedEdits());
        if (change_ == "imported again") {
            const std::vector<Tvl::Data::PingResult> pings = storedPings(project, 1);
            ASSERT_EQ(pings.size(), 8u);
            for (const Tvl::Data::PingResult &ping : pings)
                for (const Tvl::Data::PingBeam &beam : ping.beams)
                    EXPECT_EQ(beam.flags & 0x01, 0) << beam.easting << " " << beam.northing;
        }
    }
}


// Pings that share their time or have none, imported again from a source that starts a ping
// later: a step undone before the import and redone after it, or a reject in the area loaded
// before it, never lands on another sounding. The undo steps are let go, naming the file; the
// area is loaded anew, so that the reject takes the sounding the user touched.
TEST_F(PointEditsRefusedTest, AnImportAgainNeverMovesAnEditOntoAnotherSounding)
{
    for (const ShiftedLine::Kind &kind : ShiftedLine::kinds())
    for (const bool undone : { true, false }) {
        SCOPED_TRACE(kind.name);
        SCOPED_TRACE(undone ? "undone, imported again, redone" : "imported again, rejected");
        const QString sub = folder.filePath(QString::fromLatin1(kind.name).replace(' ', '_')
            + (undone ? QStringLiteral("-redo") : QStringLiteral("-view")));
        ASSERT_TRUE(QDir().mkpath(sub));
        const QString source = sub + QLatin1Char('/') + QLatin1String(kind.fileName);
        ASSERT_TRUE(kind.write(source, 0));
        index = makeHarbourProject(sub, source, &pointFile);
        ASSERT_FALSE(index.isEmpty());
        {
            MainWindow window(prompt);
            ASSERT_TRUE(window.loadProject(index));
            placeArea(window);
            ProjectManagement &project = window.project();
            const auto atX = [&project](double x) {
                const auto &inside = project.inspection().insideBeams();
                for (size_t i = 0; i < inside.size(); ++i) {
                    if (ShiftedLine::isAt(*inside[i], x))
                        return int(i);
                }
                return -1;
            };
            if (undone) {
                ASSERT_GE(atX(3.5), 0);
                window.On3DViewPointsSelected(1, { atX(3.5) });
                ASSERT_EQ(project.undoStack().count(), 1);
                window.undoAction()->trigger();
            }
            ASSERT_TRUE(kind.write(source, 1));
            AddFilesSetup again;
            again.parentFolder = sub;
            again.projectName = QStringLiteral("Harbour");
            again.files = QStringList { source };
            again.reimportExisting = true;
            ASSERT_EQ(project.addFiles(again, nullptr).status, 0);
            const QStringList told = project.takeNotices();
            if (undone) {
                EXPECT_EQ(told.filter(QDir::toNativeSeparators(pointFile)).size(), 1)
                    << told.join('\n').toStdString();
                window.redoAction()->trigger();
            } else {
                ASSERT_GE(atX(3.5), 0);
                window.On3DViewPointsSelected(1, { atX(3.5) });
            }
            EXPECT_TRUE(project.saveProject()) << project.lastError().toStdString();
        }
        ProjectManagement reader;
        ASSERT_EQ(reader.openProject(index, nullptr) & ProjectManagement::OpenIndexFailed, 0);
        const std::vector<Tvl::Data::PingResult> pings = storedPings(reader, 1);
        size_t beams = 0;
        for (const Tvl::Data::PingResult &ping : pings) {
            for (const Tvl::Data::PingBeam &beam : ping.beams) {
                ++beams;
                const bool touched = !undone && ShiftedLine::isAt(beam, 3.5);
                EXPECT_EQ(beam.flags & 0x01, touched ? 0x01 : 0x00)
                    << "beam at x " << beam.easting << ", y " << beam.northing;
            }
        }
        EXPECT_EQ(beams, 16u);
        reader.closeProject(ProjectManagement::Closing::WriteNothing);
    }
}

namespace {

// Says no to the question whether a close may drop held edits, yes to every other.
class KeepHeldEditsPrompt : public Tvl::Testing::YesNoPrompt
{
public:
    QMessageBox::StandardButton ask(QMessageBox::Icon icon, const QString &title,
        const QString &text, QMessageBox::StandardButtons buttons) override
    {
        const QMessageBox::StandardButton yes = YesNoPrompt::ask(icon, title, text, buttons);
        return text.contains(QStringLiteral("Closing the project drops them")) ? QMessageBox::No
                                                                               : yes;
    }
};

} // namespace

// A reject the file refused is held; every command that would close the project asks first
// (naming the file), and answered No leaves the project open with the edit held: Open Project,
// a project of the recent list, a "#CreateProject" script, Rename in the project properties,
// and Quit.
TEST_F(PointEditsRefusedTest, EveryCloseWithAnEditHeldAsksFirst)
{
    const QString otherFolder = folder.filePath(QStringLiteral("other"));
    ASSERT_TRUE(QDir().mkpath(otherFolder));
    const QString other = makeHarbourLineProject(otherFolder, nullptr);
    ASSERT_FALSE(other.isEmpty());
    const QString sources = folder.filePath(QStringLiteral("sources"));
    ASSERT_TRUE(QDir().mkpath(sources));
    surface(sources + QStringLiteral("/bay.tvlres"), 0, 4);
    const QString script = folder.filePath(QStringLiteral("ToSWScript.txt"));
    {
        QFile file(script);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QStringLiteral("#CreateProject,ParentFolder=\"%1\",Name=\"Bay\","
                                  "GridCellSize=\"1.000\",ImportFolder=\"%2\","
                                  "Filter=\"*.tvlres\"\r\n")
                       .arg(folder.path(), sources)
                       .toLocal8Bit());
    }

    struct Path
    {
        const char *name;
        std::function<void(MainWindow &)> close;
    };
    const Path paths[] = {
        { "Open Project", [](MainWindow &window) { window.menuCommands().run("OnOpenProject"); } },
        { "Open Recent",
            [&other](MainWindow &window) {
                Tvl::Testing::ModalAnswer<DiaRecentProjects> recent([&other](
                                                                        DiaRecentProjects &dialog) {
                    for (int row = 0;
                         row < dialog.table()->rowCount() && dialog.selectedPath() != other; ++row)
                        dialog.table()->selectRow(row);
                    dialog.OnButtonOpen();
                });
                window.OnOpenRecentFileDialog();
                EXPECT_EQ(recent.answered(), 1);
            } },
        { "script",
            [&script](MainWindow &window) {
                window.decideStartAction({ QStringLiteral("Sweldra"), script });
                QElapsedTimer waited;
                waited.start();
                while (waited.elapsed() < 4 * MainWindow::StartDelayMs)
                    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            } },
        { "Rename",
            [](MainWindow &window) {
                Tvl::Testing::ModalAnswer<DiaRenameProject> rename([](DiaRenameProject &dialog) {
                    dialog.findChild<QLineEdit *>(QStringLiteral("edtProjectName"))
                        ->setText(QStringLiteral("Marina"));
                    dialog.accept();
                });
                Tvl::Testing::ModalAnswer<DiaProjectProperties> properties(
                    [](DiaProjectProperties &dialog) {
                        dialog.findChild<QPushButton *>(QStringLiteral("btnRename"))->click();
                        dialog.accept();
                    });
                window.actionNamed(QStringLiteral("actionProject_Properties"))->trigger();
            } },
        { "Quit", [](MainWindow &window) { window.close(); } },
    };
    for (const Path &path : paths) {
        SCOPED_TRACE(path.name);
        ASSERT_NO_FATAL_FAILURE(makeProject(QString::fromLatin1(path.name)));
        auto keep = std::make_shared<KeepHeldEditsPrompt>();
        auto files = std::make_shared<Tvl::Testing::ScriptedFileChooser>();
        files->answers << other;
        MainWindow window(keep, files);
        // Both projects in the recent list, this one open.
        ASSERT_TRUE(window.loadProject(other));
        ASSERT_TRUE(window.loadProject(index));
        placeArea(window);
        immutable = setImmutable(pointFile, true);
        if (!immutable)
            GTEST_SKIP() << "chattr +i does not work here";
        rejectIn3D(window);
        ASSERT_TRUE(window.project().holdsRefusedEdits());
        keep->questions.clear();

        path.close(window);
        EXPECT_EQ(keep->questions.filter(QStringLiteral("Closing the project drops them"))
                      .filter(QDir::toNativeSeparators(pointFile))
                      .size(),
            1)
            << keep->questions.join('\n').toStdString();
        EXPECT_TRUE(window.projectIsOpen());
        EXPECT_EQ(window.project().getIndexFilePath(), index);
        EXPECT_TRUE(window.project().holdsRefusedEdits());
        EXPECT_FALSE(QFileInfo::exists(folder.filePath(QStringLiteral("Bay"))));
        ASSERT_TRUE(setImmutable(pointFile, false));
        immutable = false;
        EXPECT_TRUE(window.project().saveProject()) << window.project().lastError().toStdString();
    }
}

// The session's end closes the project without a box, dropping a reject its file refused: the
// next start tells it, naming the file, once.
TEST_F(PointEditsRefusedTest, EditsTheSessionsEndDroppedAreToldAtTheNextStart)
{
    ASSERT_NO_FATAL_FAILURE(makeProject(QStringLiteral("session")));
    {
        MainWindow window(prompt);
        ASSERT_NO_FATAL_FAILURE(openUnwritable(window));
        if (!immutable)
            GTEST_SKIP() << "chattr +i does not work here";
        rejectIn3D(window);
        ASSERT_TRUE(window.project().holdsRefusedEdits());
        messages.clear();
        // The slot takes no argument, so the manager is never read.
        alignas(std::max_align_t) char manager[256] = {};
        ASSERT_TRUE(QMetaObject::invokeMethod(qApp, "commitDataRequest", Qt::DirectConnection,
            QGenericArgument("QSessionManager&", manager)));
        EXPECT_FALSE(window.projectIsOpen());
        EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    }
    ASSERT_TRUE(setImmutable(pointFile, false));
    immutable = false;
    for (int start = 0; start < 2; ++start) {
        MainWindow next(prompt);
        messages.clear();
        next.decideStartAction({ QStringLiteral("Sweldra"), index });
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 4 * MainWindow::StartDelayMs)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        EXPECT_EQ(messages.filter(QStringLiteral("The session ended while point edits were held"))
                      .filter(QDir::toNativeSeparators(pointFile))
                      .size(),
            start == 0 ? 1 : 0)
            << messages.join('\n').toStdString();
    }
}

// A view's edit whose undo step is kept alone (330 MiB or more; the limits made small here) or
// not kept at all (990 MiB or more): the user is told in a box of its own that the earlier undo
// steps went, or that the edit cannot be undone, and the stack holds what is said.
TEST_F(PointEditsRefusedTest, AViewEditWhoseStepIsKeptAloneOrNotKeptTellsThatTheUndoStepsWent)
{
    const auto edits = editsAfterTheFirst();
    for (const bool keptAlone : { true, false }) {
        for (const auto &[view, edit] : edits) {
            SCOPED_TRACE(std::string(view) + (keptAlone ? ", kept alone" : ", not kept"));
            ASSERT_NO_FATAL_FAILURE(makeProject(QStringLiteral("alone %1 %2")
                                                    .arg(QLatin1String(view))
                                                    .arg(keptAlone)));
            MainWindow window(prompt);
            ASSERT_TRUE(window.loadProject(index));
            placeArea(window);
            ProjectManagement &project = window.project();
            window.On3DViewPointsSelected(1, { 0 });
            ASSERT_EQ(project.undoStack().count(), 1);
            messages.clear();
            project.setUndoStepLimits(1, keptAlone ? 1038090240ull : 1);
            edit(window);
            EXPECT_EQ(project.undoStack().count(), keptAlone ? 1 : 0);
            const QString told = messages.join(QLatin1Char('\n'));
            EXPECT_EQ(messages.filter(QStringLiteral("The undo steps were let go")).size(), 1)
                << told.toStdString();
            EXPECT_TRUE(told.contains(keptAlone ? QStringLiteral("kept alone")
                                                : QStringLiteral("cannot be undone")))
                << told.toStdString();
            EXPECT_TRUE(project.takeNotices().isEmpty());
        }
    }
}
