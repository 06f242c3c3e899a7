#include "shell/commands/ProjectEditsCommands.h"

#include "SweldraProjectMaker.h"
#include "WindowlessCommandContext.h"

#include "EditSourceFiles.h"
#include "WriterFixtures.h"

#include "editing/operations/SopSaveEdits.h"
#include "project/ProjectManagement.h"
#include "shell/DiaExportEdits.h"
#include "store/Index.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <tuple>

namespace {

class ProjectEditsCommandsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(openHarbourLineProject(
            context.project(), folder.path(), QStringLiteral("SweldraProjectEditsCommandsTest")));
    }

    // Saves the line's state, imports the line again as the other, and restores the state: the
    // restore's message; the soundings rejected after it ("x/y"), those of the line imported
    // again that were saved rejected.
    void expectRestore(const std::vector<Tvl::Data::PingResult> &line,
        const std::vector<Tvl::Data::PingResult> &again, const QString &told,
        const QStringList &rejected);

    QTemporaryDir folder;
    WindowlessCommandContext context;
    QString editsFolder = QStringLiteral("/kept");
    // The line's file name.
    QString lineName = QStringLiteral("quay.tvlres");
    int slices = 0;
    ProjectEditsCommands commands { context, context.runner(), editsFolder, [this] { ++slices; } };
};

// Pings first to first + 7 of a line along the quay, two soundings each at x = 40.5 + p,
// numbered by their place in the file, at the times the function gives; the first sounding of
// the pings named rejected.
std::vector<Tvl::Data::PingResult> quayLine(
    int first, const std::function<double(int)> &timeOf, const std::set<int> &rejected = {})
{
    std::vector<Tvl::Data::PingResult> pings;
    for (int p = first; p < first + 8; ++p) {
        const double x = 40.0 + p + 0.5;
        pings.push_back(WriterFixtures::makePing(
            timeOf(p), x, 1.0, { { { x, 0.5 }, -4.0 }, { { x, 1.5 }, -5.0 } }));
        pings.back().pingNumber = 1 + p - first;
        if (rejected.count(p) > 0)
            pings.back().beams[0].flags |= 0x25;
    }
    return pings;
}

void ProjectEditsCommandsTest::expectRestore(const std::vector<Tvl::Data::PingResult> &line,
    const std::vector<Tvl::Data::PingResult> &again, const QString &told,
    const QStringList &rejected)
{
    ProjectManagement &project = context.project();
    const QString source = folder.filePath(lineName);
    ASSERT_EQ(addResultFile(project, source, line), 0);
    QDir().mkpath(project.getEditStatesFolder());
    SopSaveEdits save(project.getEditStatesFolder(), false);
    ASSERT_EQ(context.runner().run(save).result, ISpatialOperation::Done);
    ASSERT_FALSE(save.writtenPath().isEmpty());

    ASSERT_TRUE(WriterFixtures::writeResultFile(source, again));
    AddFilesSetup reimport;
    reimport.files = QStringList { source };
    reimport.projectName = project.getProjectName();
    reimport.crs = project.getIndex().getProjectCrs();
    reimport.reimportExisting = true;
    ASSERT_EQ(project.addFiles(reimport, nullptr).status, 0);

    context.chooser.answers << save.writtenPath();
    context.told.clear();
    commands.restoreEdits();
    ASSERT_FALSE(context.told.isEmpty());
    EXPECT_EQ(context.told.last().toStdString(),
        (QStringLiteral("Edit File: ") + QFileInfo(save.writtenPath()).fileName() + told)
            .toStdString());
    project.fileCache().flushAll();
    const auto entry = project.getIndex().findFileByName(lineName);
    ASSERT_NE(entry, project.getIndex().end());
    QStringList found;
    for (const Tvl::Data::PingResult &ping :
        WriterFixtures::readResultFile(project.getIndex().getFilePath(entry)))
        for (const Tvl::Data::PingBeam &beam : ping.beams)
            if (beam.flags & 0x01)
                found << QStringLiteral("%1/%2/%3").arg(beam.easting).arg(beam.northing).arg(beam.height);
    QStringList wanted = rejected;
    wanted.sort();
    found.sort();
    EXPECT_EQ(found.join(' ').toStdString(), wanted.join(' ').toStdString());
}

// Pings first to first + count - 1 of a line along the quay, two soundings each 1 m apart
// across, numbered by their place in the file or their own (100 + p), at the times and along-
// track places the functions give, of system 1 (with heads, system 1 and 2 in turn, each ping
// taken twice); with rough soundings each ping's heights its own, as a real seabed gives them;
// moved by dx. The first sounding of the pings named rejected.
struct Line
{
    int first = 0;
    int count = 8;
    std::function<double(int)> timeOf;
    std::function<double(int)> placeOf = [](int p) { return double(p); };
    bool ownNumbers = false;
    bool heads = false;
    bool singleBeam = false;
    bool rough = true;
    // The steps of the rough pattern; what each ping's heights are all moved by (a tide, a
    // draft, a heave of its own).
    double relief = 0.05;
    std::function<double(int)> liftOf = [](int) { return 0.0; };
    // How much deeper the second sounding lies (a swath bent by another sound velocity).
    double bent = 0.0;
    double dx = 0.0;
    std::set<int> rejected;
};

// A height pattern no two pings share, in steps of the line's relief.
double roughnessOf(const Line &line, int p, int system)
{
    return line.rough ? line.relief * ((37 * p * p + 11 * system + 1010) % 101) : 0.0;
}

std::vector<Tvl::Data::PingResult> pingsOf(const Line &line)
{
    std::vector<Tvl::Data::PingResult> pings;
    for (int p = line.first; p < line.first + line.count; ++p) {
        for (int system = 1; system <= (line.heads ? 2 : 1); ++system) {
            const double x = 40.5 + line.placeOf(p) + line.dx;
            const double rough = roughnessOf(line, p, system);
            const double lift = line.liftOf(p);
            std::vector<std::pair<std::pair<double, double>, double>> soundings {
                { { x, 0.5 }, -4.0 - rough + lift }
            };
            if (!line.singleBeam)
                soundings.push_back({ { x, 1.5 }, -5.0 + rough + lift - line.bent });
            pings.push_back(WriterFixtures::makePing(line.timeOf(p), x, 1.0, soundings, system));
            pings.back().pingNumber = line.ownNumbers ? 100 + p : int(pings.size());
            if (line.rejected.count(p) > 0)
                pings.back().beams[0].flags |= 0x25;
        }
    }
    return pings;
}

// Where the first sounding of ping p of the line's system lies, and its height.
QString firstSoundingOf(const Line &line, int p, int system = 1)
{
    return QStringLiteral("%1/0.5/%2")
        .arg(40.5 + line.placeOf(p) + line.dx)
        .arg(-4.0 - roughnessOf(line, p, system) + line.liftOf(p));
}

} // namespace

// The file dialog starts in the project's edit states folder; cancelled, nothing is loaded and
// no question asked.
TEST_F(ProjectEditsCommandsTest, ARestoreStartsInTheEditStatesFolder)
{
    commands.restoreEdits();
    EXPECT_EQ(context.chooser.proposed, QStringList({ context.project().getEditStatesFolder() }));
    EXPECT_TRUE(context.told.isEmpty());
    EXPECT_EQ(slices, 0);
}

// A cancelled export dialog exports nothing and keeps the last folder.
TEST_F(ProjectEditsCommandsTest, ACancelledExportKeepsTheFolder)
{
    int shown = 0;
    context.answer = [&shown](QDialog &dialog) {
        shown += dynamic_cast<DiaExportEdits *>(&dialog) != nullptr;
        dialog.reject();
    };
    commands.exportEdits();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(editsFolder, QStringLiteral("/kept"));
    EXPECT_TRUE(context.told.isEmpty());
}

TEST(ProjectEditsCommands, WithoutAProjectARestoreAsksForNoFile)
{
    WindowlessCommandContext context;
    QString editsFolder;
    ProjectEditsCommands commands { context, context.runner(), editsFolder, {} };
    commands.restoreEdits();
    EXPECT_TRUE(context.chooser.proposed.isEmpty());
}

// A line whose pings share one time, numbered by their order in the file, saved with the rejects
// of the first soundings of pings 2 and 5 (x 42.5 and 45.5), then imported again with one ping
// more at its start: Restore Project Edits rejects no other sounding and warns of both records.
TEST_F(ProjectEditsCommandsTest, ARestoreAfterAPingWasAddedAtTheStartRejectsNoOtherSounding)
{
    const auto shared = [](int) { return 1.7e9; };
    expectRestore(quayLine(0, shared, { 2, 5 }), quayLine(-1, shared),
        QStringLiteral("\nModifications were made to 2  ping(s)."),
        { QStringLiteral("42.5/0.5/-4"), QStringLiteral("45.5/0.5/-4") });
}

// A line of two heads whose pings come in pairs sharing a time, numbered by their order in the
// file, saved with the reject of the first sounding of its first ping (x 40.5), then imported
// again without that ping: the ping that shared its time is alone at it and has its number, and
// Restore Project Edits rejects no sounding and warns of the record.
TEST_F(ProjectEditsCommandsTest, ARestoreAfterTheFirstPingOfAPairWasDroppedRejectsNoOtherSounding)
{
    const auto pairs = [](int p) { return 1.7e9 + std::floor(p / 2.0); };
    expectRestore(quayLine(0, pairs, { 0 }), quayLine(1, pairs),
        QStringLiteral("\nNo pings were modified.\nWarning: For 1 edit records a matching ping "
                       "could not be found."),
        {});
}

// Two systems whose pings share every time (two heads, two single-beam channels), numbered by
// the pings or by their order in the file, the first sounding of the pings 2 and 5 of both
// rejected and saved, imported again moved 5 cm (corrected navigation): each system's times tell
// its pings apart, so Restore Project Edits puts the four rejects back where they were.
TEST_F(ProjectEditsCommandsTest, ARestoreAfterAMovePutsTheRejectsOfTwoSystemsSharingTimesBack)
{
    const struct
    {
        const char *what;
        bool ownNumbers;
        bool singleBeam;
    } cases[] = { { "two heads, own numbers", true, false },
        { "two heads, numbered by order", false, false },
        { "two single-beam channels", false, true } };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        lineName = QStringLiteral("systems%1.tvlres").arg(n++);
        Line line;
        line.timeOf = [](int p) { return 1.7e9 + 0.25 * p; };
        line.heads = true;
        line.ownNumbers = c.ownNumbers;
        line.singleBeam = c.singleBeam;
        // Alike pings: only the times and the order tell them apart.
        line.rough = false;
        line.rejected = { 2, 5 };
        Line again = line;
        again.rejected.clear();
        again.dx = 0.05;
        expectRestore(pingsOf(line), pingsOf(again),
            QStringLiteral("\nModifications were made to 4  ping(s)."),
            { firstSoundingOf(again, 2, 1), firstSoundingOf(again, 2, 2),
                firstSoundingOf(again, 5, 1), firstSoundingOf(again, 5, 2) });
    }
}

// A line of 12 pings, 4 a second, its position held for 2 pings (or one time and one position
// for all), rough or alike soundings, numbered by order, the first sounding of pings 3 and 5
// rejected and saved, imported again with one or two pings more or fewer at its start. Pings of
// one time and one place are told apart by their soundings' heights alone: Restore Project Edits
// puts the rejects back on the pings they were saved on, and where the pings look all alike it
// puts them on none and warns.
TEST_F(ProjectEditsCommandsTest, ARestoreOfAHeldPositionPutsNoRejectOnANeighbouringPing)
{
    const auto held = [](int p) { return std::floor(p / 2.0) * 2.0; };
    const auto still = [](int) { return 0.0; };
    int n = 0;
    for (const bool oneTime : { false, true }) {
        for (const bool rough : { true, false }) {
            for (const int first : { -1, 1, -2, 2 }) {
                SCOPED_TRACE(testing::Message() << (oneTime ? "one time" : "held for 2") << ", "
                                                << (rough ? "rough" : "alike") << ", first ping "
                                                << first);
                Line line;
                line.count = 12;
                line.timeOf = [&](int p) { return 1.7e9 + (oneTime ? still(p) : held(p)) / 4.0; };
                line.placeOf = oneTime ? std::function<double(int)>(still) : held;
                line.rough = rough;
                line.rejected = { 3, 5 };
                Line again = line;
                again.rejected.clear();
                again.first = first;
                again.count = 12 - first;
                const std::vector<Tvl::Data::PingResult> saved = pingsOf(line);
                const std::vector<Tvl::Data::PingResult> reimported = pingsOf(again);
                const QString told = rough
                    ? QStringLiteral("\nModifications were made to 2  ping(s).")
                    : QStringLiteral("\nNo pings were modified.\nWarning: For 2 edit records a "
                                     "matching ping could not be found.");
                QStringList rejected;
                if (rough)
                    rejected << firstSoundingOf(again, 3) << firstSoundingOf(again, 5);
                lineName = QStringLiteral("held%1.tvlres").arg(n++);
                expectRestore(saved, reimported, told, rejected);
            }
        }
    }
}

// A line whose position is held for 2 pings, the soundings of the pair alike, the first ping's
// first sounding rejected and saved, imported again without that ping: the ping left at that
// time and place is not the record's, and Restore Project Edits rejects nothing and warns.
TEST_F(ProjectEditsCommandsTest, ARestoreAfterTheFirstPingOfAHeldPairWasDroppedRejectsNothing)
{
    const auto held = [](int p) { return std::floor(p / 2.0) * 2.0; };
    Line line;
    line.timeOf = [&](int p) { return 1.7e9 + held(p); };
    line.placeOf = held;
    line.rough = false;
    line.rejected = { 0 };
    Line again = line;
    again.rejected.clear();
    again.first = 1;
    again.count = 7;
    expectRestore(pingsOf(line), pingsOf(again),
        QStringLiteral("\nNo pings were modified.\nWarning: For 1 edit records a matching ping "
                       "could not be found."),
        {});
}

// A line of 8 pings 1 s apart, rough soundings, the first sounding of pings 3 and 5 rejected and
// saved, imported again with every time 2 s later (another time system), as it was or moved
// 5 cm: a time now names the ping two before, whose soundings are not those saved; Restore
// Project Edits puts the rejects back on pings 3 and 5.
TEST_F(ProjectEditsCommandsTest, ARestoreAfterEveryTimeMovedByWholeIntervalsPutsNoRejectElsewhere)
{
    int n = 0;
    for (const bool ownNumbers : { true, false }) {
        for (const double dx : { 0.0, 0.05 }) {
            SCOPED_TRACE(testing::Message() << (ownNumbers ? "own numbers" : "numbered by order")
                                            << ", moved " << dx);
            Line line;
            line.timeOf = [](int p) { return 1.7e9 + p; };
            line.ownNumbers = ownNumbers;
            line.rejected = { 3, 5 };
            Line again = line;
            again.rejected.clear();
            again.timeOf = [](int p) { return 1.7e9 + p + 2.0; };
            again.dx = dx;
            lineName = QStringLiteral("late%1.tvlres").arg(n++);
            expectRestore(pingsOf(line), pingsOf(again),
                QStringLiteral("\nModifications were made to 2  ping(s)."),
                { firstSoundingOf(again, 3), firstSoundingOf(again, 5) });
        }
    }
}

// A two-head .all (serials 101 and 102, 10 pings each, the heads' pings sharing times), the
// first sounding of the pings 3 and 5 of the file rejected and saved in a project in UTM zone
// 31 N, then restored into a project in zone 32 N that holds the same file: its soundings lie
// elsewhere, but each head's times tell its pings apart, and both rejects come back there.
TEST(ProjectEditsCommands, ARestoreIntoAnotherCrsPutsATwoHeadLinesRejectsBack)
{
    QTemporaryDir settings;
    QTemporaryDir first;
    QTemporaryDir second;
    ASSERT_TRUE(settings.isValid() && first.isValid() && second.isValid());
    QCoreApplication::setOrganizationName(QStringLiteral("TarvelinTest"));
    QCoreApplication::setApplicationName(QStringLiteral("SweldraProjectEditsCrsTest"));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    const EditSourceFiles::SourceFile line = EditSourceFiles::allFile(10, false, 2, 101, 0.01f);

    WindowlessCommandContext saving;
    const qint32 savedId
        = EditSourceFiles::projectOf(saving.project(), first, QStringLiteral("line.all"), line.bytes);
    ASSERT_GE(savedId, 0);
    std::vector<Tvl::Data::PingResult> pings = EditSourceFiles::projectPings(saving.project(), savedId);
    ASSERT_EQ(pings.size(), 20u);
    ASSERT_NE(pings[3].systemId, pings[4].systemId) << "the heads are one system";
    // Each rejected sounding by its ping's system, number and time.
    std::set<std::tuple<qint32, qint32, double>> wanted;
    for (const size_t p : { 3, 5 }) {
        pings[p].beams[0].flags |= 0x25;
        wanted.insert({ pings[p].systemId, pings[p].pingNumber, pings[p].time });
    }
    ASSERT_TRUE(EditSourceFiles::storeEdits(saving.project(), pings));
    QDir().mkpath(saving.project().getEditStatesFolder());
    SopSaveEdits save(saving.project().getEditStatesFolder(), false);
    ASSERT_EQ(saving.runner().run(save).result, ISpatialOperation::Done);

    WindowlessCommandContext context;
    const qint32 id = EditSourceFiles::projectOf(context.project(), second, QStringLiteral("line.all"),
        line.bytes, [](AddFilesSetup &s) { s.crs = Tvl::Math::CRSDef(32632); });
    ASSERT_GE(id, 0);
    const std::vector<Tvl::Data::PingResult> before = EditSourceFiles::projectPings(context.project(), id);
    ASSERT_EQ(before.size(), 20u);
    ASSERT_GT(std::abs(before[3].beams[0].easting - pings[3].beams[0].easting), 1000.0)
        << "the soundings lie where they lay in zone 31";
    QString editsFolder;
    ProjectEditsCommands commands { context, context.runner(), editsFolder, {} };
    context.chooser.answers << save.writtenPath();
    commands.restoreEdits();
    ASSERT_FALSE(context.told.isEmpty());
    EXPECT_EQ(context.told.last().toStdString(),
        (QStringLiteral("Edit File: ") + QFileInfo(save.writtenPath()).fileName()
            + QStringLiteral("\nModifications were made to 2  ping(s)."))
            .toStdString());
    context.project().fileCache().flushAll();
    std::set<std::tuple<qint32, qint32, double>> rejected;
    for (const Tvl::Data::PingResult &ping : EditSourceFiles::projectPings(context.project(), id))
        for (size_t b = 0; b < ping.beams.size(); ++b)
            if (ping.beams[b].flags & 0x01) {
                EXPECT_EQ(b, 0u);
                rejected.insert({ ping.systemId, ping.pingNumber, ping.time });
            }
    EXPECT_EQ(rejected, wanted);
}

// A line of 12 rough pings numbered by order, the first sounding of pings 3 and 5 rejected and
// saved, imported again with every height 0.37 m higher (another tide) or each ping moved by a
// heave of its own, its times distinct 0.25 s apart or its position held for 2 pings with a
// ping more at the start: a shift of a whole ping's heights leaves its shape, and Restore
// Project Edits puts both rejects back on their soundings at their new heights.
TEST_F(ProjectEditsCommandsTest, ARestoreAfterEveryPingsHeightsMovedPutsTheRejectsBack)
{
    const auto held = [](int p) { return std::floor(p / 2.0) * 2.0; };
    const auto tide = [](int) { return 0.37; };
    // Heave of -0.2 to 0.2 m, another each ping.
    const auto heave = [](int p) { return 0.1 * double((7 * p + 100) % 5 - 2); };
    int n = 0;
    for (const bool holding : { false, true }) {
        for (const bool perPing : { false, true }) {
            SCOPED_TRACE(testing::Message() << (holding ? "held for 2" : "distinct times") << ", "
                                            << (perPing ? "heave" : "tide"));
            Line line;
            line.count = 12;
            line.timeOf = [&](int p) { return 1.7e9 + (holding ? held(p) : double(p)) / 4.0; };
            if (holding)
                line.placeOf = held;
            line.rejected = { 3, 5 };
            Line again = line;
            again.rejected.clear();
            again.liftOf = perPing ? std::function<double(int)>(heave) : tide;
            if (holding) {
                again.first = -1;
                again.count = 13;
            }
            lineName = QStringLiteral("lifted%1.tvlres").arg(n++);
            expectRestore(pingsOf(line), pingsOf(again),
                QStringLiteral("\nModifications were made to 2  ping(s)."),
                { firstSoundingOf(again, 3), firstSoundingOf(again, 5) });
        }
    }
}

// Pings of a held position whose heights differ by 3 cm steps at 4.5 m, the first sounding of
// pings 3 and 5 rejected and saved, imported again with a ping more at the start: with heights
// as they were, each ping's shape is its own to the millimetre and Restore Project Edits puts
// the rejects back; with the swath bent by another sound velocity (the second sounding 4 cm
// deeper) the neighbours agree as well as the ping itself, nothing else tells them apart, and it
// rejects nothing and warns.
TEST_F(ProjectEditsCommandsTest, ARestoreOfAHeldPositionOfPingsAlikeWithinAReimportWarns)
{
    const auto held = [](int p) { return std::floor(p / 2.0) * 2.0; };
    int n = 0;
    for (const double bent : { 0.0, 0.04 }) {
        SCOPED_TRACE(testing::Message() << "bent " << bent);
        Line line;
        line.count = 12;
        line.timeOf = [&](int p) { return 1.7e9 + held(p) / 4.0; };
        line.placeOf = held;
        line.relief = 0.01;
        line.rejected = { 3, 5 };
        Line again = line;
        again.rejected.clear();
        again.first = -1;
        again.count = 13;
        again.bent = bent;
        lineName = QStringLiteral("alike%1.tvlres").arg(n++);
        if (bent == 0.0)
            expectRestore(pingsOf(line), pingsOf(again),
                QStringLiteral("\nModifications were made to 2  ping(s)."),
                { firstSoundingOf(again, 3), firstSoundingOf(again, 5) });
        else
            expectRestore(pingsOf(line), pingsOf(again),
                QStringLiteral("\nNo pings were modified.\nWarning: For 2 edit records a "
                               "matching ping could not be found."),
                {});
    }
}
