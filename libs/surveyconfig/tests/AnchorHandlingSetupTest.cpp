/*
 * Tests the setup that holds anchors and tugs: its defaults, its XML form, its lookups and its
 * comparison. The two helpers build entries with distinct numbers, which the cases put straight
 * into the public lists. The XML cases cover a full write and read, entries in unusual places and
 * input that breaks off.
 */
#include "XmlTestUtil.h"

#include "surveyconfig/settings/AnchorHandlingSetup.h"

#include <gtest/gtest.h>

using namespace Tvl::SurveyConfig;

namespace {

// The last two ids derive from the first, so id 1 gives 10 and 100. Different values let a mix-up
// of attributes show in the written text.
AnchorEntry anchor(const char *name, int32_t id, int32_t barge)
{
    AnchorEntry a;
    a.name = QLatin1String(name);
    a.id = id;
    a.bargeId = barge;
    a.fairLeadLocId = id * 10;
    a.stateObsId = id * 100;
    return a;
}

AnchorTugEntry tug(int32_t index, int32_t vehicle, int32_t roller)
{
    AnchorTugEntry t;
    t.index = index;
    t.vehicleId = vehicle;
    t.rollerLocationId = roller;
    return t;
}

} // namespace

TEST(AnchorHandlingSetupTest, DefaultsAndElement)
{
    const AnchorHandlingSetup s;
    EXPECT_EQ(s.getName(), "Anchor Handling");
    EXPECT_FALSE(s.isEnabled());
    EXPECT_EQ(s.saveInterval, 30);
    EXPECT_EQ(s.getItemType(), 31);
    EXPECT_EQ(s.getTypeName(), "AnchorHandlingSetup");

    const QString text = writeToText(s);
    EXPECT_TRUE(text.contains(QLatin1String("State=\"0\""))) << qPrintable(text);
    EXPECT_TRUE(text.contains(QLatin1String("<General>")));
    EXPECT_TRUE(text.contains(QLatin1String("<SaveInterval>30</SaveInterval>")));
    // Empty lists are still written, as empty elements.
    EXPECT_TRUE(text.contains(QLatin1String("<Anchors/>")));
    EXPECT_TRUE(text.contains(QLatin1String("<Tugs/>")));
}

TEST(AnchorHandlingSetupTest, XmlReadsBackEqual)
{
    AnchorHandlingSetup s;
    s.setId(2);
    // The quotes here and the ampersand in an anchor name below have to be escaped in XML, so
    // reading back equal checks both directions.
    s.setName(QStringLiteral("Anchors \"A\""));
    s.setEnabled(true);
    s.saveInterval = 45;
    s.anchors = { anchor("PS fwd", 1, 5), anchor("SB & aft", 2, 5), anchor("C", 3, 2) };
    s.tugs = { tug(1, 11, 111), tug(2, 12, 121) };
    const QString text = writeToText(s);
    EXPECT_TRUE(text.contains(QLatin1String("<Anchor ID=\"1\" Name=\"PS fwd\" BargeID=\"5\" "
                                            "FairLeadLocID=\"10\" StateObsID=\"100\"/>")))
        << qPrintable(text);
    EXPECT_TRUE(text.contains(
        QLatin1String("<Tug Index=\"2\" VehicleID=\"12\" RollerLocationID=\"121\"/>")));
    AnchorHandlingSetup back;
    ASSERT_TRUE(readFromText(back, text));
    EXPECT_TRUE(back == s);
}

TEST(AnchorHandlingSetupTest, ReadingTakesEntriesAnywhere)
{
    AnchorHandlingSetup s;
    // Entries are found by name and not by place: the tug sits directly under the root, the anchor
    // inside an unknown element and the interval outside "General". The number "bad" reads as 0,
    // and so does the missing BargeID.
    ASSERT_TRUE(readFromText(s,
        QStringLiteral("<AnchorHandlingSetup ID=\"4\" Name=\"X\" State=\"1\">"
                       "<Tug Index=\"3\" VehicleID=\"bad\"/>"
                       "<Other><Anchor Name=\"loose\" ID=\"9\"/></Other>"
                       "<SaveInterval>12</SaveInterval></AnchorHandlingSetup>")));
    EXPECT_TRUE(s.isEnabled());
    EXPECT_EQ(s.getId(), 4);
    EXPECT_EQ(s.saveInterval, 12);
    ASSERT_EQ(s.anchors.size(), 1u);
    EXPECT_EQ(s.anchors[0].name, "loose");
    EXPECT_EQ(s.anchors[0].bargeId, 0);
    ASSERT_EQ(s.tugs.size(), 1u);
    EXPECT_EQ(s.tugs[0].index, 3);
    EXPECT_EQ(s.tugs[0].vehicleId, 0);
}

TEST(AnchorHandlingSetupTest, ReaderErrorAnswersFalseKeepingEntries)
{
    AnchorHandlingSetup s;
    // The text ends inside the second anchor's tag. The first was complete and stays, so a filled
    // list does not mean that reading succeeded; only the result tells.
    EXPECT_FALSE(readFromText(s,
        QStringLiteral("<AnchorHandlingSetup State=\"1\"><Anchors>"
                       "<Anchor ID=\"1\" Name=\"a\"/><Anchor ID=")));
    EXPECT_EQ(s.anchors.size(), 1u);

    AnchorHandlingSetup wrong;
    // Put in beforehand to show that reading clears the old content even when it then refuses the
    // element.
    wrong.anchors.push_back(anchor("a", 1, 1));
    EXPECT_FALSE(readFromText(wrong, QStringLiteral("<AnchorHandling/>")));
    EXPECT_TRUE(wrong.anchors.empty());
}

TEST(AnchorHandlingSetupTest, BargeIdsAreDistinctAndAscending)
{
    AnchorHandlingSetup s;
    EXPECT_TRUE(s.getBargeIds().empty());
    // Barge 5 has two anchors but is listed once, and 2 comes first although its anchor is second.
    s.anchors = { anchor("a", 1, 5), anchor("b", 2, 2), anchor("c", 3, 5) };
    EXPECT_EQ(s.getBargeIds(), (std::vector<int32_t> { 2, 5 }));
}

TEST(AnchorHandlingSetupTest, FindTugs)
{
    AnchorHandlingSetup s;
    // Roller location 7 and index 2 each occur twice. The finders answer with the first match in
    // list order, so vehicles 11 and 12 are expected, and nullptr when nothing matches.
    s.tugs = { tug(1, 11, 7), tug(2, 12, 7), tug(2, 13, 8) };
    ASSERT_NE(s.findTugByRollerLocation(7), nullptr);
    EXPECT_EQ(s.findTugByRollerLocation(7)->vehicleId, 11);
    EXPECT_EQ(s.findTugByRollerLocation(9), nullptr);
    ASSERT_NE(s.findTugByIndex(2), nullptr);
    EXPECT_EQ(s.findTugByIndex(2)->vehicleId, 12);
    // The pointer leads into the setup's own list, not to a copy, so writing through it changes
    // s.tugs.
    s.findTugByIndex(2)->vehicleId = 20;
    EXPECT_EQ(s.tugs[1].vehicleId, 20);
    // The const reference makes sure the lookup can also be called on a setup that must not
    // change.
    const AnchorHandlingSetup &constant = s;
    EXPECT_EQ(constant.findTugByIndex(4), nullptr);
}

TEST(AnchorHandlingSetupTest, Equality)
{
    // Each variant below starts as a copy of this setup and differs in one respect, so a failing
    // line points to the field that the comparison missed.
    AnchorHandlingSetup a;
    a.anchors = { anchor("a", 1, 5), anchor("b", 2, 5) };
    AnchorHandlingSetup reordered = a;
    // The same anchors in another order count as a difference.
    std::swap(reordered.anchors[0], reordered.anchors[1]);
    EXPECT_TRUE(a != reordered);

    AnchorHandlingSetup enabled = a;
    enabled.setEnabled(true);
    EXPECT_TRUE(a != enabled);
    AnchorHandlingSetup interval = a;
    interval.saveInterval = 31;
    EXPECT_TRUE(a != interval);
    AnchorHandlingSetup tugChanged = a;
    tugChanged.tugs.push_back(tug(1, 1, 1));
    EXPECT_TRUE(a != tugChanged);
    AnchorHandlingSetup copy = a;
    EXPECT_TRUE(a == copy);
}
