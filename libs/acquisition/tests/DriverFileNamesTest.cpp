/*
 * Pins down how driver keys such as OrvixDrv_NMEA.dll relate to driver files on disk, which end in
 * .so here. One table checks the comparison of a key with a file name, another the filter that
 * lists driver files, and plain tests cover the conversions between both forms and the check on
 * plug-in endings. Each parameterized fixture runs once per table row.
 */
#include "acquisition/drivers/DriverFileNames.h"

#include <gtest/gtest.h>

#include <string>

namespace Names = Tvl::OrvixShared::DriverFileNames;

namespace {

struct MatchCase
{
    const char *key;
    const char *fileName;
    bool matches;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// MatchCase. A failing row is then shown by its two names instead of raw bytes.
void PrintTo(const MatchCase &c, std::ostream *out)
{
    *out << c.key << " / " << c.fileName;
}

class DriverNameMatchTest : public testing::TestWithParam<MatchCase>
{ };

struct ListedCase
{
    const char *fileName;
    bool listed;
};

void PrintTo(const ListedCase &c, std::ostream *out)
{
    *out << c.fileName;
}

class ListedDriverFileTest : public testing::TestWithParam<ListedCase>
{ };

} // namespace

TEST_P(DriverNameMatchTest, KeysMatchWholeBaseNamesWithoutRegardToCase)
{
    const MatchCase &c = GetParam();
    EXPECT_EQ(
        Names::namesMatch(QString::fromLatin1(c.key), QString::fromLatin1(c.fileName)), c.matches);
}

// The false rows rule out a match on a mere prefix, suffix or part of the name. The last one has
// empty base names on both sides, and even though these are equal they must not match.
INSTANTIATE_TEST_SUITE_P(Cases, DriverNameMatchTest,
    testing::Values(MatchCase { "OrvixDrv_NMEA.dll", "OrvixDrv_NMEA.so", true },
        MatchCase { "OrvixDrv_NMEA.DLL", "orvixdrv_nmea.so", true },
        MatchCase { "OrvixDrv_NMEA", "OrvixDrv_NMEA.so", true },
        MatchCase { "OrvixDrv_NMEA.so", "OrvixDrv_NMEA.so", true },
        MatchCase { "C:\\Orvix\\OrvixDrv_NMEA.dll", "/opt/bin/OrvixDrv_NMEA.so", true },
        MatchCase { "OrvixDrv_NMEA.dll", "OrvixDrv_NMEAx.so", false },
        MatchCase { "OrvixDrv_NMEA.dll", "xOrvixDrv_NMEA.so", false },
        MatchCase { "NMEA.dll", "OrvixDrv_NMEA.so", false },
        MatchCase { "OrvixDrv_NMEA.dll", "OrvixDrv_NMEA.dll.so", false },
        MatchCase { "", "OrvixDrv_NMEA.so", false }, MatchCase { ".dll", ".so", false }));

TEST(DriverFileNamesTest, KeysAndLocalFilesNameEachOther)
{
    EXPECT_EQ(Names::localFileName(QStringLiteral("OrvixDrv_NMEA.dll")),
        QStringLiteral("OrvixDrv_NMEA.so"));
    EXPECT_EQ(
        Names::localFileName(QStringLiteral("OrvixDrv_NMEA")), QStringLiteral("OrvixDrv_NMEA.so"));
    EXPECT_EQ(Names::driverKey(QStringLiteral("/opt/bin/OrvixDrv_NMEA.so")),
        QStringLiteral("OrvixDrv_NMEA.dll"));
    // The backslash counts as a path separator here too, and the base name keeps its case.
    EXPECT_EQ(Names::baseName(QStringLiteral("C:\\Orvix\\OrvixDrv_Grab.DLL")),
        QStringLiteral("OrvixDrv_Grab"));
}

TEST_P(ListedDriverFileTest, ListTakesPrefixOfAnyCaseAndTheEndingAsItStands)
{
    const ListedCase &c = GetParam();
    EXPECT_EQ(Names::isListedDriverFile(QString::fromLatin1(c.fileName)), c.listed);
}

INSTANTIATE_TEST_SUITE_P(Cases, ListedDriverFileTest,
    testing::Values(ListedCase { "OrvixDrv_NMEA.so", true },
        ListedCase { "orvixdrv_NMEA.so", true }, ListedCase { "OrvixDrv_NMEA.SO", false },
        ListedCase { "libOrvixDrv_NMEA.so", false }, ListedCase { "OrvixDrv_NMEA.so.1", false },
        ListedCase { "OrvixDrv_.so", false }, ListedCase { "OrvixDrv_NMEA.dll", false },
        ListedCase { "NMEA.so", false }));

// OrvixDrv_NMEA.SO is taken here but refused by isListedDriverFile in the table above, so the two
// checks are not interchangeable.
TEST(DriverFileNamesTest, LoaderTakesPluginFilesWithTheEndingOfAnyCase)
{
    EXPECT_TRUE(Names::isPluginFile(QStringLiteral("OrvixDrv_NMEA.so")));
    EXPECT_TRUE(Names::isPluginFile(QStringLiteral("OrvixDrv_NMEA.SO")));
    EXPECT_FALSE(Names::isPluginFile(QStringLiteral("OrvixDrv_NMEA.txt")));
    EXPECT_FALSE(Names::isPluginFile(QStringLiteral(".so")));
}
