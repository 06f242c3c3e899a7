/*
 * Tests the clock settings: default values, the order of the written elements, how reading settles
 * the sync mode, and which fields the comparison covers. Cases either change a fresh object
 * directly or read a short XML text into it. Reading applies a rule of its own, in that a sync
 * system overrides the mode given in the text.
 */
#include "XmlTestUtil.h"

#include "surveyconfig/settings/ClockSettings.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Tvl::SurveyConfig;

TEST(ClockSettingsTest, DefaultsAndElement)
{
    const ClockSettings s;
    EXPECT_EQ(s.getName(), "Clock Settings");
    EXPECT_TRUE(s.isEnabled());
    EXPECT_EQ(s.getItemType(), 19);
    EXPECT_EQ(s.getTypeName(), "ClockSettings");
    EXPECT_FALSE(s.ntpServerName.isEmpty());

    const QString text = writeToText(s);
    const char *expected[] = { "<SyncMode>0</SyncMode>", "<StartTime>0.000</StartTime>",
        "<SyncSystemID>0</SyncSystemID>", "<AdjustInterval>20</AdjustInterval>",
        "<AdjustWindowsInterval>0</AdjustWindowsInterval>" };
    // Starting at -1 makes a missing element fail too, because indexOf then returns -1, which is
    // not greater. Each hit must also lie behind the one before it, which checks the order.
    int last = -1;
    for (const char *e : expected) {
        const int at = text.indexOf(QLatin1String(e));
        EXPECT_GT(at, last) << e << "\n" << qPrintable(text);
        last = at;
    }
    // The server name is checked by its opening tag alone, as its default text is not fixed by
    // this test. It belongs between the system id and the adjust interval.
    EXPECT_LT(text.indexOf(QLatin1String("<SyncSystemID>")), text.indexOf("<NTPServerName>"));
    EXPECT_LT(text.indexOf(QLatin1String("<NTPServerName>")), text.indexOf("<AdjustInterval>"));
}

TEST(ClockSettingsTest, XmlReadsBackEqual)
{
    ClockSettings s;
    s.setId(3);
    s.setName(QStringLiteral("Clock & time"));
    // StartTime is written with three decimals, and .125 fits both that and a binary double
    // exactly, so the value can come back equal.
    s.startTime = 1623753000.125;
    // This mode only survives reading because the sync system id stays 0; another id would force
    // mode 1.
    s.syncMode = ClockSettings::SyncToNtpServer;
    s.ntpServerName = QStringLiteral("ntp.example.org");
    s.adjustInterval = 5;
    s.adjustWindowsInterval = 3600;
    ClockSettings back;
    ASSERT_TRUE(readFromText(back, writeToText(s)));
    EXPECT_TRUE(back == s);
    EXPECT_EQ(back.ntpServerName, "ntp.example.org");
}

TEST(ClockSettingsTest, SyncSystemForcesSystemMode)
{
    // With system 7 the mode becomes 1, whether the text says 2 or nothing at all. System 0 leaves
    // the 2 alone. In the last case "x" reads as 0, and the id inside the unknown element is not
    // picked up, so both stay 0.
    const struct
    {
        const char *body;
        int32_t mode;
        int32_t system;
    } cases[] = {
        { "<SyncMode>2</SyncMode><SyncSystemID>7</SyncSystemID>", 1, 7 },
        { "<SyncSystemID>7</SyncSystemID>", 1, 7 },
        { "<SyncMode>2</SyncMode><SyncSystemID>0</SyncSystemID>", 2, 0 },
        { "<SyncMode>x</SyncMode><Unknown><SyncSystemID>4</SyncSystemID></Unknown>", 0, 0 },
    };
    for (const auto &c : cases) {
        ClockSettings s;
        ASSERT_TRUE(readFromText(s,
            QStringLiteral("<ClockSettings ID=\"1\" Name=\"C\">") + QLatin1String(c.body)
                + QStringLiteral("</ClockSettings>")));
        EXPECT_EQ(s.syncMode, c.mode) << c.body;
        EXPECT_EQ(s.syncSystemId, c.system) << c.body;
        EXPECT_EQ(s.adjustInterval, 20);
    }
}

TEST(ClockSettingsTest, WrongElementAnswersFalse)
{
    ClockSettings s;
    // Element names are case-sensitive, so the lower-case one is refused. The 3 still falls back
    // to the default 20, which shows that a refused read does not keep the old content.
    s.adjustInterval = 3;
    EXPECT_FALSE(readFromText(s, QStringLiteral("<clocksettings/>")));
    EXPECT_EQ(s.adjustInterval, 20);
}

TEST(ClockSettingsTest, Equality)
{
    const ClockSettings base;
    ClockSettings disabled;
    // The enabled state is left out of the comparison, unlike in AnchorHandlingSetup.
    disabled.setEnabled(false);
    EXPECT_TRUE(base == disabled);

    // Each change goes to its own fresh object, so one field at a time must be enough to break
    // equality. The tiny start time shows an exact comparison, finer than the three decimals in
    // the file.
    const std::function<void(ClockSettings &)> changes[] = {
        [](ClockSettings &s) { s.setId(1); },
        [](ClockSettings &s) { s.setName(QStringLiteral("x")); },
        [](ClockSettings &s) { s.startTime = 1e-9; },
        [](ClockSettings &s) { s.syncMode = 2; },
        [](ClockSettings &s) { s.ntpServerName = QStringLiteral("x"); },
        [](ClockSettings &s) { s.syncSystemId = 1; },
        [](ClockSettings &s) { s.adjustInterval = 21; },
        [](ClockSettings &s) { s.adjustWindowsInterval = 1; },
    };
    for (const auto &change : changes) {
        ClockSettings changed;
        change(changed);
        EXPECT_TRUE(base != changed);
    }
}
