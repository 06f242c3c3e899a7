/*
 * Tests how an alert setup numbers its alerts, reads and writes its XML, and compares itself with
 * another. Most cases build a setup through addOrReplaceAlert or from an XML text and then look at
 * the stored ids or the written text. The helpers keep the id cases short: one makes an alert with
 * a given id, the other lists the stored ids.
 */
#include "XmlTestUtil.h"

#include "surveyconfig/settings/AlertSetup.h"

#include <gtest/gtest.h>

using namespace Tvl::SurveyConfig;

namespace {

AlertDef withId(int32_t id)
{
    AlertDef def;
    def.id = id;
    return def;
}

// Keeps the order of the list, so comparing the result checks the position of each alert as well
// as its id.
std::vector<int32_t> ids(const AlertSetup &setup)
{
    std::vector<int32_t> result;
    for (const AlertDef &def : setup.alerts)
        result.push_back(def.id);
    return result;
}

} // namespace

TEST(AlertSetupTest, Defaults)
{
    const AlertSetup s;
    EXPECT_EQ(s.getName(), "AlertSetup");
    EXPECT_EQ(s.version, 1);
    EXPECT_FALSE(s.beepOnAlert);
    EXPECT_TRUE(s.alerts.empty());
    const AlertDef d;
    EXPECT_EQ(d.type, 0);
    // A new alert is active, whereas one read without an Active attribute is not, as
    // ReadingNumbersDuplicateIds shows.
    EXPECT_TRUE(d.active);
    EXPECT_FALSE(d.useLowerLimit);
    EXPECT_FALSE(d.useUpperLimit);
}

TEST(AlertSetupTest, AddingKeepsIdsUnique)
{
    // An id that is 0 or already taken is replaced by the highest stored id plus 1. Adding 3, 9, 3
    // therefore stores 3, 9, 10 and not 4, and 0 in an empty list becomes 1. In the last case the
    // two zeros become 1 and 2, so the 2 that follows is taken and becomes 3.
    const struct
    {
        std::vector<int32_t> added;
        std::vector<int32_t> stored;
    } cases[] = {
        { { 0 }, { 1 } },
        { { 7 }, { 7 } },
        { { 3, 9, 3 }, { 3, 9, 10 } },
        { { 5, 5 }, { 5, 6 } },
        { { 0, 0, 2 }, { 1, 2, 3 } },
    };
    for (const auto &c : cases) {
        AlertSetup s;
        for (int32_t id : c.added)
            s.addOrReplaceAlert(withId(id));
        EXPECT_EQ(ids(s), c.stored);
    }
}

TEST(AlertSetupTest, ReadingNumbersDuplicateIds)
{
    AlertSetup s;
    ASSERT_TRUE(readFromText(s,
        QStringLiteral("<AlertSetup Version=\"1\" ID=\"0\" Name=\"AlertSetup\"><Alerts>"
                       "<Alert ID=\"5\" Name=\"A\" Type=\"1\"/>"
                       "<Alert ID=\"5\" Name=\"B\" Type=\"2\"><Details/></Alert>"
                       "<Alert ID=\"0\" Name=\"C\" Type=\"3\"/>"
                       "</Alerts></AlertSetup>")));
    // Reading follows the same numbering as adding: A keeps 5, B finds it taken and gets 6, and C
    // with 0 gets 7.
    EXPECT_EQ(ids(s), std::vector<int32_t>({ 5, 6, 7 }));
    EXPECT_EQ(s.alerts[1].itemText, "B");
    EXPECT_FALSE(s.beepOnAlert);
    // Missing attributes read as 0 and false.
    EXPECT_FALSE(s.alerts[0].active);
}

TEST(AlertSetupTest, VersionIsAlwaysWrittenAsOne)
{
    AlertSetup s;
    ASSERT_TRUE(readFromText(s, QStringLiteral("<AlertSetup Version=\"2\" BeepOnAlert=\"1\"/>")));
    // Reading keeps the 2 and only writing replaces it. As the comparison includes the version,
    // this setup would not equal its own copy read back from the text.
    EXPECT_EQ(s.version, 2);
    EXPECT_TRUE(s.beepOnAlert);
    const QString text = writeToText(s);
    EXPECT_TRUE(text.contains(QStringLiteral("Version=\"1\""))) << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral("BeepOnAlert=\"1\"")));
}

TEST(AlertSetupTest, ResultOfReading)
{
    // Version 0 or no version makes reading fail unless an alert was found. Malformed XML fails
    // even with a good version and an alert already read.
    const struct
    {
        const char *text;
        bool read;
    } cases[] = {
        { "<AlertSetup Version=\"0\"/>", false },
        { "<AlertSetup/>", false },
        { "<AlertSetup Version=\"0\"><Alerts><Alert ID=\"1\"/></Alerts></AlertSetup>", true },
        { "<AlertSetup Version=\"1\"/>", true },
        { "<AlertSetup Version=\"1\"><Alerts><Alert ID=\"1\"/><Broken></Alerts></AlertSetup>",
            false },
    };
    for (const auto &c : cases) {
        AlertSetup s;
        EXPECT_EQ(readFromText(s, QLatin1String(c.text)), c.read) << c.text;
    }
    // What was read before a malformed part stays.
    AlertSetup s;
    // The index picks the malformed text, so a case added before it has to shift this number.
    readFromText(s, QLatin1String(cases[4].text));
    EXPECT_EQ(s.alerts.size(), 1u);
}

TEST(AlertSetupTest, AlertAttributesInFileForm)
{
    AlertSetup s;
    AlertDef def;
    def.type = 4;
    def.id = 2;
    def.itemText = QStringLiteral("Boat");
    def.dataId = QStringLiteral("1");
    def.upperLimit = 3.0;
    def.useUpperLimit = true;
    s.addOrReplaceAlert(def);
    const QString text = writeToText(s);
    // One long match fixes the attribute order and the six decimals. Limits are written even when
    // unused, here the lower one as 0.000000.
    EXPECT_TRUE(text.contains(QStringLiteral(
        "<Alert ID=\"2\" Name=\"Boat\" Type=\"4\" DataID=\"1\" Active=\"1\" UseLowerLimit=\"0\" "
        "LowerLimit=\"0.000000\" UpperLimit=\"3.000000\" UseUpperLimit=\"1\">")))
        << qPrintable(text);
}

TEST(AlertSetupTest, EqualityComparesAlertsBeepAndVersion)
{
    AlertSetup a;
    AlertSetup b;
    // Id and name take no part in the comparison, so these two setups still count as equal.
    b.setId(5);
    b.setName(QStringLiteral("Other"));
    EXPECT_TRUE(a == b);
    b.version = 2;
    EXPECT_FALSE(a == b);
    AlertSetup c;
    AlertDef def;
    def.details.insert(QStringLiteral("K"), 1);
    c.alerts.push_back(def);
    AlertSetup d = c;
    EXPECT_TRUE(c == d);
    // Changing the copy must leave c as it was; if the two shared their details, they would still
    // compare equal here.
    d.alerts[0].details.insert(QStringLiteral("K"), 2);
    EXPECT_FALSE(c == d);
}
