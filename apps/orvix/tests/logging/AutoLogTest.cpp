#include "acquisition/items/Message_RawData.h"
#include "acquisition/settings/GlobalSettings.h"
#include "data/raw/RawDataAux.h"
#include "data/results/LineOffsetResult.h"
#include "logging/autolog/AutoLogArea.h"
#include "logging/autolog/AutoLogDummy.h"
#include "logging/autolog/AutoLogFactory.h"
#include "logging/autolog/AutoLogPlannedLine.h"
#include "logging/autolog/AutoLogRemoteObs.h"
#include "logging/autolog/IActiveLineSource.h"
#include "logging/autolog/IAreaSource.h"
#include "math/PolyLine3D.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/systems/SystemAuxiliary.h"

#include <gtest/gtest.h>

#include <memory>

using Tvl::Data::LineOffsetResult;
using Tvl::OrvixShared::GlobalSettings;
using Tvl::SurveyConfig::SurveyConfiguration;

namespace {

class FakeLines : public IActiveLineSource
{
public:
    Tvl::Decode::PlannedLine activeLine() const override { return line; }
    Tvl::Decode::PlannedLine line;
};

class FakeAreas : public IAreaSource
{
public:
    std::vector<Area> areas() const override { return list; }
    std::vector<Area> list;
};

Tvl::Math::PolyLine3D polyline(std::initializer_list<std::pair<double, double>> points)
{
    Tvl::Math::PolyLine3D line;
    for (const auto &p : points)
        line.addPoint(Tvl::Math::Point3D(p.first, p.second, 0.0));
    return line;
}

// A straight line of the given length along grid north.
Tvl::Decode::PlannedLine straightLine(int id, double length)
{
    Tvl::Decode::PlannedLine line;
    line.lineId = id;
    line.name = "L";
    line.setVertices(polyline({ { 0.0, 0.0 }, { 0.0, length } }), 0.0);
    return line;
}

LineOffsetResult offsetAt(int lineId, double along, double across)
{
    LineOffsetResult result;
    result.lineId = lineId;
    result.distanceAlongLine = along;
    result.distanceAcrossLine = across;
    result.time = 77.0;
    return result;
}

GlobalSettings settingsWithMode(int mode)
{
    GlobalSettings settings;
    settings.AutoLogging.Mode = mode;
    return settings;
}

} // namespace

TEST(AutoLogTest, FactoryMakesTheRuleOfTheMode)
{
    QObject parent;
    struct Case
    {
        int mode;
        int kind;
        bool timeout;
        bool raw;
    };
    const Case cases[] = { { 0, 0, false, false }, { 1, 1, false, true }, { 2, 2, true, false },
        { 3, 3, true, false }, { 4, 0, false, false }, { -1, 0, false, false } };
    for (const auto &c : cases) {
        const auto rule = createAutoLog(c.mode, &parent);
        ASSERT_NE(nullptr, rule);
        EXPECT_EQ(c.kind, rule->kind()) << c.mode;
        EXPECT_EQ(c.timeout, rule->usesEndOfLineTimeout()) << c.mode;
        EXPECT_EQ(c.raw, rule->readsRawData()) << c.mode;
        EXPECT_EQ(nullptr, rule->parent()); // owned by the shared pointer alone
    }
    AutoLogDummy dummy;
    EXPECT_FALSE(dummy.evaluate(offsetAt(1, 5.0, 0.0)).valid);
}

TEST(AutoLogTest, PlannedLineRecordsStrictlyBetweenStartAndEndDistances)
{
    FakeLines lines;
    lines.line = straightLine(7, 100.0);
    AutoLogPlannedLine rule(&lines);
    GlobalSettings settings = settingsWithMode(2); // SOL 10, EOL 10, off-track 25
    settings.AutoLogging.EOLOffset = 12.0;
    rule.configure(SurveyConfiguration(), settings);
    EXPECT_EQ(-10.0, rule.startDistance());
    EXPECT_EQ(112.0, rule.endDistance());

    struct Case
    {
        double along;
        double across;
        int state;
    };
    const Case cases[] = {
        { -10.0, 0.0, 0 }, // exactly at the start distance: stop
        { -9.999, 0.0, 1 }, { 50.0, 25.0, 1 }, // at the off-track limit: may record
        { 50.0, -25.0, 1 }, { 50.0, 25.001, 0 }, { 111.999, 0.0, 1 },
        { 112.0, 0.0, 0 }, // exactly at the end distance: stop
    };
    for (const auto &c : cases) {
        const AutoLogDecision decision = rule.evaluate(offsetAt(7, c.along, c.across));
        EXPECT_TRUE(decision.valid);
        EXPECT_EQ(77.0, decision.time);
        EXPECT_EQ(c.state, decision.requestedState) << c.along << " " << c.across;
        EXPECT_TRUE(decision.forcedName.isEmpty());
    }
    // Another line's result, or no active line: invalid, the state stays as it is.
    EXPECT_FALSE(rule.evaluate(offsetAt(8, 50.0, 0.0)).valid);
    lines.line = Tvl::Decode::PlannedLine();
    rule.onPlanningChanged(0); // 0 changes nothing
    EXPECT_TRUE(rule.evaluate(offsetAt(7, 50.0, 0.0)).valid);
    rule.onPlanningChanged(1);
    EXPECT_FALSE(rule.evaluate(offsetAt(7, 50.0, 0.0)).valid);
    EXPECT_FALSE(rule.evaluate(GlobalSettings()).valid);
}

TEST(AutoLogTest, PlannedLineWithoutOffsetsRunsFromTheStartToTheEndOfTheLine)
{
    FakeLines lines;
    lines.line = straightLine(3, 40.0);
    AutoLogPlannedLine rule(&lines);
    GlobalSettings settings = settingsWithMode(2);
    settings.AutoLogging.UseSOLOffset = false;
    settings.AutoLogging.UseEOLOffset = false;
    rule.configure(SurveyConfiguration(), settings);
    EXPECT_EQ(0, rule.evaluate(offsetAt(3, 0.0, 0.0)).requestedState);
    EXPECT_EQ(1, rule.evaluate(offsetAt(3, 0.001, 0.0)).requestedState);
    EXPECT_EQ(1, rule.evaluate(offsetAt(3, 39.999, 0.0)).requestedState);
    EXPECT_EQ(0, rule.evaluate(offsetAt(3, 40.0, 0.0)).requestedState);

    // Negative offsets start after the start and stop before the end.
    settings.AutoLogging.UseSOLOffset = true;
    settings.AutoLogging.SOLOffset = -5.0;
    settings.AutoLogging.UseEOLOffset = true;
    settings.AutoLogging.EOLOffset = -5.0;
    rule.configure(SurveyConfiguration(), settings);
    EXPECT_EQ(5.0, rule.startDistance());
    EXPECT_EQ(35.0, rule.endDistance());
}

TEST(AutoLogTest, AreaRecordsInsideChosenGeoLocators)
{
    FakeAreas areas;
    areas.list = { { 5, polyline({ { 0, 0 }, { 10, 0 }, { 10, 10 }, { 0, 10 } }) },
        { 6, polyline({ { 20, 20 }, { 30, 30 } }) }, // two points: never an area
        { 7, polyline({ { 100, 100 }, { 110, 100 }, { 110, 110 }, { 100, 110 } }) } };
    AutoLogArea rule(&areas);
    LineOffsetResult inside = offsetAt(0, 0, 0);
    inside.offsetEasting = 5.0;
    inside.offsetNorthing = 5.0;
    LineOffsetResult outside = inside;
    outside.offsetEasting = 50.0;

    // No geo-locator chosen: every decision asks for a stop.
    rule.configure(SurveyConfiguration(), settingsWithMode(3));
    EXPECT_TRUE(rule.evaluate(inside).valid);
    EXPECT_EQ(0, rule.evaluate(inside).requestedState);

    GlobalSettings settings = settingsWithMode(3);
    settings.AutoLogging.areaGeoLocatorIds = { 5, 6 };
    rule.configure(SurveyConfiguration(), settings);
    EXPECT_EQ(1, rule.areaCount());
    EXPECT_EQ(1, rule.evaluate(inside).requestedState);
    EXPECT_EQ(0, rule.evaluate(outside).requestedState);
    EXPECT_EQ(77.0, rule.evaluate(inside).time);

    LineOffsetResult invalid = inside;
    invalid.offsetFlag = false;
    EXPECT_FALSE(rule.evaluate(invalid).valid);

    // A geo-locator added later counts only after a change value of 1.
    areas.list.push_back({ 6, polyline({ { 40, 0 }, { 60, 0 }, { 60, 10 }, { 40, 10 } }) });
    rule.onGeoLocatorsChanged(2);
    EXPECT_EQ(0, rule.evaluate(outside).requestedState);
    rule.onGeoLocatorsChanged(1);
    EXPECT_EQ(1, rule.evaluate(outside).requestedState);
}

namespace {

SurveyConfiguration remoteConfiguration()
{
    SurveyConfiguration config;
    Tvl::SurveyConfig::Vehicle vehicle;
    vehicle.setId(1);
    auto remote = std::make_shared<Tvl::SurveyConfig::SystemAuxiliary>();
    remote->setId(6);
    remote->setName("Remote");
    remote->addObservation(Tvl::SurveyConfig::ObsLogControlFileName, "Name", 0, 0, 0);
    remote->addObservation(Tvl::SurveyConfig::ObsLogControlRecStatus, "Status", 0, 0, 0);
    vehicle.getSystems().append(remote);
    config.vehicles.append(vehicle);
    return config;
}

// A raw-data message with one auxiliary item holding the given (observation, value) pairs.
Tvl::OrvixShared::Message_RawData remoteMessage(
    const std::vector<std::pair<int, QVariant>> &entries, double time = 55.0)
{
    auto item = std::make_shared<Tvl::Data::RawDataAux>(static_cast<int>(entries.size()));
    item->setTimeTag(time);
    item->setUseTimeTag(true);
    for (size_t i = 0; i < entries.size(); ++i) {
        item->values()[i].setObservation(entries[i].first);
        item->values()[i].value = entries[i].second;
    }
    Tvl::SurveyConfig::Devices::DecodeResult decoded;
    decoded.items.push_back(item);
    Tvl::OrvixShared::Message_RawData message;
    message.decoded.push_back(decoded);
    return message;
}

} // namespace

TEST(AutoLogTest, RemoteObservationsGiveNameAndState)
{
    AutoLogRemoteObs rule;
    GlobalSettings settings = settingsWithMode(1);
    settings.AutoLogging.RemoteSystemID = 6;
    rule.configure(remoteConfiguration(), settings);
    const int nameObs = rule.fileNameObsId();
    const int statusObs = rule.statusObsId();
    ASSERT_NE(0, nameObs);
    ASSERT_NE(0, statusObs);
    ASSERT_NE(nameObs, statusObs);

    struct Case
    {
        QVariant status;
        int state;
    };
    // 2 pauses, 0 stops, 1 records; other values reach the logger, which ignores them.
    const Case cases[] = { { 2, 2 }, { 0, 0 }, { 1, 1 }, { 7, 7 }, { "abc", 0 } };
    for (const auto &c : cases) {
        const AutoLogDecision decision = rule.evaluate(
            remoteMessage({ { nameObs, QString(" Line:7?.tvlraw ") }, { statusObs, c.status } }));
        EXPECT_TRUE(decision.valid);
        EXPECT_EQ(c.state, decision.requestedState);
        EXPECT_EQ("Line7.tvlraw", decision.forcedName);
        EXPECT_EQ(55.0, decision.time);
    }
    // A status without a file name is ignored; an unfilled value is skipped.
    EXPECT_FALSE(rule.evaluate(remoteMessage({ { statusObs, 1 } })).valid);
    EXPECT_FALSE(rule.evaluate(remoteMessage({ { nameObs, QVariant() }, { statusObs, 1 } })).valid);
    // Later entries override earlier ones.
    const AutoLogDecision later = rule.evaluate(remoteMessage({ { nameObs, QString("A") },
        { statusObs, 1 }, { nameObs, QString("B") }, { statusObs, 2 } }));
    EXPECT_EQ("B", later.forcedName);
    EXPECT_EQ(2, later.requestedState);
    EXPECT_FALSE(rule.evaluate(offsetAt(1, 0, 0)).valid);

    // Another mode, or an unknown system: no observations, every decision invalid.
    settings.AutoLogging.Mode = 2;
    rule.configure(remoteConfiguration(), settings);
    EXPECT_EQ(0, rule.fileNameObsId());
    settings.AutoLogging.Mode = 1;
    settings.AutoLogging.RemoteSystemID = 99;
    rule.configure(remoteConfiguration(), settings);
    EXPECT_EQ(0, rule.statusObsId());
    EXPECT_FALSE(
        rule.evaluate(remoteMessage({ { nameObs, QString("A") }, { statusObs, 1 } })).valid);
}
