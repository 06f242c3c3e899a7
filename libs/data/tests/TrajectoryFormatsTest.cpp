/*
 * Checks the lookups that tie the numeric id of a trajectory format, 1 to 9, to file names, dialog
 * filters, suffixes and reading options. The ids are written out as numbers, so renumbering a
 * format fails here.
 */
#include "data/traject/TrajectoryFormats.h"

#include <gtest/gtest.h>

using namespace Tvl::Traject;

TEST(TrajectoryFormats, FormatFromFileName)
{
    // Case does not matter and the last suffix decides, so archive.tar.pos gives 7. Suffixes such
    // as 000 and 001 give 8, and a name without a suffix gives 3, like .txt.
    const std::pair<const char *, qint32> cases[] = {
        { "a.tvltrj", 1 },
        { "/data/run.SBET", 2 },
        { "run.sbet", 2 },
        { "sbet_01.out", 2 },
        { "a.txt", 3 },
        { "a.csv", 3 },
        { "noSuffix", 3 },
        { "a.mcom", 4 },
        { "a.ncom", 5 },
        { "a.nma", 6 },
        { "a.pos", 7 },
        { "a.anpp", 9 },
        { "a.001", 8 },
        { "a.000", 8 },
        { "archive.tar.pos", 7 },
    };
    for (const auto &c : cases)
        EXPECT_EQ(formatFromFileName(QString::fromLatin1(c.first)), c.second) << c.first;
}

TEST(TrajectoryFormats, NamesFiltersAndSuffixes)
{
    EXPECT_EQ(formatName(1), QStringLiteral("Tarvelin Trajectory"));
    EXPECT_EQ(formatName(42), QStringLiteral("??????????????"));
    EXPECT_EQ(defaultSuffix(8), QStringLiteral("000"));
    EXPECT_EQ(defaultSuffix(-1), QStringLiteral("txt"));
    EXPECT_EQ(formatFileFilter(0, true), QStringLiteral("All Files (*.*)"));
    EXPECT_EQ(formatFileFilter(4, true), QStringLiteral("CodaOctopus F180/F185 MCOM (*.mcom)"));
    EXPECT_EQ(formatFileFilter(7, false), QStringLiteral("*.pos"));
    EXPECT_TRUE(formatFileFilter(10, true).isEmpty());
    EXPECT_EQ(formatFromFilter(QStringLiteral("Applanix SBET (*.out)")), 2);
    EXPECT_EQ(formatFromFilter(QStringLiteral("All Files (*.*)")), 0);
    // Without a pattern in parentheses the name alone is not enough, and the answer is 0.
    EXPECT_EQ(formatFromFilter(QStringLiteral("Applanix SBET")), 0);

    const QStringList patterns = formatFileFilters(false, false);
    ASSERT_EQ(patterns.size(), 9);
    EXPECT_EQ(patterns.first(), QStringLiteral("*.tvltrj"));
    EXPECT_EQ(patterns.last(), QStringLiteral("*.anpp"));
    const QString all = formatFileFilterString(true, true);
    EXPECT_TRUE(
        all.startsWith(QStringLiteral("All Files (*.*);;Tarvelin Trajectory (*.tvltrj);;")));
    EXPECT_TRUE(all.endsWith(QStringLiteral(";;Advanced Navigation ANPP (*.anpp)")));
}

TEST(TrajectoryFormats, Capabilities)
{
    // The range includes -1, 0 and 10, which stand for no format and must answer false to both
    // questions.
    for (qint32 id = -1; id <= 10; ++id) {
        EXPECT_EQ(usesReferenceTime(id), id == 2) << id;
        const bool limited = id == 2 || id == 3 || id == 4 || id == 5 || id == 8 || id == 9;
        EXPECT_EQ(offersUpdateRateLimit(id), limited) << id;
    }
}
