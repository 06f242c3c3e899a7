/*
 * Pins the tables that tie a file name to a type number, and that number to a display name, an
 * extension, dialog filters and group memberships. The numbers are written out as plain integers,
 * so renumbering a type fails here even if the library stays consistent with itself. The tests
 * share no state and touch no file on disk. Type 0 is what an unrecognised suffix or filter
 * yields, and several lookups are checked for their answer to it.
 */
#include "decode/files/FileTypes.h"

#include <gtest/gtest.h>

using namespace Tvl::Decode;

// Matching ignores case and goes by the last suffix of the file name: archive.tar.gsf gives 4,
// while dir.all/noext gives 0 because its dot belongs to the directory.
TEST(FileTypesTest, DetectedFromTheSuffix)
{
    const struct
    {
        const char *path;
        int type;
    } cases[] = {
        { "/data/line.KMALL", 19 },
        { "line.all", 5 },
        { "line.hs2x", 8 },
        { "line.hs2", 8 },
        { "report.doc", 0 },
        { "survey.tvlraw", 14 },
        { "survey.TVLRES", 1 },
        { "points.xyz", 3 },
        { "points.pts", 3 },
        { "file.gsf", 4 },
        { "file.las", 6 },
        { "file.laz", 7 },
        { "file.xtf", 9 },
        { "file.hsx", 10 },
        { "file.txt", 11 },
        { "file.pds", 12 },
        { "file.qpd", 13 },
        { "file.mbes", 15 },
        { "file.sff", 16 },
        { "file.wmbf", 17 },
        { "file.rdf", 18 },
        { "file.s7k", 23 },
        { "file.jsf", 25 },
        { "file.fau", 2 },
        { "dir.all/noext", 0 },
        { "archive.tar.gsf", 4 },
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.type, detectFileType(QString::fromLatin1(c.path))) << c.path;
}

// With the flag set, .xyz moves from 3 to 11 and the unknown .doc from 0 to 11, yet .all keeps its
// 5, so the preference does not override every known type.
TEST(FileTypesTest, PreferText)
{
    EXPECT_EQ(11, detectFileTypePreferText(QStringLiteral("a.xyz"), true));
    EXPECT_EQ(11, detectFileTypePreferText(QStringLiteral("a.doc"), true));
    EXPECT_EQ(3, detectFileTypePreferText(QStringLiteral("a.xyz"), false));
    EXPECT_EQ(5, detectFileTypePreferText(QStringLiteral("a.all"), true));
}

TEST(FileTypesTest, NamesExtensionsAndFilters)
{
    EXPECT_EQ(QStringLiteral("Kongsberg ALL File"), fileTypeName(5));
    // 0 and 26 share one fallback name, so a name cannot be mapped back to a single type.
    EXPECT_EQ(QStringLiteral("XYZ ASCII Comma Delimited"), fileTypeName(0));
    EXPECT_EQ(QStringLiteral("XYZ ASCII Comma Delimited"), fileTypeName(26));
    EXPECT_EQ(QStringLiteral("Edgetech JSF"), fileTypeName(25));
    EXPECT_EQ(QStringLiteral("tvlraw"), fileTypeExtension(14));
    // Out-of-range numbers such as -1 and 99 get an extension too, so a caller cannot use an empty
    // result to spot a bad type.
    for (int type : { 0, 3, 20, 21, 22, 24, 26, 99, -1 })
        EXPECT_EQ(QStringLiteral("pts"), fileTypeExtension(type)) << type;
    // The second argument chooses between the labelled entry and the bare patterns. The label's
    // spelling differs in case from the display name of type 25 above, so the two texts are not
    // interchangeable.
    EXPECT_EQ(QStringLiteral("EdgeTech JSF (*.jsf)"), fileTypeFilter(25, true));
    EXPECT_EQ(QStringLiteral("*.pts *.xyz"), fileTypeFilter(3, false));
    EXPECT_EQ(QStringLiteral("All Files (*.*)"), fileTypeFilter(0, true));
    // Empty here, unlike type 0, which gets the All Files entry.
    EXPECT_TRUE(fileTypeFilter(26, true).isEmpty());
    EXPECT_TRUE(fileTypeFilter(24, true).isEmpty());
    EXPECT_EQ(14, fileTypeFromFilter(QStringLiteral("Tarvelin Raw (*.tvlraw)")));
    EXPECT_EQ(8, fileTypeFromFilter(QStringLiteral("Hypack Result Files (*.hs2 *.hs2x)")));
    // The reverse lookup needs the whole labelled text; a bare pattern gives 0 even though its
    // suffix is known.
    EXPECT_EQ(0, fileTypeFromFilter(QStringLiteral("*.tvlraw")));
    EXPECT_EQ(0, fileTypeFromFilter(QString()));
}

TEST(FileTypesTest, TypeGroups)
{
    // The groups overlap: 5, 12, 17 and 19 count as both result and raw.
    const int result[] = { 1, 2, 3, 4, 5, 6, 7, 8, 11, 12, 13, 15, 16, 17, 19, 24 };
    const int raw[] = { 5, 9, 10, 12, 14, 17, 18, 19, 23, 25 };
    const int setA[] = { 3, 4, 8, 11, 15, 24 };
    // Lists the exceptions, so every other number is expected in set B, even -1, 0 and 27.
    const int notSetB[] = { 4, 6, 7, 8, 12, 13, 24 };
    const int firstPosition[] = { 4, 5, 11, 17, 19 };
    const auto in = [](const int *begin, const int *end, int value) {
        return std::find(begin, end, value) != end;
    };
    // Runs one step past 0 to 26 on both sides, so that the predicates also have to answer for
    // numbers without a type.
    for (int type = -1; type <= 27; ++type) {
        EXPECT_EQ(in(std::begin(result), std::end(result), type), isResultFileType(type)) << type;
        EXPECT_EQ(in(std::begin(raw), std::end(raw), type), isRawFileType(type)) << type;
        EXPECT_EQ(in(std::begin(setA), std::end(setA), type), isFileTypeSetA(type)) << type;
        EXPECT_EQ(!in(std::begin(notSetB), std::end(notSetB), type), isFileTypeSetB(type)) << type;
        EXPECT_EQ(in(std::begin(firstPosition), std::end(firstPosition), type),
            hasFirstPositionType(type))
            << type;
        EXPECT_EQ(type == 11 || type == 13, isTextOrQpdType(type)) << type;
    }
}

TEST(FileTypesTest, RawDialogFilters)
{
    // The order is part of the contract: after All Files the entries follow ascending type
    // numbers, 5, 9, 10 and so on up to 25.
    const QStringList expected = {
        QStringLiteral("All Files (*.*)"),
        QStringLiteral("Kongsberg ALL (*.all)"),
        QStringLiteral("eXtended Triton Format (XTF) (*.xtf)"),
        QStringLiteral("Hypack Raw Files (HSX) (*.hsx)"),
        QStringLiteral("Teledyne PDS Files (*.pds)"),
        QStringLiteral("Tarvelin Raw (*.tvlraw)"),
        QStringLiteral("WASSP Data File (*.wmbf)"),
        QStringLiteral("GeoSwath Raw File (*.rdf)"),
        QStringLiteral("Kongsberg KMALL (*.kmall)"),
        QStringLiteral("Teledyne Reson 7K (*.s7k)"),
        QStringLiteral("EdgeTech JSF (*.jsf)"),
    };
    EXPECT_EQ(expected, fileDialogFilters(true, true, true, true, true, fileTypeGroupRaw));
    // The three middle flags are now false and the list stays the same, so they do not affect the
    // raw group here.
    EXPECT_EQ(expected.join(QStringLiteral(";;")),
        fileDialogFilterString(true, false, false, false, true, fileTypeGroupRaw));
    EXPECT_EQ(
        expected.mid(1), fileDialogFilters(false, false, false, false, true, fileTypeGroupRaw));
}

TEST(FileTypesTest, ResultPatternsAreSplit)
{
    // With the last flag false, a type with two suffixes gives two entries: 3 becomes *.pts and
    // *.xyz, 8 becomes *.hs2 and *.hs2x. Types 13 and 24 are in the result group but add nothing
    // here, 13 for want of the third flag and 24 because its filter is empty.
    const QStringList patterns
        = fileDialogFilters(false, true, false, false, false, fileTypeGroupResult);
    const QStringList expected = { QStringLiteral("*.tvlres"), QStringLiteral("*.fau"),
        QStringLiteral("*.pts"), QStringLiteral("*.xyz"), QStringLiteral("*.gsf"),
        QStringLiteral("*.all"), QStringLiteral("*.las"), QStringLiteral("*.laz"),
        QStringLiteral("*.hs2"), QStringLiteral("*.hs2x"), QStringLiteral("*.txt"),
        QStringLiteral("*.pds"), QStringLiteral("*.mbes"), QStringLiteral("*.sff"),
        QStringLiteral("*.wmbf"), QStringLiteral("*.kmall") };
    EXPECT_EQ(expected, patterns);

    const QStringList withQpd
        = fileDialogFilters(false, true, true, false, true, fileTypeGroupResult);
    EXPECT_TRUE(withQpd.contains(QStringLiteral("QPS QINSy Data Files (*.qpd)")));
    // The third flag alone is not enough for QPD: with the second flag false, both the text and
    // the QPD entry are gone.
    const QStringList noText
        = fileDialogFilters(false, false, true, false, true, fileTypeGroupResult);
    EXPECT_FALSE(noText.contains(QStringLiteral("User Defined ASCII (*.txt)")));
    EXPECT_FALSE(noText.contains(QStringLiteral("QPS QINSy Data Files (*.qpd)")));
    // A group of 0 selects no type, which leaves only the All Files entry if the first flag asks
    // for it.
    EXPECT_TRUE(fileDialogFilters(false, true, true, true, true, 0).isEmpty());
    EXPECT_EQ(QStringList { QStringLiteral("All Files (*.*)") },
        fileDialogFilters(true, true, true, true, true, 0));
}
