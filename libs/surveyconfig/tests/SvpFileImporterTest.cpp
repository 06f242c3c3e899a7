/*
 * Drives SvpFileImporter, which reads sound velocity files into the SvpProfile it was built with,
 * and checks what arrives in that profile. A test either passes lines straight to the static
 * detection and parsing helpers, or writes them to a temporary folder, imports the file and
 * compares the depth and velocity pairs in stored order. Profile and importer live as long as one
 * test, so several imports within a test run on the state the previous one left, and each has to
 * replace it. The writer for the "[SVP_VERSION_2]" form is checked by its exact lines and by
 * reading its output back. Expected times are seconds since 1970 in UTC.
 */
#include "surveyconfig/svp/SvpFileImporter.h"

#include "surveyconfig/svp/SvpProfile.h"
#include "util/TextFiles.h"
#include "util/tests/ScopedTimeZone.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

using namespace Tvl::SurveyConfig;

namespace {

// Reduces a profile to its depth and velocity pairs, so one comparison covers count, order and
// values. Temperature is left out and has to be checked on the entries themselves.
std::vector<std::pair<double, double>> samples(const SvpProfile &profile)
{
    std::vector<std::pair<double, double>> out;
    for (const SvpEntry &e : profile.getEntries())
        out.emplace_back(e.depth, e.velocity);
    return out;
}

using Samples = std::vector<std::pair<double, double>>;

class SvpFileImporterTest : public ::testing::Test
{
protected:
    // The file name is part of the test input: the importer gets its profile name from the base
    // name, and endings such as csv or asvp go with different layouts. Writing the same name again
    // replaces the earlier file, which the tests with loops rely on. The check is EXPECT_TRUE
    // because a fatal ASSERT cannot be used in a function that returns a value.
    QString write(const QString &name, const QStringList &lines)
    {
        const QString path = m_dir.filePath(name);
        EXPECT_TRUE(Tvl::Util::writeTextLines(path, lines));
        return path;
    }

    QTemporaryDir m_dir;
    // Has to stay declared before m_importer: members are built in declaration order, and the
    // importer is built from this profile and fills it.
    SvpProfile m_profile;
    SvpFileImporter m_importer { m_profile };
};

TEST_F(SvpFileImporterTest, NamedColumnsGiveTheirRoles)
{
    const QStringList lines { QStringLiteral("Depth,Sound Velocity,Temperature"),
        QStringLiteral("1.0,1500.5,10.2"), QStringLiteral("2.5,1501.0,10.1") };
    const SvpLayout layout = SvpFileImporter::detectLayout(lines, QStringLiteral("csv"));
    EXPECT_EQ(layout.type, SvpLayoutNamedColumns);
    EXPECT_EQ(layout.headerLines, 1);
    EXPECT_EQ(layout.separator, QLatin1Char(','));
    // Roles are stored by column position: 1 is depth, 2 is velocity, 3 is temperature, and 0
    // marks a column that is not used.
    EXPECT_EQ(layout.roles, (std::vector<int> { 1, 2, 3 }));

    ASSERT_TRUE(m_importer.importFile(write(QStringLiteral("cast.csv"), lines)));
    EXPECT_EQ(samples(m_profile), (Samples { { 1.0, 1500.5 }, { 2.5, 1501.0 } }));
    EXPECT_EQ(m_profile.getName(), QStringLiteral("cast"));
    // The temperature column is recognised as role 3, yet its 10.2 and 10.1 do not reach the
    // entries, which keep 0.0.
    for (const SvpEntry &e : m_profile.getEntries())
        EXPECT_EQ(e.temperature, 0.0);
    // No line holds a date, but the import still leaves a time above zero in the profile.
    EXPECT_GT(m_profile.getTime(), 0.0);
}

TEST_F(SvpFileImporterTest, AFieldNamingVelocityAndDepthIsDepth)
{
    // "Velocity at depth" contains both words and is taken as depth, so the depth test has to win
    // over the velocity test. Each role is given out once: the plain "Depth" that follows finds it
    // taken and gets 0, and "Sound velocity" becomes 2.
    const SvpLayout layout = SvpFileImporter::detectColumnNames(
        { QStringLiteral("Velocity at depth,Depth,Sound velocity") });
    EXPECT_EQ(layout.separator, QLatin1Char(','));
    EXPECT_EQ(layout.roles, (std::vector<int> { 1, 0, 2 }));
    // The same names split at tabs give the same roles. The repeated "DEPTH" gets 0 as well, and
    // "Temp" is enough to be recognised as temperature.
    const SvpLayout tabs = SvpFileImporter::detectColumnNames(
        { QStringLiteral("Velocity at depth\tDepth\tSound velocity\tDEPTH\tTemp") });
    EXPECT_EQ(tabs.separator, QLatin1Char('\t'));
    EXPECT_EQ(tabs.roles, (std::vector<int> { 1, 0, 2, 0, 3 }));
}

TEST_F(SvpFileImporterTest, NowFileReadsFromTheTenthLine)
{
    QStringList lines { QStringLiteral("Now: probe cast") };
    // Adds eight lines to the "Now" line, so the header is nine lines long and the samples start
    // at index 9. The header lines carry numbers on purpose: reading a line too early must not
    // produce an entry from them.
    for (int i = 2; i <= 9; ++i)
        lines.append(QStringLiteral("header line %1 5.0 x 1500.0").arg(i));
    lines.append(QStringLiteral("3.0 7 1490.5"));
    lines.append(QStringLiteral("4.0 7 1491.5"));
    const SvpLayout layout = SvpFileImporter::detectLayout(lines, QString());
    EXPECT_EQ(layout.type, SvpLayoutNow);
    EXPECT_EQ(layout.headerLines, 9);
    EXPECT_EQ(layout.separator, QLatin1Char(' '));
    // The middle column, the 7 in "3.0 7 1490.5", has role 0 and is skipped.
    EXPECT_EQ(layout.roles, (std::vector<int> { 1, 0, 2 }));
    ASSERT_TRUE(m_importer.importFile(write(QStringLiteral("now.txt"), lines)));
    EXPECT_EQ(samples(m_profile), (Samples { { 3.0, 1490.5 }, { 4.0, 1491.5 } }));

    // As many lines as the header: the layout stays and no entry is read.
    EXPECT_EQ(SvpFileImporter::detectLayout(lines.mid(0, 9), QString()).type, SvpLayoutNow);
    EXPECT_FALSE(m_importer.importFile(write(QStringLiteral("nine.txt"), lines.mid(0, 9))));

    // Fewer lines than the header: unknown, a constant profile from the first line.
    EXPECT_EQ(SvpFileImporter::detectLayout(lines.mid(0, 8), QString()).type, SvpLayoutUnknown);
    ASSERT_TRUE(m_importer.importFile(write(QStringLiteral("eight.txt"), lines.mid(0, 8))));
    // The first line, "Now: probe cast", holds no number, and the profile becomes a single entry
    // at depth 0 with velocity 1500.0.
    EXPECT_EQ(samples(m_profile), (Samples { { 0.0, 1500.0 } }));
}

TEST_F(SvpFileImporterTest, EmptyOrMissingFileFails)
{
    EXPECT_FALSE(m_importer.importFile(write(QStringLiteral("empty.txt"), {})));
    EXPECT_FALSE(m_importer.importFile(m_dir.filePath(QStringLiteral("missing.txt"))));
    // The profile was empty before both calls, so a count of 0 shows that neither failure left an
    // entry behind.
    EXPECT_EQ(m_profile.entryCount(), 0);
}

TEST_F(SvpFileImporterTest, ColumnReaderKeepsTheDownCast)
{
    SvpLayout layout;
    layout.headerLines = 0;
    layout.separator = QLatin1Char(' ');
    layout.roles = { SvpColumnDepth, SvpColumnVelocity };
    // Depths 1, 2, 3 go down and are kept; the following 2 and 1 come back up and are dropped. The
    // last three lines are all deeper than 3 and still give no entry: one has two blanks between
    // its values, one a depth of 16000, one a velocity of 2200. The call returns true although
    // lines were dropped.
    EXPECT_TRUE(m_importer.readColumns(
        { QStringLiteral("1 1500"), QStringLiteral("2 1501"), QStringLiteral("3 1502"),
            QStringLiteral("2 1503"), QStringLiteral("1 1504"), QStringLiteral("12.0  1500.0"),
            QStringLiteral("16000 1500"), QStringLiteral("5 2200") },
        layout));
    EXPECT_EQ(samples(m_profile), (Samples { { 1, 1500 }, { 2, 1501 }, { 3, 1502 } }));
}

TEST_F(SvpFileImporterTest, CommaColumnsLoseTheirBlanks)
{
    SvpLayout layout;
    layout.headerLines = 0;
    // The separator is not set here, so the test also depends on a new SvpLayout splitting at the
    // comma.
    layout.roles = { SvpColumnDepth, SvpColumnVelocity };
    // Blanks inside a number go too, not just those around it: " 1 0 " becomes 10 and " 15 00 "
    // becomes 1500.
    m_importer.readColumns({ QStringLiteral(" 1 0 , 15 00 ") }, layout);
    EXPECT_EQ(samples(m_profile), (Samples { { 10, 1500 } }));
}

TEST_F(SvpFileImporterTest, AutomaticColumnsUseTheSpreadPerValue)
{
    // These headings do not lead to the named layout, so the roles have to come from the numbers.
    // Measured against its mean, the first column spreads 9 over 5.5 and the second 4.5 over 2.75,
    // both about 1.64, while the third spreads 0.9 over 1480.55, about 0.0006. The nearly constant
    // column becomes velocity, and of the two equal ones the first becomes depth.
    QStringList lines { QStringLiteral("Index Z SV") };
    for (int i = 1; i <= 10; ++i) {
        lines.append(QStringLiteral("%1 %2 %3").arg(i).arg(0.5 * i).arg(1480.0 + 0.1 * i));
    }
    EXPECT_EQ(
        SvpFileImporter::detectLayout(lines, QStringLiteral("txt")).type, SvpLayoutNumericColumns);
    ASSERT_TRUE(m_importer.importFile(write(QStringLiteral("auto.txt"), lines)));
    ASSERT_EQ(m_profile.entryCount(), 10);
    // A depth of 1.0 proves that the first column was taken; the second would give 0.5 here and
    // 5.0 at the end. The ten entries also show that the heading line was not read as a sample.
    EXPECT_EQ(m_profile.getEntries().front().depth, 1.0);
    EXPECT_DOUBLE_EQ(m_profile.getEntries().back().velocity, 1481.0);
    EXPECT_EQ(m_profile.getEntries().back().depth, 10.0);
}

TEST_F(SvpFileImporterTest, SeparatorGuess)
{
    EXPECT_EQ(SvpFileImporter::guessSeparator({ "1,2", "3,4" }), QLatin1Char(','));
    // The more frequent character over the lines wins: two blanks beat one comma here, and two
    // tabs beat one blank in the next case.
    EXPECT_EQ(SvpFileImporter::guessSeparator({ "1 2 3", "a,b" }), QLatin1Char(' '));
    EXPECT_EQ(SvpFileImporter::guessSeparator({ "1\t2\t3", "a b" }), QLatin1Char('\t'));
    // A semicolon is not a candidate, so four of them lose to a single blank.
    EXPECT_EQ(SvpFileImporter::guessSeparator({ "1;2;3;4;5", "a b" }), QLatin1Char(' '));
    // One blank against one tab is a tie, and the answer is then the comma, even though no line
    // contains one.
    EXPECT_EQ(SvpFileImporter::guessSeparator({ "1 2", "a\tb" }), QLatin1Char(','));
}

TEST_F(SvpFileImporterTest, DateAndTimeInLines)
{
    struct Case
    {
        const char *line;
        double expected;
    };
    // Day and month may come in either order, before or behind the year, and 14 can only be the
    // day, so three spellings give the same second. Seconds may be missing: 15:09 gives
    // 1552576140, which is 26 less than 15:09:26. The last four lines lack a usable date or time,
    // for instance a one-digit day or a one-digit minute, and yield 0.0, the value for nothing
    // found.
    const Case cases[] = {
        { "Cast at 14/03/2019 15:09:26 end", 1552576166.0 },
        { "Cast at 03/14/2019 15:09:26", 1552576166.0 },
        { "x2019/03/14 15:09", 1552576140.0 },
        { "2019/14/03 15:09:26", 1552576166.0 },
        { "14/03/2019 no time", 0.0 },
        { "1/03/2019 15:09", 0.0 },
        { "5:1 14/03/2019", 0.0 },
        { "a/b/c/d 15:09:26", 0.0 },
    };
    for (const Case &c : cases) {
        EXPECT_EQ(SvpFileImporter::findDateTimeInLines({ QLatin1String(c.line) }), c.expected)
            << c.line;
    }
    // Both 01 and 06 could be the month here. The expected value is 1 June 2020 at 12:30, so an
    // ambiguous date is read day first.
    EXPECT_EQ(SvpFileImporter::findDateTimeInLines(
                  { QStringLiteral("01/06/2020 12:30:00"), QStringLiteral("plain") }),
        1591014600.0);
}

TEST_F(SvpFileImporterTest, DmsTexts)
{
    EXPECT_DOUBLE_EQ(
        SvpFileImporter::parseDms(QStringLiteral("52:10:31")), 52 + 10 / 60.0 + 31 / 3600.0);
    EXPECT_DOUBLE_EQ(SvpFileImporter::parseDms(QStringLiteral("-4:05:00")), -(4 + 5 / 60.0));
    // The sign has to come from the text: the degrees part "-0" is plain zero as a number, and
    // without the text the result would be +0.5.
    EXPECT_DOUBLE_EQ(SvpFileImporter::parseDms(QStringLiteral("-0:30:00")), -0.5);
    EXPECT_DOUBLE_EQ(SvpFileImporter::parseDms(QStringLiteral("12")), 12.0);
    EXPECT_DOUBLE_EQ(SvpFileImporter::parseDms(QStringLiteral("::")), 0.0);
}

TEST_F(SvpFileImporterTest, Version2SectionLine)
{
    m_profile.setEntries({ SvpEntry(1.0, 1480.0), SvpEntry(12.346, 1490.5) });
    // This is 14 February 2021, 09:03:07.2, which is day 31 + 14 = 45 of the year. The Section
    // line holds whole seconds, so the .2 is lost.
    m_profile.setTime(1613293387.2);
    // The arguments are x, y, z, so longitude comes before latitude, while the Section line
    // written below has latitude first.
    m_profile.setPosition(-(4 + 5 / 60.0), 52 + 10 / 60.0 + 31 / 3600.0, 0.0);
    m_profile.setPosIsWgs84(true);
    const QString path = m_dir.filePath(QStringLiteral("out.svp2"));
    ASSERT_TRUE(m_importer.writeSvpVersion2(path));
    QStringList lines;
    ASSERT_TRUE(Tvl::Util::readTextLines(lines, path));
    // The second line is the file's own name. Samples have two decimals, with the depth
    // right-aligned in seven characters: 12.346 is rounded to "  12.35".
    EXPECT_EQ(lines,
        (QStringList { "[SVP_VERSION_2]", "out.svp2", "Section 2021-45 09:03:07 52:10:31 -4:05:00",
            "   1.00 1480.00", "  12.35 1490.50" }));

    // Without the WGS84 flag the stored coordinates are not written as degrees; both fields become
    // 0:00:00, which keeps the number of fields unchanged.
    m_profile.setPosIsWgs84(false);
    ASSERT_TRUE(m_importer.writeSvpVersion2(path));
    // The list still holds the lines of the first file. The check on index 2 works because reading
    // replaces them instead of appending.
    ASSERT_TRUE(Tvl::Util::readTextLines(lines, path));
    EXPECT_EQ(lines.at(2), QStringLiteral("Section 2021-45 09:03:07 0:00:00 0:00:00"));
    EXPECT_FALSE(m_importer.writeSvpVersion2(m_dir.filePath(QStringLiteral("no/such/file"))));
}

TEST_F(SvpFileImporterTest, Version2RoundTrip)
{
    struct Case
    {
        double latitude;
        double longitude;
    };
    // The pairs cover the sign combinations. The last has zero whole degrees on both axes, so its
    // minus signs survive only if they are written and read apart from the number.
    const Case cases[]
        = { { 52.1753, -4.0834 }, { -33.9, 151.2 }, { 1.0, -179.99 }, { -0.5, -0.75 } };
    for (const Case &c : cases) {
        SvpProfile written;
        written.setEntries(
            { SvpEntry(0.5, 1480.123), SvpEntry(10.25, 1490.456), SvpEntry(200.0, 1500.004) });
        written.setTime(1591014600.6);
        written.setPosition(c.longitude, c.latitude, 0.0);
        written.setPosIsWgs84(true);
        const QString path = m_dir.filePath(QStringLiteral("round.txt"));
        // The writer has a profile of its own, so values found in m_profile afterwards can only
        // have come through the file.
        ASSERT_TRUE(SvpFileImporter(written).writeSvpVersion2(path));

        ASSERT_TRUE(m_importer.importFile(path));
        EXPECT_EQ(m_importer.layout().type, SvpLayoutVersion2);
        ASSERT_EQ(m_profile.entryCount(), 3);
        for (int i = 0; i < 3; ++i) {
            const SvpEntry &a = written.getEntries()[size_t(i)];
            const SvpEntry &b = m_profile.getEntries()[size_t(i)];
            // Two decimals in the file allow an error of half a hundredth; the tiny extra term
            // absorbs floating point noise.
            EXPECT_NEAR(b.depth, a.depth, 0.005 + 1e-9);
            EXPECT_NEAR(b.velocity, a.velocity, 0.005 + 1e-9);
        }
        // Whole seconds of the time.
        EXPECT_EQ(m_profile.getTime(), 1591014600.0);
        EXPECT_TRUE(m_profile.isPosWgs84());
        // Positions are stored in whole arc seconds, so half a second is the largest error. For
        // example, 4.0834 degrees is 14700.24 seconds, is written as 4:05:00 and comes back 0.24
        // seconds smaller.
        EXPECT_NEAR(m_profile.getY(), c.latitude, 0.5 / 3600.0 + 1e-12) << c.latitude;
        EXPECT_NEAR(m_profile.getX(), c.longitude, 0.5 / 3600.0 + 1e-12) << c.longitude;
        EXPECT_EQ(m_profile.getName(), QStringLiteral("round"));
    }
}

TEST_F(SvpFileImporterTest, Version2WithDecimalPosition)
{
    // A Section line may also hold decimal degrees and a time without seconds. Day 153 of the leap
    // year 2020 is 1 June, since January to May have 152 days.
    ASSERT_TRUE(m_importer.importFile(write(QStringLiteral("dec.txt"),
        { QStringLiteral("[SVP_VERSION_2]"), QStringLiteral("dec.txt"),
            QStringLiteral("Section 2020-153 12:30 51.5 -0.25"), QStringLiteral("1.0 1490.0"),
            QStringLiteral("2.0 1491.0") })));
    EXPECT_EQ(m_profile.getTime(), 1591014600.0);
    EXPECT_EQ(m_profile.getY(), 51.5);
    EXPECT_EQ(m_profile.getX(), -0.25);
}

TEST_F(SvpFileImporterTest, ProfileIdHeader)
{
    ASSERT_TRUE(m_importer.importFile(write(QStringLiteral("probe.csv"),
        { QStringLiteral("SV Profile Id: 12"), QStringLiteral("Date Time: 2019-Mar-14 15:09:26"),
            QStringLiteral("Latitude: 52;10;31.9N"), QStringLiteral("Longitude: 4;05;00.0W"),
            QStringLiteral("x"), QStringLiteral("Depth,SV,T,S,C,D,P"),
            QStringLiteral("1.0,1490.0,1,2,3,4,5"), QStringLiteral("2.0,1491.0,1,2,3,4") })));
    // The second sample line has six fields under seven headings and is dropped.
    EXPECT_EQ(samples(m_profile), (Samples { { 1.0, 1490.0 } }));
    EXPECT_EQ(m_profile.getTime(), 1552576166.0);
    // The fraction of the arc seconds is cut, so 31.9 counts as 31. The letter behind the number
    // gives the sign: N stays positive, and W makes the longitude negative.
    EXPECT_DOUBLE_EQ(m_profile.getY(), 52 + 10 / 60.0 + 31 / 3600.0);
    EXPECT_DOUBLE_EQ(m_profile.getX(), -(4 + 5 / 60.0));
    EXPECT_TRUE(m_profile.isPosWgs84());
}

// The "Date Time" of the profile-id layout and the ASVP header's time are UTC: a cast in an
// hour the local clock skips (Oslo's 02:00-03:00 of 2026-03-29, Lord Howe's 02:00-02:30 of
// 2026-10-04) keeps its time, not the file's date. Seconds from `date -u -d`.
TEST_F(SvpFileImporterTest, HeaderTimesInTheLocalSpringHourReadAsUtc)
{
    struct Case
    {
        const char *zone;
        const char *file;
        const char *header;
        double seconds;
    };
    // The file name selects the header form: probe.csv is read as the profile-id layout, cast.asvp
    // by its "( SoundVelocity" line, with 12 or 14 digits of time. The 01:30 row exists on Oslo's
    // clock, but read as local time it would come out 3600 seconds too small. The UTC-3 rows skip
    // no hour, so an offset applied by mistake shows up there by itself.
    const Case cases[] = {
        { "Europe/Oslo", "probe.csv", "Date Time: 2026-Mar-29 02:30:00", 1774751400 },
        { "Europe/Oslo", "cast.asvp", "( SoundVelocity 1.0 0 202603290230 52.5 4.25 -1 0 0 P P 2 )",
            1774751400 },
        { "Europe/Oslo", "cast.asvp",
            "( SoundVelocity 1.0 0 20260329023000 52.5 4.25 -1 0 0 P P 2 )", 1774751400 },
        { "Europe/Oslo", "cast.asvp", "( SoundVelocity 1.0 0 202603290130 52.5 4.25 -1 0 0 P P 2 )",
            1774747800 },
        { "Australia/Lord_Howe", "probe.csv", "Date Time: 2026-Oct-04 02:15:00", 1791080100 },
        { "Australia/Lord_Howe", "cast.asvp",
            "( SoundVelocity 1.0 0 202610040215 52.5 4.25 -1 0 0 P P 2 )", 1791080100 },
        { "UTC-3", "probe.csv", "Date Time: 2026-Mar-29 02:30:00", 1774751400 },
        { "UTC-3", "cast.asvp", "( SoundVelocity 1.0 0 202603290230 52.5 4.25 -1 0 0 P P 2 )",
            1774751400 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " " + c.header);
        // Has to be in place before the import and stay until the checks are done, since the
        // conversion of the header time happens inside importFile.
        const Tvl::Util::Testing::ScopedTimeZone zone(c.zone);
        const QString name = QString::fromLatin1(c.file);
        const QStringList lines = name.endsWith(QStringLiteral(".asvp"))
            ? QStringList { QString::fromLatin1(c.header), QStringLiteral("1.0 1490.0") }
            : QStringList { QStringLiteral("SV Profile Id: 12"), QString::fromLatin1(c.header),
                  QStringLiteral("Latitude: 52;10;31.9N"), QStringLiteral("Longitude: 4;05;00.0W"),
                  QStringLiteral("x"), QStringLiteral("Depth,SV,T,S,C,D,P"),
                  QStringLiteral("1.0,1490.0,1,2,3,4,5") };
        // A new profile for each row, so a time left by the row before cannot satisfy the check.
        SvpProfile profile;
        SvpFileImporter importer { profile };
        ASSERT_TRUE(importer.importFile(write(name, lines)));
        EXPECT_EQ(profile.getTime(), c.seconds);
    }
}

TEST_F(SvpFileImporterTest, SectionFile)
{
    ASSERT_TRUE(m_importer.importFile(write(QStringLiteral("cast.vpd"),
        { QStringLiteral("[Application]"), QStringLiteral("DataStartTime=2019/03/14 15:09:26"),
            QStringLiteral("Latitude=52.5"), QStringLiteral("Longitude=4.25"),
            QStringLiteral("[Columns]"), QStringLiteral("Count"), QStringLiteral("Depth (m)"),
            QStringLiteral("Temperature"), QStringLiteral("Sound Velocity (m/s)"),
            QStringLiteral("[Data]"), QStringLiteral("1.5\t10\t1490.0"),
            QStringLiteral("2.5\t10\t1491.0") })));
    EXPECT_EQ(samples(m_profile), (Samples { { 1.5, 1490.0 }, { 2.5, 1491.0 } }));
    EXPECT_EQ(m_profile.getTime(), 1552576166.0);
    EXPECT_EQ(m_profile.getY(), 52.5);
    EXPECT_EQ(m_profile.getX(), 4.25);
    EXPECT_EQ(m_profile.getName(), QStringLiteral("cast"));
}

TEST_F(SvpFileImporterTest, AsvpFile)
{
    ASSERT_TRUE(m_importer.importFile(write(QStringLiteral("cast.asvp"),
        { QStringLiteral("( SoundVelocity 1.0 0 201903141509 52.5 4.25 -1 0 0 Probe P 2 )"),
            QStringLiteral("2.0 1491.0"), QStringLiteral("1.0  1490.0"),
            QStringLiteral("3.0 900") })));
    // Samples are sorted by depth, unlike those of a points file: the file has 2.0 before 1.0. The
    // line with velocity 900 is dropped, and two blanks between the values do no harm here.
    EXPECT_EQ(samples(m_profile), (Samples { { 1.0, 1490.0 }, { 2.0, 1491.0 } }));
    EXPECT_EQ(m_profile.getName(), QStringLiteral("cast[0]"));
    EXPECT_EQ(m_profile.getTime(), 1552576140.0);
    EXPECT_EQ(m_profile.getY(), 52.5);
    EXPECT_EQ(m_profile.getX(), 4.25);
}

TEST_F(SvpFileImporterTest, PointsFileTakesHeightsAsTheyStand)
{
    ASSERT_TRUE(m_importer.importFile(write(QStringLiteral("cast.svp"),
        { QStringLiteral("[POINTS]"), QStringLiteral("Point1=-2.0, 1491.0"),
            QStringLiteral("Point2=-1.0,1490.0") })));
    // Each point holds a height, negative below the surface, so -2.0 becomes depth 2.0. The
    // entries keep the order of the file and are not sorted.
    EXPECT_EQ(samples(m_profile), (Samples { { 2.0, 1491.0 }, { 1.0, 1490.0 } }));
}

} // namespace

// Kongsberg writes two blanks after "SoundVelocity"; the fields are those of the header all
// the same (2012-03-21 22:42 UTC is 1332369720 s, `date -u -d`).
TEST_F(SvpFileImporterTest, AsvpHeaderWithRunsOfBlanksAndTabs)
{
    // The second header also drops the blank after "(" and before ")", and mixes tabs with blanks.
    // Splitting at every single blank would create empty fields and shift time and position to the
    // wrong places.
    for (const char *header : { "( SoundVelocity  1.0 0 201203212242 52.5 4.25 -1 0 0 SIS P 2 )",
             "(SoundVelocity 1.0\t0  201203212242\t 52.5   4.25 -1 0 0 SIS P 2)" }) {
        ASSERT_TRUE(m_importer.importFile(write(QStringLiteral("em.asvp"),
            { QString::fromLatin1(header), QStringLiteral("1.0 1490.0"),
                QStringLiteral("2.0\t1491.0") })))
            << header;
        EXPECT_EQ(samples(m_profile), (Samples { { 1.0, 1490.0 }, { 2.0, 1491.0 } })) << header;
        EXPECT_EQ(m_profile.getName(), QStringLiteral("em[0]")) << header;
        EXPECT_EQ(m_profile.getTime(), 1332369720.0) << header;
        EXPECT_EQ(m_profile.getY(), 52.5) << header;
        EXPECT_EQ(m_profile.getX(), 4.25) << header;
        EXPECT_TRUE(m_profile.isPosWgs84()) << header;
    }
}

namespace {

// Eight casts a day apart, the later ones 1 h 5 min 1 s later in the day each, 0.01 degree
// further north each; every other Section line carries a three-word comment (8 fields).
QStringList eightCasts()
{
    QStringList lines { QStringLiteral("[SVP_VERSION_2]"), QStringLiteral("casts.svp") };
    for (int k = 0; k < 8; ++k) {
        // Day 81 of the leap year 2012 is 21 March. One step of k adds 86400 + 3600 + 300 + 1 =
        // 90301 seconds. Hours stay at 17 or less and minutes at 35 or less, so no field
        // overflows.
        QString section = QStringLiteral("Section 2012-%1 %2:%3:%4 %5 4.25")
                              .arg(81 + k, 3, 10, QLatin1Char('0'))
                              .arg(10 + k, 2, 10, QLatin1Char('0'))
                              .arg(5 * k, 2, 10, QLatin1Char('0'))
                              .arg(k, 2, 10, QLatin1Char('0'))
                              .arg(52.0 + 0.01 * k, 0, 'f', 2);
        if (k % 2 == 1)
            section += QStringLiteral("  cast by\tprobe");
        lines << section;
        for (int d = 1; d <= 3; ++d)
            lines << QStringLiteral("%1 %2")
                         .arg(d * 1.5 + k, 0, 'f', 2)
                         .arg(1480.0 + k + d, 0, 'f', 2);
    }
    return lines;
}

} // namespace

// Each Section is a cast of its own: the target takes the first, the others stand behind it,
// each with the time and position of its own Section line (timegm of the dates).
TEST_F(SvpFileImporterTest, EverySectionIsAProfileOfItsOwn)
{
    // Neighbouring values are 90301 seconds apart, so a cast that took the Section line of its
    // neighbour would fail.
    const double times[8] = { 1332324000, 1332414301, 1332504602, 1332594903, 1332685204,
        1332775505, 1332865806, 1332956107 };
    ASSERT_TRUE(m_importer.importFile(write(QStringLiteral("casts.svp"), eightCasts())));
    ASSERT_EQ(m_importer.furtherSections().size(), 7u);
    for (int k = 0; k < 8; ++k) {
        // Index 0 is the importer's target profile and cast k is further section k - 1, so the
        // loop also proves that file order is kept.
        const SvpProfile &cast = k == 0 ? m_profile : m_importer.furtherSections()[size_t(k - 1)];
        const double shallow = 1.5 + k;
        EXPECT_EQ(samples(cast),
            (Samples { { shallow, 1481.0 + k }, { shallow + 1.5, 1482.0 + k },
                { shallow + 3.0, 1483.0 + k } }))
            << k;
        EXPECT_EQ(cast.getTime(), times[k]) << k;
        EXPECT_DOUBLE_EQ(cast.getY(), 52.0 + 0.01 * k) << k;
        EXPECT_EQ(cast.getX(), 4.25) << k;
        EXPECT_TRUE(cast.isPosWgs84()) << k;
    }
    EXPECT_EQ(m_profile.getName(), QStringLiteral("casts"));
    // Later casts get the base name and their number counted from 1, so the eighth cast, at index
    // 6 of the further sections, is "#8".
    EXPECT_EQ(m_importer.furtherSections().back().getName(), QStringLiteral("casts #8"));

    // A file of one cast has nothing further, also after a file of many.
    ASSERT_TRUE(m_importer.importFile(write(QStringLiteral("one.svp"), eightCasts().mid(0, 6))));
    EXPECT_TRUE(m_importer.furtherSections().empty());
    EXPECT_EQ(m_profile.getTime(), times[0]);
}

// A Section line of eight fields (a comment behind the position) still gives time and place.
TEST_F(SvpFileImporterTest, SectionLineWithAComment)
{
    ASSERT_TRUE(m_importer.importFile(write(QStringLiteral("c.svp"),
        { QStringLiteral("[SVP_VERSION_2]"), QStringLiteral("c.svp"),
            QStringLiteral("Section 2020-153 12:30 51.5 -0.25 cast by probe"),
            QStringLiteral("1.0 1490.0"), QStringLiteral("2.0 1491.0") })));
    EXPECT_EQ(m_profile.getTime(), 1591014600.0);
    EXPECT_EQ(m_profile.getY(), 51.5);
    EXPECT_EQ(m_profile.getX(), -0.25);
}
