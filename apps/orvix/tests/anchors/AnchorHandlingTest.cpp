/*
 * Feeds vehicle positions and anchor state observations to the anchor handling and checks the
 * states, the anchor positions, the text log and the status file that result. The first tests call
 * AnchorHandlingContainer directly; later ones go through ObjectDetection, which passes messages
 * on, publishes the status on its ticks and reports log failures. A configuration has to be
 * applied before positions or states have an effect. Time comes from variables that the tests move
 * by hand, except in the pulled disk test, which runs in real time. The disk tests skip themselves
 * where the needed file system cannot be mounted.
 */
#include "acquisition/bus/OrvixMessage.h"
#include "acquisition/items/Message_ParsedData.h"
#include "acquisition/items/RawDataStatus.h"
#include "data/raw/RawDataAux.h"
#include "data/results/AnchorStatusContainer.h"
#include "data/results/VehiclePosResult.h"
#include "modules/ObjectDetection.h"
#include "modules/anchors/AnchorHandlingContainer.h"
#include "surveyconfig/Creator.h"
#include "surveyconfig/systems/SystemAuxiliary.h"
#include "testing/ExfatDisk.h"
#include "testing/FullDisk.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>

#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

using namespace Tvl;
using Tvl::Anchors::AnchorHandlingContainer;

namespace {

// The configuration and the messages both use these ids, so a position or state reaches an anchor
// only if they agree. They all differ, which makes a mix-up between vehicle, offset and
// observation show.
constexpr int bargeId = 1;
constexpr int tug1Id = 31;
constexpr int tug2Id = 32;
constexpr int auxId = 70;
constexpr int obsA = 700001;
constexpr int obsB = 700002;
constexpr int fairleadA = 901;
constexpr int fairleadB = 902;
constexpr int roller1 = 911;
constexpr int roller2 = 912;

// A barge (vehicle 1) with two anchors on fairleads 901 and 902, state observations
// 700001 and 700002 (or both on the first), and two tugs with rollers 911 and 912.
SurveyConfig::SurveyConfiguration configuration(bool shared = false, bool enabled = true)
{
    SurveyConfig::Creator creator;
    SurveyConfig::SurveyConfiguration config = creator.createConfiguration(QStringLiteral("Barge"));
    config.vehicles[0].setId(bargeId);
    for (int id : { tug1Id, tug2Id }) {
        // The names become "Tug 31" and "Tug 32", the picker names that the tests expect.
        SurveyConfig::Vehicle tug = creator.createBasicVehicle(QStringLiteral("Tug %1").arg(id));
        tug.setId(id);
        config.vehicles.append(tug);
    }
    auto aux = std::make_shared<SurveyConfig::SystemAuxiliary>();
    aux->setId(auxId);
    aux->setName(QStringLiteral("Anchor states"));
    aux->addObservation(SurveyConfig::ObsGeneric1, QStringLiteral("A"), 0, 0, 0);
    aux->addObservation(SurveyConfig::ObsGeneric1, QStringLiteral("B"), 1, 0, 0);
    config.vehicles[0].getSystems().append(aux);
    SurveyConfig::AnchorHandlingSetup &setup = config.anchorHandlingSetup;
    setup.setEnabled(enabled);
    // Each entry holds the name, the anchor id, the vehicle with the fairlead, the fairlead's
    // offset id and the state observation. With shared set, both anchors listen to 700001, so one
    // value changes both.
    setup.anchors = { { QStringLiteral("PS fwd"), 11, bargeId, fairleadA, obsA },
        { QStringLiteral("SB fwd"), 12, bargeId, fairleadB, shared ? obsA : obsB } };
    // The leading 1 and 2 are the state values that mean picked by that tug: a state of 2 gives
    // "Tug 32" as the picker and puts the anchor at roller 912.
    setup.tugs = { { 1, tug1Id, roller1 }, { 2, tug2Id, roller2 } };
    // In seconds. The module tests count on it: no status file 59 s after the start, but one after
    // 60.5 s.
    setup.saveInterval = 60;
    return config;
}

// The first of each pair is the offset id, a fairlead on the barge or a roller on a tug; the point
// is its easting, northing and height.
Data::VehiclePosResult position(
    int vehicleId, double time, std::initializer_list<std::pair<int, Math::Point3D>> offsets)
{
    Data::VehiclePosResult result;
    result.vehicleId = vehicleId;
    result.time = time;
    for (const auto &o : offsets) {
        Data::VehicleOffsetPosition p;
        p.offsetId = o.first;
        p.easting = o.second.x;
        p.northing = o.second.y;
        p.height = o.second.z;
        result.offsetPositions.push_back(p);
    }
    return result;
}

// Packs pairs of observation id and state value into one auxiliary message. Another systemId makes
// a message whose observation fits but whose source does not.
OrvixShared::Message_ParsedData states(
    double time, std::initializer_list<std::pair<int, double>> values, int systemId = auxId)
{
    auto item = std::make_shared<Data::RawDataAux>();
    for (const auto &v : values) {
        Data::ItemValue value(QByteArray(), SurveyConfig::ObsGeneric1, 0, 0);
        value.setDouble(v.second);
        value.setObservation(v.first);
        item->values().push_back(value);
    }
    item->getSource() = { systemId, 0 };
    item->setTimeTag(time);
    // With the time tag in use, the message's own time becomes the state change time, which is why
    // a test can expect 20.0 while the fixture's clock stands far later.
    item->setUseTimeTag(true);
    return OrvixShared::Message_ParsedData(item);
}

QStringList logLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray all = file.readAll();
    // Log lines end in CR LF, so a complete file leaves an empty last part: "a\r\nb\r\n" splits
    // into "a", "b" and "". Only an empty part is dropped, so a line cut off at the end would
    // remain and be seen by the tests.
    QStringList lines = QString::fromLatin1(all).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

class AnchorHandlingTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }

    // The clock reads the member now at each call, so changing it later moves the time of a
    // container that already exists. A second call on the same folder acts as a restart of the
    // program.
    std::unique_ptr<AnchorHandlingContainer> make()
    {
        return std::make_unique<AnchorHandlingContainer>(folder.path(), [this] { return now; });
    }
    const Data::AnchorStatus &anchor(const AnchorHandlingContainer &c, int i)
    {
        return c.statusContainer().anchors[std::size_t(i)];
    }

    QTemporaryDir folder;
    // The quarter second is exact in a double, and so are the sums and differences that the tests
    // form with it.
    double now = 1700000000.25;
};

// The tests reach this after each step that should move the anchor, and after those that should
// leave it in place.
void expectAt(const Data::AnchorStatus &a, double x, double y, double z)
{
    EXPECT_DOUBLE_EQ(a.anchorX, x);
    EXPECT_DOUBLE_EQ(a.anchorY, y);
    EXPECT_DOUBLE_EQ(a.anchorZ, z);
}

} // namespace

TEST_F(AnchorHandlingTest, PickedByTheBargeAtItsFairlead)
{
    auto c = make();
    ASSERT_TRUE(c->setConfiguration(configuration()));
    ASSERT_EQ(c->statusContainer().anchors.size(), 2u);
    EXPECT_EQ(anchor(*c, 0).name, "PS fwd");
    EXPECT_EQ(anchor(*c, 0).anchorId, 11);
    // Racked anchors follow their fairlead.
    ASSERT_TRUE(
        c->processVehiclePosition(position(bargeId, 10.0, { { fairleadA, { 100, 200, 3 } } })));
    expectAt(anchor(*c, 0), 100, 200, 3);
    EXPECT_EQ(anchor(*c, 0).anchorPosChangeTime, 10.0);
    // Created after the first position, so the count of one belongs to the state message alone.
    QSignalSpy spy(c.get(), &AnchorHandlingContainer::anchorDataChanged);
    ASSERT_TRUE(c->processParsedData(states(20.0, { { obsA, 90.0 } })));
    ASSERT_EQ(spy.count(), 1);
    EXPECT_TRUE(spy[0][0].toBool());
    EXPECT_EQ(anchor(*c, 0).state, 90);
    EXPECT_EQ(anchor(*c, 0).pickerName, "Barge");
    EXPECT_EQ(Anchors::AnchorLog::stateText(anchor(*c, 0)), "Picked By Barge");
    EXPECT_EQ(anchor(*c, 0).stateChangeTime, 20.0);
    expectAt(anchor(*c, 0), 100, 200, 3);
    // The second anchor listens to 700002, which was not in the message.
    EXPECT_EQ(anchor(*c, 1).state, 0);
}

TEST_F(AnchorHandlingTest, StatesOutsideTheSetAreIgnored)
{
    auto c = make();
    c->setConfiguration(configuration());
    // Only 0, 90, 100 and the numbers of the tugs in the set-up count as states. 3 would be a
    // third tug, and 99 and 101 lie right beside the value for dropped.
    for (double value : { 3.0, -1.0, 99.0, 101.0 })
        EXPECT_FALSE(c->processParsedData(states(20.0, { { obsA, value } }))) << value;
    EXPECT_FALSE(c->processParsedData(states(20.0, { { obsA, 2.0 } }, 5))); // other system
    EXPECT_EQ(anchor(*c, 0).state, 0);
    EXPECT_TRUE(c->processParsedData(states(20.0, { { obsA, 2.0 } })));
    EXPECT_EQ(anchor(*c, 0).pickerName, "Tug 32");
}

TEST_F(AnchorHandlingTest, TugCarriesDropsAndRackingWaitsForTheFairlead)
{
    auto c = make();
    c->setConfiguration(configuration());
    // The roller position comes before the pick, so the container already knows where to put the
    // anchor when the state arrives at 11.0.
    c->processVehiclePosition(position(tug1Id, 10.0, { { roller1, { 500, 600, 1 } } }));
    c->processParsedData(states(11.0, { { obsA, 1.0 } }));
    expectAt(anchor(*c, 0), 500, 600, 1); // at the roller at once
    c->processVehiclePosition(position(tug1Id, 12.0, { { roller1, { 510, 600, 1 } } }));
    expectAt(anchor(*c, 0), 510, 600, 1);
    EXPECT_EQ(anchor(*c, 0).anchorPosChangeTime, 12.0);
    c->processParsedData(states(13.0, { { obsA, 100.0 } }));
    EXPECT_EQ(Anchors::AnchorLog::stateText(anchor(*c, 0)), "Dropped");
    c->processVehiclePosition(position(tug1Id, 14.0, { { roller1, { 600, 600, 1 } } }));
    expectAt(anchor(*c, 0), 510, 600, 1); // stays where it was dropped
    // Racking changes the state at once but not the position: no fairlead position has been
    // received yet, so the anchor keeps its drop point until the barge reports at 16.0.
    c->processParsedData(states(15.0, { { obsA, 0.0 } }));
    EXPECT_EQ(Anchors::AnchorLog::stateText(anchor(*c, 0)), "Racked");
    expectAt(anchor(*c, 0), 510, 600, 1); // until the next fairlead position
    c->processVehiclePosition(position(bargeId, 16.0, { { fairleadA, { 100, 200, 3 } } }));
    expectAt(anchor(*c, 0), 100, 200, 3);
}

TEST_F(AnchorHandlingTest, TugNotSeenYetLeavesTheAnchorWhereItIs)
{
    auto c = make();
    c->setConfiguration(configuration());
    c->processVehiclePosition(position(bargeId, 10.0, { { fairleadA, { 100, 200, 3 } } }));
    // Tug 32 takes the anchor, but its roller has no position yet. The last fairlead position
    // stays, where an unset roller would have thrown the anchor to 0, 0, 0.
    c->processParsedData(states(11.0, { { obsA, 2.0 } }));
    expectAt(anchor(*c, 0), 100, 200, 3);
}

TEST_F(AnchorHandlingTest, SharedObservationLogsBothAnchorsInSetupOrder)
{
    auto c = make();
    c->setConfiguration(configuration(true));
    c->processVehiclePosition(position(
        bargeId, 10.0, { { fairleadA, { 100, 200, 3 } }, { fairleadB, { 103, 204, 3 } } }));
    // The container was never set online, so this change itself opens the log session, and the
    // session's heading comes ahead of the two change lines.
    ASSERT_TRUE(c->processParsedData(states(11.0, { { obsA, 90.0 } })));
    EXPECT_TRUE(c->logSessionOpen());
    const QStringList lines = logLines(c->logFilePath());
    ASSERT_EQ(lines.size(), 6); // start, two states, rule, two changes
    EXPECT_TRUE(lines[0].endsWith(",START SESSION"));
    EXPECT_EQ(lines[3], QString(72, QLatin1Char('-')));
    const QRegularExpression time(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d\\.\\d\\d\\d$"));
    const QStringList first = lines[4].split(QLatin1Char(','));
    ASSERT_EQ(first.size(), 10);
    EXPECT_TRUE(time.match(first[0]).hasMatch()) << first[0].toStdString();
    // The time in front is checked by pattern only. Distance and bearing at the end are zero
    // because an anchor picked by the barge sits on its fairlead.
    EXPECT_EQ(first.mid(1),
        QStringList({ "ANCHOR_CHANGE", "PS fwd", "11", "Picked By Barge", "100.000", "200.000",
            "3.000", "0.000", "0.000" }));
    EXPECT_EQ(lines[5].section(QLatin1Char(','), 1, 3), "ANCHOR_CHANGE,SB fwd,12");
    // The session opened for the change shows the states after it.
    EXPECT_EQ(lines[1].section(QLatin1Char(','), 1, 4), "ANCHOR_STATE,PS fwd,11,Picked By Barge");
}

TEST_F(AnchorHandlingTest, AnchorLineGivesDistanceAndBearingFromTheFairlead)
{
    Data::AnchorStatus a;
    a.name = QStringLiteral("Bow");
    a.anchorId = 4;
    a.state = 100;
    a.fairleadX = 100.0;
    a.fairleadY = 100.0;
    a.anchorX = 97.0;
    a.anchorY = 96.0; // 3-4-5 towards the south-west
    // The offset from fairlead to anchor is -3 east and -4 north, so the distance is 5. The
    // bearing runs clockwise from north: 180 + atan(3/4) = 180 + 36.870 = 216.870 degrees.
    EXPECT_EQ(Anchors::AnchorLog::anchorText(QStringLiteral("ANCHOR_STATE"), a),
        "ANCHOR_STATE,Bow,4,Dropped,97.000,96.000,0.000,5.000,216.870");
}

TEST_F(AnchorHandlingTest, SessionMarksFollowTheOnlineState)
{
    auto c = make();
    EXPECT_FALSE(c->setOnline(true)); // not enabled
    c->setConfiguration(configuration());
    EXPECT_TRUE(c->setOnline(true));
    // Going online twice returns false and writes nothing, which the line count below confirms.
    EXPECT_FALSE(c->setOnline(true));
    EXPECT_TRUE(c->setOnline(false));
    const QStringList lines = logLines(c->logFilePath());
    // Each mark takes four lines: the mark, the states of the two anchors and a rule. So START
    // stands at index 0, END at index 4 and the last rule at index 7.
    ASSERT_EQ(lines.size(), 8);
    // A session mark has more text and a blank before the time of day, unlike a change line, which
    // begins with the time.
    const QRegularExpression stamp(
        QStringLiteral("^.+ \\d\\d:\\d\\d:\\d\\d\\.\\d\\d\\d,START SESSION$"));
    EXPECT_TRUE(stamp.match(lines[0]).hasMatch()) << lines[0].toStdString();
    EXPECT_TRUE(lines[4].endsWith(",END SESSION"));
    EXPECT_EQ(lines[7], QString(72, QLatin1Char('-')));
}

TEST_F(AnchorHandlingTest, UnchangedSetupChangesNothingAndAChangedOneKeepsStates)
{
    auto c = make();
    auto config = configuration();
    c->setConfiguration(config);
    c->processParsedData(states(11.0, { { obsB, 90.0 } }));
    config.vehicles[0].setName(QStringLiteral("Renamed"));
    // The return value tells whether the anchor set-up differs. A new vehicle name is not part of
    // that, so it counts as unchanged.
    EXPECT_FALSE(c->setConfiguration(config));
    config.anchorHandlingSetup.anchors[0].name = QStringLiteral("PS aft");
    EXPECT_TRUE(c->setConfiguration(config));
    EXPECT_EQ(anchor(*c, 0).name, "PS aft");
    // Anchor 0 was renamed in the new set-up, yet the state that anchor 1 got under the old one
    // survives.
    EXPECT_EQ(anchor(*c, 1).state, 90);
    c->processParsedData(states(12.0, { { obsA, 90.0 } }));
    EXPECT_EQ(anchor(*c, 0).pickerName, "Renamed");
}

TEST_F(AnchorHandlingTest, StatusFileRestoresByPositionOnTheFirstSetup)
{
    {
        auto c = make();
        c->setConfiguration(configuration());
        // The roller is known before the pick, so the anchor stands at 7, 8, 9 when the state is
        // saved. The inner block ends the first container before the second one reads the file.
        c->processVehiclePosition(position(tug2Id, 10.0, { { roller2, { 7, 8, 9 } } }));
        c->processParsedData(states(11.0, { { obsB, 2.0 } }));
        c->statusContainer().time = 12.0; // published once: the destructor saves
    }
    ASSERT_TRUE(QFile::exists(folder.filePath("TvlAnchorStatus.ini")));
    auto config = configuration();
    config.anchorHandlingSetup.anchors.resize(1);
    // A different anchor takes the second place in the list. It inherits the state, picker and
    // position saved for that place, while its name and id come from the set-up, as the match goes
    // by position and not by id.
    config.anchorHandlingSetup.anchors.push_back({ QStringLiteral("New"), 13, bargeId, 903, 0 });
    auto c = make();
    c->setConfiguration(config);
    EXPECT_EQ(anchor(*c, 1).name, "New");
    EXPECT_EQ(anchor(*c, 1).anchorId, 13);
    EXPECT_EQ(anchor(*c, 1).state, 2);
    EXPECT_EQ(anchor(*c, 1).pickerName, "Tug 32");
    expectAt(anchor(*c, 1), 7, 8, 9);
    EXPECT_EQ(anchor(*c, 0).state, 0);
}

// A status file hand-edited or damaged: each group goes to the set-up's anchor of its number,
// groups past the set-up's two anchors are not read, and a huge count or number walks nothing
// the file does not hold.
TEST_F(AnchorHandlingTest, StatusFileGroupsGoToTheirOwnAnchorsOfTheSetup)
{
    // The fields first and second are the states expected for the set-up's two anchors; 0 means
    // that the file held no group for that one.
    struct Case
    {
        const char *what;
        QByteArray file;
        int first;
        int second;
    };
    const Case cases[] = {
        { "fewer groups", "[Overall]\nAnchorCount=1\n[Anchor1]\nState=3\n", 3, 0 },
        { "more groups",
            "[Overall]\nAnchorCount=3\n[Anchor1]\nState=3\n[Anchor2]\nState=4\n"
            "[Anchor3]\nState=5\n",
            3, 4 },
        { "a group missing", "[Overall]\nAnchorCount=2\n[Anchor2]\nState=4\n", 0, 4 },
        { "huge count and number",
            "[Overall]\nAnchorCount=2000000000\n[Anchor1]\nState=3\n"
            "[Anchor2000000000]\nState=9\n",
            3, 0 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The file has to be in place before the container is made and gets its first set-up,
        // because it is read only that once.
        Tvl::Testing::putFileBytes(folder.filePath("TvlAnchorStatus.ini"), c.file);
        QElapsedTimer timer;
        timer.start();
        auto container = make();
        container->setConfiguration(configuration());
        // A loop up to the count or group number of 2000000000 would run far past this limit; the
        // bound is wide enough for a slow machine.
        EXPECT_LT(timer.elapsed(), 5000);
        ASSERT_EQ(container->statusContainer().anchors.size(), 2u);
        EXPECT_EQ(anchor(*container, 0).state, c.first);
        EXPECT_EQ(anchor(*container, 1).state, c.second);
        // The groups in the file hold no name, and the one from the set-up must not be lost over
        // that.
        EXPECT_EQ(anchor(*container, 1).name, "SB fwd");
    }
}

TEST_F(AnchorHandlingTest, DisabledFirstSetupNeverRestores)
{
    {
        auto c = make();
        c->setConfiguration(configuration());
        c->processParsedData(states(11.0, { { obsA, 90.0 } }));
        // Saved by hand: no status was ever published here, so the end of the container is not
        // what writes the file.
        c->saveStatusFile();
    }
    auto c = make();
    // A disabled set-up still counts as the first one. It uses up the single chance to restore, so
    // enabling anchor handling afterwards starts from state 0 although the file holds 90.
    EXPECT_TRUE(c->setConfiguration(configuration(false, false)));
    EXPECT_TRUE(c->statusContainer().anchors.empty());
    c->setConfiguration(configuration());
    EXPECT_EQ(anchor(*c, 0).state, 0);
}

namespace {

// Lets a test own the module's clocks and look at what it publishes. The clocks are read through
// the pointers at each call, so the variables behind them must outlive the module.
class CapturingObjectDetection : public ObjectDetection
{
public:
    // The steady counter reads the clock unless given apart.
    CapturingObjectDetection(double *clock, const QString &folder, double *steady = nullptr)
        : ObjectDetection([clock] { return *clock; }, folder,
            [clock, steady] { return steady ? *steady : *clock; })
    { }
    // Takes the place of the real sending. The cast keeps anchor status messages and drops other
    // kinds, so the size of statuses counts published statuses only.
    void sendMessage(const OrvixShared::OrvixMessage &message) override
    {
        if (auto status
            = std::dynamic_pointer_cast<const Data::AnchorStatusContainer>(message.data()))
            statuses.push_back(status);
    }
    std::vector<std::shared_ptr<const Data::AnchorStatusContainer>> statuses;
};

} // namespace

TEST_F(AnchorHandlingTest, ModulePublishesWhileOnlineAndSavesAtTheInterval)
{
    CapturingObjectDetection module(&now, folder.path());
    module.applyConfiguration(configuration());
    module.anchorTick();
    EXPECT_TRUE(module.statuses.empty()); // offline
    OrvixShared::RawDataStatus online;
    online.online = true;
    module.onRawDataStatus(&online);
    EXPECT_TRUE(module.anchors().logSessionOpen());
    // The position is five seconds older than the clock, which separates the two times in the
    // status: time is that of the tick, latestChangeTime that of the position.
    const auto p = position(bargeId, now - 5.0, { { fairleadA, { 100, 200, 3 } } });
    module.onVehiclePosResult(&p); // the change ticks at once
    ASSERT_EQ(module.statuses.size(), 1u);
    EXPECT_DOUBLE_EQ(module.statuses[0]->time, now);
    EXPECT_DOUBLE_EQ(module.statuses[0]->latestChangeTime, now - 5.0);
    module.anchorTick(); // within 0.5 s
    EXPECT_EQ(module.statuses.size(), 1u);
    const QString statusFile = folder.filePath("TvlAnchorStatus.ini");
    EXPECT_FALSE(QFile::exists(statusFile));
    // Long enough for the next status but one second short of the save interval. The 1.5 s added
    // afterwards make 60.5 s and bring the file.
    now += 59.0;
    module.anchorTick();
    EXPECT_EQ(module.statuses.size(), 2u);
    EXPECT_FALSE(QFile::exists(statusFile));
    now += 1.5;
    module.anchorTick();
    EXPECT_TRUE(QFile::exists(statusFile));
}

// The system time steps back an hour, or on by a day, between ticks: the status still comes at
// most twice a second, and the status file is saved at its interval of real time, neither at
// once nor an hour late.
TEST_F(AnchorHandlingTest, ModuleSpacesStatusAndSavesOnTheCounterAcrossClockSteps)
{
    for (const double step : { -3600.0, 86400.0 }) {
        SCOPED_TRACE(step);
        // A folder for each pass, since the status file left by the first would spoil the check in
        // the second that none exists yet.
        QTemporaryDir own;
        ASSERT_TRUE(own.isValid());
        // Stands for the counter that clock changes do not touch. The variable now carries its
        // steps over into the second pass, which does no harm as the times there are taken
        // relative to it.
        double steady = 1000.0;
        CapturingObjectDetection module(&now, own.path(), &steady);
        module.applyConfiguration(configuration());
        OrvixShared::RawDataStatus online;
        online.online = true;
        module.onRawDataStatus(&online);
        const auto p = position(bargeId, now - 5.0, { { fairleadA, { 100, 200, 3 } } });
        module.onVehiclePosResult(&p);
        ASSERT_EQ(module.statuses.size(), 1u);

        // The system time jumps while the counter moves 0.2 s, too little for a new status. At 0.6
        // s one is due, and it carries the stepped system time.
        now += step;
        steady += 0.2;
        module.anchorTick();
        EXPECT_EQ(module.statuses.size(), 1u);
        steady += 0.4;
        module.anchorTick();
        ASSERT_EQ(module.statuses.size(), 2u);
        EXPECT_DOUBLE_EQ(module.statuses[1]->time, now);

        const QString statusFile = QDir(own.path()).filePath("TvlAnchorStatus.ini");
        // A second jump, with the counter 30 s after the start: no save yet. At 60.5 s the file is
        // written, so the interval follows the counter in both directions of the jump.
        now += step;
        steady = 1030.0;
        module.anchorTick();
        EXPECT_FALSE(QFile::exists(statusFile));
        steady = 1060.5;
        module.anchorTick();
        EXPECT_TRUE(QFile::exists(statusFile));
    }
}

TEST_F(AnchorHandlingTest, RemoteDisplayFollowsNoAnchors)
{
    CapturingObjectDetection module(&now, folder.path());
    OrvixShared::GlobalSettings settings;
    settings.Remoting.role = OrvixShared::RemotingSettings::RoleClient;
    // The client role is set before the configuration arrives. After that neither going online nor
    // a position may open a log or publish a status, though both do so in the tests above.
    module.onGlobalSettings(&settings);
    module.applyConfiguration(configuration());
    OrvixShared::RawDataStatus online;
    online.online = true;
    module.onRawDataStatus(&online);
    const auto p = position(bargeId, 10.0, { { fairleadA, { 100, 200, 3 } } });
    module.onVehiclePosResult(&p);
    module.anchorTick();
    EXPECT_TRUE(module.statuses.empty());
    EXPECT_FALSE(module.anchors().logSessionOpen());
}

// The anchor log on a full disk: each line the disk refused is counted as lost and leaves no
// part of it; the failure is told once, not per line, and taken back once lines reach the file
// again.
TEST_F(AnchorHandlingTest, AFullDiskCountsTheLostLinesAndIsToldOnce)
{
    Testing::FullDisk disk(folder.filePath(QStringLiteral("disk")));
    if (!disk.mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here";
    CapturingObjectDetection module(&now, folder.filePath(QStringLiteral("disk")));
    // Connected before the configuration is applied, so that no report of a failure can be missed.
    QSignalSpy told(&module, &ObjectDetection::anchorLogFailureChanged);
    module.applyConfiguration(configuration());
    OrvixShared::RawDataStatus online;
    online.online = true;
    module.onRawDataStatus(&online);
    const QString path = module.anchors().logFilePath();
    // The session's heading: start mark, two states and rule. These lines must be on the disk
    // before it is filled, as the sums below start from 4.
    ASSERT_EQ(logLines(path).size(), 4);
    // The file's page takes some lines more; then nothing. Picked by one tug, then by the
    // other: lines of one length, so that none fits after one was refused.
    ASSERT_TRUE(disk.leaveFree(0));
    constexpr int changes = 100;
    for (int i = 0; i < changes; ++i) {
        // Alternating between tugs 1 and 2 makes each message a real change and so worth a log
        // line; repeating one state would not.
        const auto message = states(20.0 + i, { { obsA, i % 2 == 0 ? 1.0 : 2.0 } });
        module.onParsedData(&message);
    }
    // The tick is what passes the log's failure on as a signal. A hundred changes lead to one
    // report.
    module.anchorTick();
    const Anchors::AnchorLog &log = module.anchors().log();
    EXPECT_TRUE(log.failure().startsWith(
        QStringLiteral("Anchor log file ") + path + QStringLiteral(" cannot be written: ")))
        << log.failure().toStdString();
    ASSERT_EQ(told.count(), 1);
    EXPECT_EQ(told[0][0].toString(), log.failure());
    EXPECT_GT(log.lostLineCount(), 0);
    // Written and lost lines must add up: if 60 of the 100 changes were refused, the file would
    // hold 4 + 100 - 60 = 44 lines.
    QStringList lines = logLines(path);
    // Every line not counted lost is in the file, whole.
    EXPECT_EQ(lines.size(), 4 + changes - log.lostLineCount());
    for (int i = 4; i < lines.size(); ++i)
        EXPECT_EQ(lines[i].split(QLatin1Char(',')).size(), 10) << lines[i].toStdString();

    disk.makeRoom();
    // Kept for comparison: the count of lost lines is a total and must not go back to zero when
    // writing works again.
    const qint64 lost = log.lostLineCount();
    const auto message = states(200.0, { { obsA, 1.0 } });
    module.onParsedData(&message);
    module.anchorTick();
    EXPECT_TRUE(log.failure().isEmpty());
    ASSERT_EQ(told.count(), 2);
    // An empty text is how the signal takes the failure back.
    EXPECT_TRUE(told[1][0].toString().isEmpty());
    EXPECT_EQ(log.lostLineCount(), lost);
    lines = logLines(path);
    EXPECT_EQ(lines.size(), 4 + changes + 1 - lost);
    // The final 0.000 is the anchor's easting, still zero because no tug position was ever sent.
    EXPECT_EQ(lines.last().section(QLatin1Char(','), 1, 5), "ANCHOR_CHANGE,PS fwd,11,Picked By Tug 31,0.000");
}

// An anchor log that cannot be opened loses every anchor action: told once with the reason, its
// lines counted as lost.
TEST_F(AnchorHandlingTest, ALogThatCannotBeOpenedIsToldOnceAndItsLinesCountedLost)
{
    CapturingObjectDetection module(&now, folder.path());
    // A folder in the place of the log file makes opening it fail, even for root, whom missing
    // permissions would not stop.
    ASSERT_TRUE(QDir().mkpath(module.anchors().logFilePath()));
    QSignalSpy told(&module, &ObjectDetection::anchorLogFailureChanged);
    module.applyConfiguration(configuration());
    OrvixShared::RawDataStatus online;
    online.online = true;
    module.onRawDataStatus(&online);
    for (int i = 0; i < 3; ++i) {
        const auto message = states(20.0 + i, { { obsA, i % 2 == 0 ? 1.0 : 2.0 } });
        module.onParsedData(&message);
        // Ticks after each change, giving the module three occasions to report; the signal must
        // still come once.
        module.anchorTick();
    }
    const Anchors::AnchorLog &log = module.anchors().log();
    EXPECT_TRUE(log.failure().startsWith(QStringLiteral("Anchor log file ")
        + module.anchors().logFilePath() + QStringLiteral(" cannot be opened: ")))
        << log.failure().toStdString();
    ASSERT_EQ(told.count(), 1);
    EXPECT_EQ(told[0][0].toString(), log.failure());
    // One for each change. The heading lines of the session that could not be opened do not add to
    // the count.
    EXPECT_EQ(log.lostLineCount(), 3);
}

namespace {

// Global because a Qt message handler is a plain function and cannot capture a local list. It has
// to be cleared before each use.
QStringList warnings;

void noteWarning(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    if (type == QtWarningMsg)
        warnings << text;
}

} // namespace

// The status saved at the interval or at the end on a full disk: the old file stays and the
// log names the file and the reason.
TEST_F(AnchorHandlingTest, AStatusFileThatCannotBeSavedKeepsTheOldFileAndIsLogged)
{
    Tvl::Testing::FullDisk disk(folder.filePath("disk"));
    if (!disk.mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here";
    auto config = configuration();
    // The spare anchors make the status file larger, so that it still does not fit when one page
    // is free.
    for (int i = 0; i < 20; ++i)
        config.anchorHandlingSetup.anchors.push_back(
            { QStringLiteral("Spare anchor %1").arg(i), 20 + i, bargeId, 903, 0 });
    const QByteArray old = "[Overall]\nAnchorCount=0\n";
    // Two ways to run out of room: nothing can be written at all, or the save gets going and stops
    // partway. The old file has to survive both.
    for (const qint64 freeBytes : { qint64(0), Tvl::Testing::DiskPage }) {
        SCOPED_TRACE(freeBytes);
        // A folder of its own each time: Qt writes a refused save once there is room.
        const QString own = disk.filePath(QString::number(freeBytes));
        ASSERT_TRUE(QDir().mkpath(own));
        const QString path = own + "/TvlAnchorStatus.ini";
        Tvl::Testing::putFileBytes(path, old);
        warnings.clear();
        {
            auto c = std::make_unique<AnchorHandlingContainer>(own, [this] { return now; });
            c->setConfiguration(config);
            // Marks the status as published, so that the destructor tries to save as well and
            // gives the second warning.
            c->statusContainer().time = 12.0;
            ASSERT_TRUE(disk.leaveFree(freeBytes));
            // Installed only around the two saves, to leave out warnings from elsewhere. The
            // checks in between must not return early, or the handler would stay in place for
            // later tests.
            const QtMessageHandler previous = qInstallMessageHandler(noteWarning);
            EXPECT_FALSE(c->saveStatusFile());
            // Destroys the container while the handler is still in place, since the warning from
            // its final save is expected too.
            c.reset();
            qInstallMessageHandler(previous);
        }
        disk.makeRoom();
        EXPECT_EQ(Tvl::Testing::fileBytes(path), old);
        const QString told = QStringLiteral("The anchor states were not saved to '%1': ").arg(path);
        // One warning from the direct call and one from the destructor.
        ASSERT_EQ(warnings.size(), 2) << warnings.join('\n').toStdString();
        for (const QString &warning : warnings) {
            EXPECT_TRUE(warning.startsWith(told)) << warning.toStdString();
            // Text beyond the common start means that a reason follows; its wording depends on the
            // system and is not compared.
            EXPECT_GT(warning.size(), told.size()) << "no reason";
        }
    }
}

// The anchor log on a disk that goes away keeps every line but those of its last seconds.
TEST_F(AnchorHandlingTest, ALogOnAPulledDiskKeepsItsLinesUpToTheLastSeconds)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "an exFAT disk through FUSE needs root";
    Testing::ExfatDisk disk(folder.filePath(QStringLiteral("stick")));
    if (!disk.mounted())
        GTEST_SKIP() << "no exFAT disk through FUSE here (exfatprogs, exfat-fuse, loop devices)";
    // A pulled disk may lose a sync's interval and the time a sync takes.
    constexpr int lostAtMostMs = 2000;
    QString path;
    // One clock times both the changes and the pull, so the two can be compared at the end.
    QElapsedTimer clock;
    clock.start();
    std::vector<qint64> changedAtMs;
    qint64 pulledAtMs = 0;
    {
        CapturingObjectDetection module(&now, disk.path());
        module.applyConfiguration(configuration());
        OrvixShared::RawDataStatus online;
        online.online = true;
        module.onRawDataStatus(&online);
        // Kept for later, as the file is read after the module is gone.
        path = module.anchors().logFilePath();
        // Picked by one tug, then by the other: a line each.
        const auto change = [&](int ms) {
            QElapsedTimer span;
            span.start();
            while (span.elapsed() < ms) {
                const int i = int(changedAtMs.size());
                const auto message = states(20.0 + i, { { obsA, i % 2 == 0 ? 1.0 : 2.0 } });
                module.onParsedData(&message);
                changedAtMs.push_back(clock.elapsed());
                // No event loop runs in this test, so queued events and timers get their turn
                // here. The sleep after it holds the rate to at most 100 changes a second.
                QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
                QThread::msleep(10);
            }
        };
        change(4000);
        pulledAtMs = clock.elapsed();
        ASSERT_TRUE(disk.pull());
        // Changes go on without the disk so that the log runs into the failure; it has 2.5 s to
        // notice.
        change(2500);
        EXPECT_FALSE(module.anchors().log().failure().isEmpty());
    }
    // Comes after the block, so the module and its log are closed before the disk returns and
    // cannot write to it again.
    ASSERT_TRUE(disk.bringBack());

    qint64 kept = 0;
    // Counts the changes that must have survived. With the pull at about 4000 ms, these are the
    // ones made in roughly the first 2000 ms.
    for (const qint64 at : changedAtMs)
        kept += at < pulledAtMs - lostAtMostMs ? 1 : 0;
    // Guards the check itself: on a very slow machine few changes would be old enough, and the
    // loop below would prove little.
    ASSERT_GT(kept, 100);
    const QStringList lines = logLines(path);
    // The session's start (4 lines), then one line per change in order.
    ASSERT_GE(lines.size(), 4 + kept);
    for (qint64 i = 0; i < kept; ++i)
        EXPECT_EQ(lines[int(4 + i)].section(QLatin1Char(','), 1, 1), "ANCHOR_CHANGE") << i;
}
