/*
 * Exercises SvpProfile from outside: its defaults, its XML form, depth lookups, the operations
 * that reshape its samples, equality, and import from comma-separated files. Most tests build a
 * profile through profileOf, apply one operation and compare the result through depthsOf or
 * velocitiesOf, so sample order is part of what they check. XML tests pass the profile through
 * text with writeToText and readFromText. The import test needs a fixed time zone, which
 * TimeZoneGuard holds for the length of the test, and real files, which writeFile puts in a
 * temporary directory.
 */
#include "XmlTestUtil.h"

#include "surveyconfig/svp/SvpProfile.h"
#include "util/TimeConversion.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

using namespace Tvl::SurveyConfig;

namespace {

// The samples go in as given, unsorted and unchecked, so a test can start from disordered,
// repeated or invalid data. The truncation test depends on this: its cast runs down and up again.
SvpProfile profileOf(const std::vector<SvpEntry> &entries)
{
    SvpProfile p;
    p.setEntries(entries);
    return p;
}

// Gives the depths in stored order, so one comparison with a vector checks values, count and order
// together. The comparison is exact, so expected depths must be numbers the code reproduces
// without rounding.
std::vector<double> depthsOf(const SvpProfile &p)
{
    std::vector<double> result;
    for (const SvpEntry &e : p.getEntries())
        result.push_back(e.depth);
    return result;
}

std::vector<double> velocitiesOf(const SvpProfile &p)
{
    std::vector<double> result;
    for (const SvpEntry &e : p.getEntries())
        result.push_back(e.velocity);
    return result;
}

// Runs a test body in a fixed time zone and puts the old one back.
class TimeZoneGuard
{
public:
    // The old value is read in the initialisers, before qputenv overwrites it in the body. The
    // tzset call makes the C library take up the new zone.
    explicit TimeZoneGuard(const char *zone)
        : m_hadZone(qEnvironmentVariableIsSet("TZ"))
        , m_oldZone(qgetenv("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~TimeZoneGuard()
    {
        // An unset variable and an empty one must be told apart, since an empty TZ is still a
        // setting. Writing back an empty value where there was none would leave later tests with a
        // different environment.
        if (m_hadZone)
            qputenv("TZ", m_oldZone);
        else
            qunsetenv("TZ");
        tzset();
    }

private:
    // Needed next to m_oldZone because qgetenv gives an empty array both for an unset and for an
    // empty variable.
    bool m_hadZone;
    QByteArray m_oldZone;
};

// True only if the file opened and took every byte. An existing file is replaced, and the QFile
// destructor closes it on return, so the caller can read the content at once.
bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

} // namespace

TEST(SvpProfileTest, NewProfileDefaultsAndElement)
{
    const SvpProfile p;
    EXPECT_EQ(p.getName(), "Sound Velocity Profile");
    EXPECT_EQ(p.getId(), 0);
    EXPECT_TRUE(p.isEnabled());
    EXPECT_TRUE(p.isSelected());
    EXPECT_FALSE(p.isPosWgs84());
    EXPECT_EQ(p.getItemType(), 17);
    EXPECT_EQ(p.getTypeName(), "SoundVelocityProfile");
    EXPECT_TRUE(p.getProperties().isEmpty());

    // The fragments pin the number formats as well as the defaults: ten decimals for X and Y,
    // three for Z and the time. An empty profile still writes its Entries element.
    const QString text = writeToText(p);
    for (const char *expected : { "<SoundVelocityProfile ID=\"0\" Name=\"Sound Velocity Profile\">",
             "<Position X=\"0.0000000000\" Y=\"0.0000000000\" Z=\"0.000\"/>", "<Time>0.000</Time>",
             "<Selected>true</Selected>", "<PosIsWgs84>false</PosIsWgs84>", "<Entries/>" })
        EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected << "\n" << qPrintable(text);
}

TEST(SvpProfileTest, DefaultEntryIs1500AtTheSurface)
{
    const SvpEntry e;
    EXPECT_EQ(e.depth, 0.0);
    EXPECT_EQ(e.velocity, 1500.0);
    EXPECT_EQ(e.temperature, 0.0);
}

// The name holds characters that XML must escape, and the numbers fit the decimals that are
// written: ten for X and Y, three for Z and the time. A finer value would be rounded in the text
// and come back unequal.
TEST(SvpProfileTest, XmlReadsBackEqual)
{
    SvpProfile p;
    p.setId(12);
    p.setName(QStringLiteral("Cast <north> & \"east\""));
    p.setTime(1623753000.125);
    p.setPosition(4.1234567891, 52.9876543211, -3.25);
    p.setPosIsWgs84(true);
    p.setSelected(false);
    p.setEntries({ { 0.0, 1480.5, 12.25 }, { 5.5, 1481.125, 11.0 }, { 100.0, 1490.0, 4.5 } });

    SvpProfile back;
    ASSERT_TRUE(readFromText(back, writeToText(p)));
    EXPECT_TRUE(back == p) << qPrintable(writeToText(back));
    EXPECT_TRUE(back.samplesEqual(p));
}

// An empty Name and a missing one are treated alike: ID 7 gives "Profile 7", not the default name
// of a new profile.
TEST(SvpProfileTest, ReadingNamesUnnamedProfilesByTheirId)
{
    for (const char *element :
        { "<SoundVelocityProfile ID=\"7\" Name=\"\"/>", "<SoundVelocityProfile ID=\"7\"/>" }) {
        SvpProfile p;
        ASSERT_TRUE(readFromText(p, QLatin1String(element)));
        EXPECT_EQ(p.getId(), 7);
        EXPECT_EQ(p.getName(), "Profile 7") << element;
    }
}

TEST(SvpProfileTest, ReadingRules)
{
    SvpProfile p;
    // Entries count wherever they sit, inside an unknown wrapper or directly under the root, in
    // document order. A number that can't be parsed becomes 0, both for the ID and for a depth,
    // and the entry is kept. Both flags are given the opposite of their defaults, so the results
    // must come from the text: FALSE works in capitals and "yes" counts as true.
    ASSERT_TRUE(readFromText(p,
        QStringLiteral("<SoundVelocityProfile ID=\"x\" Name=\"A\">"
                       "<Wrapper><Entry Depth=\"1\" Speed=\"1490\" Temp=\"9\"/></Wrapper>"
                       "<Selected>FALSE</Selected><PosIsWgs84>yes</PosIsWgs84>"
                       "<Entry Depth=\"abc\" Speed=\"1495\"/>"
                       "</SoundVelocityProfile>")));
    EXPECT_EQ(p.getId(), 0);
    EXPECT_EQ(p.getName(), "A");
    EXPECT_FALSE(p.isSelected());
    EXPECT_TRUE(p.isPosWgs84());
    ASSERT_EQ(p.entryCount(), 2);
    EXPECT_EQ(p.getEntries()[0].temperature, 9.0);
    EXPECT_EQ(p.getEntries()[1].depth, 0.0);
    EXPECT_EQ(p.getEntries()[1].velocity, 1495.0);
}

// Element names are case-sensitive. A failed read doesn't leave the profile as it was: the old
// name and samples are gone afterwards, so a caller that needs them must read into a separate
// profile.
TEST(SvpProfileTest, WrongElementAnswersFalseAndResets)
{
    SvpProfile p;
    p.setEntries({ { 1.0, 1490.0, 0.0 } });
    p.setName(QStringLiteral("old"));
    EXPECT_FALSE(readFromText(p, QStringLiteral("<soundvelocityprofile ID=\"3\"/>")));
    EXPECT_EQ(p.getName(), "Sound Velocity Profile");
    EXPECT_EQ(p.entryCount(), 0);
}

// Text that breaks off inside the second entry is still a successful read. The complete first
// entry stays, the half-written one is left out, so a true result doesn't prove that the element
// was whole.
TEST(SvpProfileTest, TruncatedElementKeepsWhatWasRead)
{
    SvpProfile p;
    EXPECT_TRUE(readFromText(p,
        QStringLiteral("<SoundVelocityProfile ID=\"2\" Name=\"T\"><Entries>"
                       "<Entry Depth=\"1\" Speed=\"1490\" Temp=\"0\"/>"
                       "<Entry Depth=\"2\" Sp")));
    EXPECT_EQ(p.getName(), "T");
    EXPECT_EQ(p.entryCount(), 1);
}

// Between two samples the velocity is interpolated linearly: depth 5 lies halfway from 0 to 10, so
// 1500 + 0.5 * 10 = 1505. Above the first and below the last sample the end velocity holds, with
// no extrapolation. An empty profile answers 0.
TEST(SvpProfileTest, VelocityAtDepth)
{
    const SvpProfile p = profileOf({ { 0.0, 1500.0 }, { 10.0, 1510.0 } });
    const struct
    {
        double depth;
        double velocity;
    } cases[] = { { -5.0, 1500.0 }, { 0.0, 1500.0 }, { 5.0, 1505.0 }, { 10.0, 1510.0 },
        { 20.0, 1510.0 } };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(p.getVelocityAtDepth(c.depth), c.velocity) << c.depth;
    EXPECT_EQ(SvpProfile().getVelocityAtDepth(5.0), 0.0);
    // At a repeated depth the first pair that encloses it answers.
    EXPECT_DOUBLE_EQ(
        profileOf({ { 0.0, 1500.0 }, { 4.0, 1510.0 }, { 4.0, 1520.0 } }).getVelocityAtDepth(4.0),
        1510.0);
}

TEST(SvpProfileTest, RangesAndMean)
{
    const SvpProfile empty;
    // With no samples the range comes back inverted, its lower end above its upper end. Callers
    // must check for this before using the numbers, for example to scale an axis.
    EXPECT_EQ(empty.getVelocityRange().first, std::numeric_limits<double>::max());
    EXPECT_EQ(empty.getVelocityRange().second, -std::numeric_limits<double>::max());
    EXPECT_EQ(empty.getDepthRange().first, std::numeric_limits<double>::max());
    EXPECT_EQ(empty.getMeanVelocity(), 0.0);

    // The samples are out of order on purpose, since the ranges must not rely on sorting. The mean
    // is the plain average (1490 + 1470 + 1500) / 3, not weighted by the depth each sample covers.
    const SvpProfile p = profileOf({ { 2.0, 1490.0 }, { 8.0, 1470.0 }, { 5.0, 1500.0 } });
    EXPECT_EQ(p.getVelocityRange(), std::make_pair(1470.0, 1500.0));
    EXPECT_EQ(p.getDepthRange(), std::make_pair(2.0, 8.0));
    EXPECT_DOUBLE_EQ(p.getMeanVelocity(), 1486.6666666666667);
}

TEST(SvpProfileTest, CleanUpSortsDropsDuplicatesAndInvalidSamples)
{
    // Five samples shrink to two: 15000 goes for its depth, the velocity 1100 for being too low,
    // and one of the pair at depth 2 as a duplicate. The checks leave open which sample of that
    // pair stays.
    SvpProfile p = profileOf({ { 5.0, 1490.0 }, { 2.0, 1480.0 }, { 2.0, 1481.0 },
        { 15000.0, 1500.0 }, { 8.0, 1100.0 } });
    p.cleanUp();
    EXPECT_EQ(depthsOf(p), (std::vector<double> { 2.0, 5.0 }));
    EXPECT_EQ(p.getEntries()[1].velocity, 1490.0);
}

// The bounds themselves are excluded: a sample stays if its depth is below 15000 and its velocity
// lies strictly between 1200 and 2200. A depth above the surface, such as -3, is accepted.
// Not-a-number fails in either field, so the conditions must be written such that a false
// comparison rejects the sample.
TEST(SvpProfileTest, InvalidSampleBounds)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct
    {
        double depth;
        double velocity;
        bool kept;
    } cases[] = { { 14999.9, 1500.0, true }, { 15000.0, 1500.0, false }, { nan, 1500.0, false },
        { 1.0, 1200.0, false }, { 1.0, 1200.01, true }, { 1.0, 2200.0, false },
        { 1.0, 2199.99, true }, { 1.0, nan, false }, { -3.0, 1500.0, true } };
    for (const auto &c : cases) {
        SvpProfile p = profileOf({ { c.depth, c.velocity } });
        p.removeInvalidSamples();
        EXPECT_EQ(p.entryCount(), c.kept ? 1 : 0) << c.depth << " " << c.velocity;
    }
}

// Comparisons with not-a-number are false both ways, so a plain less-than on such depths is no
// valid ordering for a sort. The clean-up has to cope with them and still leave the rest strictly
// ascending.
TEST(SvpProfileTest, CleanUpCopesWithNotANumberDepths)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    std::vector<SvpEntry> entries;
    // Every third index from 0 to 39 gives a bad depth, 14 in all, which leaves the 26 expected
    // below. The good depths are distinct and fall from 39 to 2, so they also have to be reversed.
    for (int i = 0; i < 40; ++i)
        entries.emplace_back(i % 3 == 0 ? nan : 40.0 - i, 1490.0 + i);
    SvpProfile p = profileOf(entries);
    p.cleanUp();
    const std::vector<double> depths = depthsOf(p);
    ASSERT_EQ(depths.size(), 26u);
    for (size_t i = 1; i < depths.size(); ++i)
        EXPECT_LT(depths[i - 1], depths[i]);
}

TEST(SvpProfileTest, ExtendToSurface)
{
    // A single sample is not extended, even though it lies below the surface; at least two are
    // needed.
    SvpProfile single = profileOf({ { 3.0, 1490.0, 8.0 } });
    EXPECT_FALSE(single.extendToSurface());
    EXPECT_EQ(single.entryCount(), 1);

    // The new surface sample repeats the velocity and temperature of the shallowest one, and the
    // result is true because a sample was added. A profile that already starts at 0 answers false.
    SvpProfile two = profileOf({ { 3.0, 1490.0, 8.0 }, { 5.0, 1495.0, 7.0 } });
    EXPECT_TRUE(two.extendToSurface());
    ASSERT_EQ(two.entryCount(), 3);
    EXPECT_EQ(two.getEntries()[0].depth, 0.0);
    EXPECT_EQ(two.getEntries()[0].velocity, 1490.0);
    EXPECT_EQ(two.getEntries()[0].temperature, 8.0);

    SvpProfile atSurface = profileOf({ { 0.0, 1490.0 }, { 5.0, 1495.0 } });
    EXPECT_FALSE(atSurface.extendToSurface());
}

TEST(SvpProfileTest, ExtendToDepth)
{
    // Samples are added at those of the depths 500, 1000, 5000, 10000 and 15000 that lie below the
    // last one, each with its velocity and temperature. From 750 the first is 1000, from 100 it is
    // 500, and from 15000 there is none. Since 15000 is outside the valid depths, a later cleanUp
    // removes that last sample again.
    SvpProfile p = profileOf({ { 0.0, 1490.0 }, { 750.0, 1480.0, 4.0 } });
    p.extendToDepth();
    EXPECT_EQ(depthsOf(p), (std::vector<double> { 0.0, 750.0, 1000.0, 5000.0, 10000.0, 15000.0 }));
    EXPECT_EQ(p.getEntries().back().velocity, 1480.0);
    EXPECT_EQ(p.getEntries().back().temperature, 4.0);

    SvpProfile deep = profileOf({ { 15000.0, 1480.0 } });
    deep.extendToDepth();
    EXPECT_EQ(deep.entryCount(), 1);

    SvpProfile shallow = profileOf({ { 100.0, 1480.0 } });
    shallow.extendToDepth();
    EXPECT_EQ(depthsOf(shallow),
        (std::vector<double> { 100.0, 500.0, 1000.0, 5000.0, 10000.0, 15000.0 }));

    // With no last sample to copy from, nothing is added.
    SvpProfile empty;
    empty.extendToDepth();
    EXPECT_EQ(empty.entryCount(), 0);
}

// The adjustment tilts the profile: the shift runs linearly from minus half of it at the top to
// plus half at the bottom. For 2 over 0 to 100 that gives -1 + 2 * 50 / 100 = 0 at depth 50.
TEST(SvpProfileTest, AdjustVelocities)
{
    const struct
    {
        double adjustment;
        // Depth at which the shift reaches its full half adjustment. Zero means the deepest
        // sample; with 50, the shift at 25 is 0 and at 50 it is already 1.
        double limit;
        std::vector<double> depths;
        std::vector<double> shifts;
    } cases[] = {
        { 2.0, 0.0, { 0.0, 50.0, 100.0 }, { -1.0, 0.0, 1.0 } },
        // Below the limit depth the full half adjustment.
        { 2.0, 50.0, { 0.0, 25.0, 50.0, 100.0 }, { -1.0, 0.0, 1.0, 1.0 } },
        { -4.0, 0.0, { 0.0, 50.0, 100.0 }, { 2.0, 0.0, -2.0 } },
        { -4.0, 50.0, { 0.0, 50.0, 100.0 }, { 2.0, -2.0, -2.0 } },
        // One sample: no range to spread over.
        { 2.0, 0.0, { 30.0 }, { 0.0 } },
    };
    for (const auto &c : cases) {
        std::vector<SvpEntry> entries;
        // All samples share one velocity, so what differs from 1500 afterwards is the shift alone.
        for (double d : c.depths)
            entries.emplace_back(d, 1500.0);
        SvpProfile p = profileOf(entries);
        p.adjustVelocities(c.adjustment, c.limit);
        const std::vector<double> v = velocitiesOf(p);
        ASSERT_EQ(v.size(), c.shifts.size());
        for (size_t i = 0; i < v.size(); ++i)
            EXPECT_DOUBLE_EQ(v[i], 1500.0 + c.shifts[i])
                << c.adjustment << " " << c.limit << " " << i;
    }
}

// The shift depends on the first and last depth, so the samples are put in order before it is
// worked out, and they stay sorted afterwards. Indices a caller took earlier no longer name the
// same samples.
TEST(SvpProfileTest, AdjustVelocitiesSortsFirst)
{
    SvpProfile p = profileOf({ { 100.0, 1500.0 }, { 0.0, 1500.0 }, { 50.0, 1500.0 } });
    p.adjustVelocities(2.0, 0.0);
    EXPECT_EQ(depthsOf(p), (std::vector<double> { 0.0, 50.0, 100.0 }));
    EXPECT_EQ(velocitiesOf(p), (std::vector<double> { 1499.0, 1500.0, 1501.0 }));
}

TEST(SvpProfileTest, ConstantAndDefaultProfiles)
{
    SvpProfile p;
    p.setName(QStringLiteral("x"));
    // Replaces more than the samples: the name set above falls back to the default. A caller that
    // wants its own name must set it after this call. Two equal samples, at 0 and 100, make the
    // profile constant.
    p.setConstantVelocity(1488.0);
    EXPECT_EQ(p.getName(), "Sound Velocity Profile");
    EXPECT_EQ(depthsOf(p), (std::vector<double> { 0.0, 100.0 }));
    EXPECT_EQ(velocitiesOf(p), (std::vector<double> { 1488.0, 1488.0 }));

    // Bounded by the clock the profile reads: time() reads a coarser one, which may lag it.
    const double before = Tvl::Util::currentTimeSeconds();
    p.setDefaultProfile();
    const double after = Tvl::Util::currentTimeSeconds();
    EXPECT_EQ(velocitiesOf(p), (std::vector<double> { 1500.0, 1500.0 }));
    EXPECT_GE(p.getTime(), before);
    EXPECT_LE(p.getTime(), after);
}

// Each depth equals its index, so the remaining depths read as the indices that survived. Indices
// refer to the profile before the call, in whatever order they come: for 1 and 3, removing 1 first
// must not turn 3 into the old sample 4. Indices out of range, such as -1 and 9, are skipped
// without stopping the others.
TEST(SvpProfileTest, RemoveSamplesAt)
{
    const struct
    {
        std::vector<int> indices;
        std::vector<double> remaining;
    } cases[] = {
        { { 1, 3 }, { 0.0, 2.0, 4.0 } },
        { { 3, 1 }, { 0.0, 2.0, 4.0 } },
        { { 9, 1 }, { 0.0, 2.0, 3.0, 4.0 } },
        { { -1, 4 }, { 0.0, 1.0, 2.0, 3.0 } },
        // An index given twice still names one entry of the original profile.
        { { 3, 3 }, { 0.0, 1.0, 2.0, 4.0 } },
        { {}, { 0.0, 1.0, 2.0, 3.0, 4.0 } },
    };
    for (const auto &c : cases) {
        SvpProfile p = profileOf({ { 0.0, 1500.0 }, { 1.0, 1500.0 }, { 2.0, 1500.0 },
            { 3.0, 1500.0 }, { 4.0, 1500.0 } });
        p.removeSamplesAt(c.indices);
        EXPECT_EQ(depthsOf(p), c.remaining);
    }
}

TEST(SvpProfileTest, TruncateAtMaxDepth)
{
    // A cast that goes down and comes up again is cut after the first sample at the greatest
    // depth. Two samples share depth 20, and the velocities show that 1502 stays while 1503 and
    // the way up go.
    SvpProfile cast = profileOf({ { 0.0, 1500.0 }, { 10.0, 1501.0 }, { 20.0, 1502.0 },
        { 20.0, 1503.0 }, { 10.0, 1504.0 }, { 0.0, 1505.0 } });
    EXPECT_TRUE(cast.truncateAtMaxDepth());
    EXPECT_EQ(velocitiesOf(cast), (std::vector<double> { 1500.0, 1501.0, 1502.0 }));

    // False means nothing was cut, which holds both for a profile that ends at its greatest depth
    // and for an empty one.
    SvpProfile down = profileOf({ { 0.0, 1500.0 }, { 10.0, 1501.0 } });
    EXPECT_FALSE(down.truncateAtMaxDepth());
    EXPECT_EQ(down.entryCount(), 2);
    SvpProfile empty;
    EXPECT_FALSE(empty.truncateAtMaxDepth());
}

// Resampling returns a new profile with the same id, name, time, position and selection, but not
// the enabled flag: the source is disabled and the result is enabled. Temperatures are not
// interpolated; they come back as 0.
TEST(SvpProfileTest, ResampledAtKeepsTheIdentity)
{
    SvpProfile p = profileOf({ { 0.0, 1500.0, 9.0 }, { 10.0, 1510.0, 8.0 } });
    p.setId(4);
    p.setName(QStringLiteral("Cast"));
    p.setTime(1000.5);
    p.setPosition(1.0, 2.0, 3.0);
    p.setPosIsWgs84(true);
    p.setSelected(false);
    p.setEnabled(false);

    // Depth 2.5 is a quarter of the way from 0 to 10, so 1500 + 0.25 * 10 = 1502.5. Depths outside
    // the samples take the nearest end velocity but keep the depth asked for.
    const SvpProfile r = p.resampledAt({ -1.0, 2.5, 10.0, 30.0 });
    EXPECT_EQ(r.getId(), 4);
    EXPECT_EQ(r.getName(), "Cast");
    EXPECT_EQ(r.getTime(), 1000.5);
    EXPECT_EQ(r.getX(), 1.0);
    EXPECT_EQ(r.getZ(), 3.0);
    EXPECT_TRUE(r.isPosWgs84());
    EXPECT_FALSE(r.isSelected());
    EXPECT_TRUE(r.isEnabled());
    EXPECT_EQ(depthsOf(r), (std::vector<double> { -1.0, 2.5, 10.0, 30.0 }));
    EXPECT_EQ(velocitiesOf(r), (std::vector<double> { 1500.0, 1502.5, 1510.0, 1510.0 }));
    for (const SvpEntry &e : r.getEntries())
        EXPECT_EQ(e.temperature, 0.0);
}

TEST(SvpProfileTest, EqualityRoundsTimesToMilliseconds)
{
    SvpProfile a = profileOf({ { 0.0, 1500.0 } });
    a.setTime(100.0);
    SvpProfile b = a;
    // In milliseconds this is 100000.4, which rounds to the same 100000 as the other time. The
    // next value, 100.002, gives 100002 and differs.
    b.setTime(100.0004);
    EXPECT_TRUE(a == b);
    b.setTime(100.002);
    EXPECT_TRUE(a != b);

    // Times beyond 64-bit milliseconds, which a file may hold, are all alike.
    const double inf = std::numeric_limits<double>::infinity();
    const struct
    {
        double a;
        double b;
        bool equal;
    } cases[] = {
        { inf, inf, true }, { inf, 100.0, false }, { std::nan(""), 1e300, true },
        { -1e300, -1e300, true }, { 9.2e15, 9.3e15, false }, // 9.2e18 ms fits, 9.3e18 does not
    };
    // Both profiles hold the same samples and fields, so the times alone decide each result.
    for (const auto &c : cases) {
        a.setTime(c.a);
        b.setTime(c.b);
        EXPECT_EQ(a == b, c.equal) << c.a << " " << c.b;
    }
}

TEST(SvpProfileTest, EqualityFields)
{
    SvpProfile base = profileOf({ { 0.0, 1500.0, 1.0 } });
    SvpProfile other = base;
    other.setEnabled(false);
    EXPECT_TRUE(base == other) << "the enabled flag takes no part";

    // Each change touches one thing in a fresh copy, so a field dropped from the comparison fails
    // its own case. Even 1e-9 in the position counts, although the written XML has too few
    // decimals to show it.
    const std::function<void(SvpProfile &)> changes[] = {
        [](SvpProfile &p) { p.setId(1); },
        [](SvpProfile &p) { p.setName(QStringLiteral("n")); },
        [](SvpProfile &p) { p.setSelected(false); },
        [](SvpProfile &p) { p.setPosition(0.0, 0.0, 1e-9); },
        [](SvpProfile &p) { p.setPosIsWgs84(true); },
        [](SvpProfile &p) { p.entries()[0].temperature = 1.5; },
        [](SvpProfile &p) { p.addEntry(SvpEntry()); },
    };
    for (const auto &change : changes) {
        SvpProfile changed = base;
        change(changed);
        EXPECT_TRUE(base != changed);
    }
}

TEST(SvpProfileTest, CopyAndNameFromFile)
{
    SvpProfile p = profileOf({ { 1.0, 1490.0 } });
    p.setId(3);
    p.setEnabled(false);
    // Drops the directory and the last suffix; earlier dots belong to the name.
    p.setNameFromFile(QStringLiteral("/data/casts/cast.2021.svp"));
    EXPECT_EQ(p.getName(), "cast.2021");
    SvpProfile copy;
    copy = p;
    EXPECT_TRUE(copy == p);
    // Checked on its own, because equality ignores the enabled flag and would not notice if
    // assignment lost it. The same goes for the check after reset.
    EXPECT_FALSE(copy.isEnabled());
    copy.reset();
    EXPECT_TRUE(copy == SvpProfile());
    EXPECT_TRUE(copy.isEnabled());
}

TEST(SvpProfileTest, ReadCommaFile)
{
    // The file's dates and times carry no zone, while the profile holds seconds since the epoch.
    // Without a fixed zone the expected times would shift with the machine. The guard must outlive
    // each read below.
    const TimeZoneGuard utc("UTC");
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const struct
    {
        const char *content;
        bool result;
        double time;
        int entries;
    } cases[] = {
        { "06/15/21,10:30:00,1500.5,1.0,12.5\n06/15/21,10:30:01,1501.0,2.0,12.25\n", true,
            1623753000.0, 2 },
        { "06/15/2021,10:30:00,1500.5,1.0,12.5\n", true, 1623753000.0, 1 },
        // Only the first line with a date or a time gives the profile's time.
        { ",,1500.5,1.0,12.5\n06/15/21,,1501.0,2.0,12.25\n06/16/21,,1502.0,3.0,12.0\n", true,
            1623715200.0, 3 },
        { "06/15/21,10:30:00,1500.5,1.0,12.5\n1,2,3\n06/15/21,10:30:01,1501.0,2.0,12.25\n", false,
            0.0, 1 },
        { "", false, 0.0, 0 },
    };
    for (const auto &c : cases) {
        const QString path = dir.filePath(QStringLiteral("cast.csv"));
        ASSERT_TRUE(writeFile(path, c.content));
        SvpProfile p;
        EXPECT_EQ(p.readCommaFile(path), c.result) << c.content;
        EXPECT_EQ(p.getTime(), c.time) << c.content;
        EXPECT_EQ(p.entryCount(), c.entries) << c.content;
    }

    SvpProfile p;
    ASSERT_TRUE(
        writeFile(dir.filePath(QStringLiteral("one.csv")), "06/15/21,10:30:00,1500.5,1.25,12.5\n"));
    ASSERT_TRUE(p.readCommaFile(dir.filePath(QStringLiteral("one.csv"))));
    // Depth and velocity stand in the opposite order in the file and in SvpEntry, so three
    // distinct values catch a swap.
    EXPECT_EQ(p.getEntries()[0].depth, 1.25);
    EXPECT_EQ(p.getEntries()[0].velocity, 1500.5);
    EXPECT_EQ(p.getEntries()[0].temperature, 12.5);
    EXPECT_FALSE(p.readCommaFile(dir.filePath(QStringLiteral("missing.csv"))));
}
