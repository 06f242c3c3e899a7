/*
 * Checks how AdvancedSvpModel chooses or mixes sound velocity profiles for a time and a position.
 * Each model gets a log sink first, then setup() with a mode and a collection, then prepare(),
 * after which currentProfile() holds the choice. The sink comes before setup() because setup() can
 * already log. LogLines keeps the lines with their error flags, and the weighting functions are
 * also called directly, without a model.
 */
#include "processing/AdvancedSvpModel.h"
#include "math/GeoTransformDummy.h"
#include "math/Point3D.h"

#include <gtest/gtest.h>

using Tvl::MbeProc::AdvancedSvpModel;
using Tvl::SurveyConfig::SvpEntry;
using Tvl::SurveyConfig::SvpProfile;
using Tvl::SurveyConfig::SvpProfileCollection;

namespace {

// The second entry is 10 faster than the first, so a test can see that entries are mixed pair by
// pair.
SvpProfile profile(double time, double velocity, double x = 0.0, double y = 0.0)
{
    SvpProfile p;
    p.setTime(time);
    p.setSelected(true);
    p.setPosition(x, y, 0.0);
    p.setEntries({ SvpEntry(0.0, velocity), SvpEntry(50.0, velocity + 10.0) });
    return p;
}

SvpProfileCollection collectionOf(const std::vector<SvpProfile> &profiles)
{
    SvpProfileCollection c;
    for (const SvpProfile &p : profiles)
        c.addProfile(p, true);
    return c;
}

struct LogLines
{
    std::vector<std::pair<bool, QString>> lines;
    AdvancedSvpModel::LogFunction sink()
    {
        // The lambda holds a pointer to this object, which must still exist whenever the model
        // logs.
        return [this](bool isError, const QString &line) { lines.emplace_back(isError, line); };
    }
};

// One place for the tests that choose by time, so that the position cannot explain a change of
// profile.
const Tvl::Math::Point3D here(500000.0, 5760000.0, 0.0);

} // namespace

TEST(AdvancedSvpModelTest, NearestInTimeReselectsAfterASecond)
{
    AdvancedSvpModel model;
    LogLines log;
    model.setLog(log.sink());
    const SvpProfileCollection c
        = collectionOf({ profile(100.0, 1480), profile(100.5, 1490), profile(101.2, 1500) });
    model.setup(AdvancedSvpModel::NearestInTime, c, nullptr);
    // profile() sets no ids, so those to compare with are read from the collection.
    const int ids[3]
        = { c.getProfiles()[0].getId(), c.getProfiles()[1].getId(), c.getProfiles()[2].getId() };

    ASSERT_TRUE(model.prepare(100.0, here, 0.0, 0.0));
    EXPECT_EQ(model.currentProfile().getId(), ids[0]);
    ASSERT_TRUE(model.prepare(100.5, here, 0.0, 0.0));
    // No selection within a second: the nearer profile is not taken.
    EXPECT_EQ(model.currentProfile().getId(), ids[0]);
    // 1.2 s after the selection at 100.0, so a new choice is made, and the profile at 101.2
    // matches exactly.
    ASSERT_TRUE(model.prepare(101.2, here, 0.0, 0.0));
    EXPECT_EQ(model.currentProfile().getId(), ids[2]);
    // Three calls but two lines: the call at 100.5 kept its profile and logged nothing.
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_TRUE(log.lines[0].second.startsWith("SVP Processing - Initial Profile - "));
    EXPECT_TRUE(log.lines[1].second.startsWith("SVP Processing - New Profile Selected - "));
    EXPECT_FALSE(log.lines[0].first);
}

TEST(AdvancedSvpModelTest, InterpolatedInTimeWeighsByTime)
{
    double wA = 0.0, wB = 0.0;
    // 25 is a quarter of the way from 0 to 100, so the nearer profile at 0 weighs 1 - 0.25 = 0.75.
    AdvancedSvpModel::timeWeights(0.0, 100.0, 25.0, wA, wB);
    EXPECT_DOUBLE_EQ(wA, 0.75);
    EXPECT_DOUBLE_EQ(wB, 0.25);
    // Two equal times leave no span to divide by; the weight must then be one half.
    AdvancedSvpModel::timeWeights(5.0, 5.0, 25.0, wA, wB);
    EXPECT_DOUBLE_EQ(wA, 0.5);

    AdvancedSvpModel model;
    LogLines log;
    model.setLog(log.sink());
    model.setup(AdvancedSvpModel::InterpolatedInTime,
        collectionOf({ profile(0.0, 1480), profile(100.0, 1520) }), nullptr);
    EXPECT_EQ(model.reselectInterval(), 10.0);
    ASSERT_TRUE(model.prepare(25.0, here, 0.0, 0.0));
    const auto &samples = model.currentProfile().getEntries();
    ASSERT_EQ(samples.size(), 2u);
    // 1110 + 380 = 1490 here and 1117.5 + 382.5 = 1500 for the second entry.
    EXPECT_DOUBLE_EQ(samples[0].velocity, 0.75 * 1480 + 0.25 * 1520);
    EXPECT_DOUBLE_EQ(samples[1].velocity, 0.75 * 1490 + 0.25 * 1530);
    // The mixed profile carries the time asked for, not that of a source.
    EXPECT_DOUBLE_EQ(model.currentProfile().getTime(), 25.0);

    // Only a later profile: that one as it is.
    AdvancedSvpModel later;
    later.setLog(log.sink());
    later.setup(
        AdvancedSvpModel::InterpolatedInTime, collectionOf({ profile(100.0, 1520) }), nullptr);
    ASSERT_TRUE(later.prepare(25.0, here, 0.0, 0.0));
    EXPECT_DOUBLE_EQ(later.currentProfile().getEntries()[0].velocity, 1520.0);
}

TEST(AdvancedSvpModelTest, LatestBeforeWithOnlyAnExactTimeHasNoProfile)
{
    AdvancedSvpModel model;
    LogLines log;
    model.setLog(log.sink());
    model.setup(AdvancedSvpModel::LatestBefore, collectionOf({ profile(50.0, 1500) }), nullptr);
    // The comparison is strict: a profile at 50.0 is not before 50.0, and there is no other to
    // fall back on.
    EXPECT_FALSE(model.prepare(50.0, here, 0.0, 0.0));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_TRUE(log.lines[0].first);
    EXPECT_TRUE(log.lines[0].second.startsWith("SVP Processing - NO SVP!!!!!"));
}

TEST(AdvancedSvpModelTest, UnselectedProfilesAreNeverChosen)
{
    // Lies exactly at the time asked for below, so it would win if the selection flag were
    // ignored.
    SvpProfile off = profile(10.0, 1480);
    off.setSelected(false);
    AdvancedSvpModel model;
    LogLines log;
    model.setLog(log.sink());
    model.setup(
        AdvancedSvpModel::NearestInTime, collectionOf({ off, profile(90.0, 1500) }), nullptr);
    ASSERT_TRUE(model.prepare(10.0, here, 0.0, 0.0));
    EXPECT_EQ(model.currentProfile().getTime(), 90.0);
}

TEST(AdvancedSvpModelTest, GeographicProfilesNeedAProjectionForPositionSelection)
{
    SvpProfile degrees = profile(10.0, 1480, 3.5, 52.0);
    degrees.setPosIsWgs84(true);
    const SvpProfile metres = profile(20.0, 1500, 501000.0, 5761000.0);
    Tvl::Math::GeoTransformDummy passThrough;
    AdvancedSvpModel model;
    LogLines log;
    model.setLog(log.sink());
    model.setup(
        AdvancedSvpModel::NearestInPosition, collectionOf({ degrees, metres }), &passThrough);
    // The degrees stay flagged and are passed over, with a line saying so.
    ASSERT_FALSE(log.lines.empty());
    // This error line comes from setup(), before any prepare().
    EXPECT_TRUE(log.lines[0].first);
    // The position repeats the numbers of the profile in degrees. If they were compared as plain
    // coordinates, its distance would be 0 and it would win over the one in metres.
    ASSERT_TRUE(model.prepare(100.0, Tvl::Math::Point3D(3.5, 52.0, 0.0), 0.0, 0.0));
    EXPECT_EQ(model.currentProfile().getTime(), 20.0);
}

TEST(AdvancedSvpModelTest, CombineReportsItsWeights)
{
    QString report;
    EXPECT_EQ(AdvancedSvpModel::combineProfiles({}, report).entryCount(), 0);
    EXPECT_EQ(report, QStringLiteral("No profiles found for weighting\n"));
    SvpProfile a = profile(0.0, 1480);
    a.setName("A");
    // The only profile has weight 0, so the weights add up to zero. That is reported apart from an
    // empty list, though both give a profile without entries. The list holds a pointer, so a must
    // outlive the call.
    const SvpProfile combined = AdvancedSvpModel::combineProfiles({ { 0.0, &a } }, report);
    EXPECT_EQ(combined.entryCount(), 0);
    EXPECT_TRUE(report.endsWith("Overall Weight is zero, no active svp found\n"));
    EXPECT_TRUE(report.startsWith("Profile A(0) Interpolation Weight = 0.00\n"));
}
