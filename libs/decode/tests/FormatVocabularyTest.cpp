/*
 * Pins the fixed choices offered for fields and the format guessed from a sample line. The list
 * functions fill containers passed by reference, with names and values side by side at equal
 * length. The tests reuse the same containers from call to call, so the sizes also prove that a
 * call replaces the earlier content instead of adding to it. Adding or removing a choice changes
 * the counts here.
 */
#include "decode/formats/FieldDef.h"
#include "decode/formats/FormatChoices.h"
#include "decode/formats/FormatDefaults.h"
#include "decode/formats/FormatGuess.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Tvl::Decode::Fmt;

TEST(FormatVocabularyTest, FormatChoicesByDataType)
{
    QStringList names;
    QStringList formats;
    // Each row holds a data type, the number of choices with the last argument false, and the
    // number with it true: type 15 gives 12 and 8. The final row follows a filled one, so it also
    // shows that an unlisted type empties the lists.
    const int counts[][3]
        = { { 15, 12, 8 }, { 14, 22, 22 }, { 6, 14, 14 }, { 2, 1, 1 }, { 10, 1, 1 }, { 0, 0, 0 } };
    for (const auto &c : counts) {
        formatChoices(c[0], names, formats, false);
        EXPECT_EQ(c[1], formats.size()) << c[0];
        EXPECT_EQ(names.size(), formats.size());
        formatChoices(c[0], names, formats, true);
        EXPECT_EQ(c[2], formats.size()) << c[0];
    }
    std::vector<QVariant> values;
    formatChoiceValues(15, names, values, false);
    // The size must be confirmed before back() is called, which is undefined on an empty vector.
    ASSERT_EQ(12u, values.size());
    EXPECT_EQ(QStringLiteral("u"), values.back().toString());
    EXPECT_EQ(QStringLiteral("Unix Time Fraction(us)"), names.back());
}

TEST(FormatVocabularyTest, KnownFormatStrings)
{
    // Only the exact pattern counts: "HHmmss.zzz" is known for 508, but with one z less it is not,
    // and an empty pattern is not known either.
    EXPECT_FALSE(isKnownFormatString(508, QStringLiteral("HHmmss.zz")));
    EXPECT_TRUE(isKnownFormatString(508, QStringLiteral("HHmmss.zzz")));
    EXPECT_FALSE(isKnownFormatString(13, QString()));
    EXPECT_TRUE(isKnownFormatString(13, QStringLiteral("%07.3f")));
    EXPECT_FALSE(isKnownFormatString(509, QStringLiteral("DD/MM/YYYY")));
}

TEST(FormatVocabularyTest, SeparatorsTerminatorsAndOptions)
{
    QStringList names;
    QStringList values;
    separatorChoices(names, values);
    EXPECT_EQ((QStringList { ",", " ", "\t", "-", ":", ";" }), values);
    EXPECT_EQ(QStringLiteral("SEMICOLON"), names.back());
    terminatorChoices(false, names, values);
    EXPECT_EQ(3, values.size());
    // The flag adds one more choice at the end, "<NONE>", whose value is an empty terminator.
    terminatorChoices(true, names, values);
    EXPECT_EQ(4, values.size());
    EXPECT_EQ(QStringLiteral("<NONE>"), names.back());
    EXPECT_TRUE(values.back().isEmpty());

    std::vector<QVariant> options;
    for (const int id : { 13, 15, 603, 702, 1005, 1010, 1020, 1103 }) {
        EXPECT_TRUE(fieldOptionChoices(id, names, options)) << id;
        ASSERT_EQ(2u, options.size());
        EXPECT_EQ(2, options[1].toInt());
    }
    // The list still holds two options from the loop above, so it must be emptied even when the
    // answer is false.
    for (const int id : { 16, 606, 703, 1006, 1104 }) {
        EXPECT_FALSE(fieldOptionChoices(id, names, options)) << id;
        EXPECT_TRUE(options.empty());
    }
}

TEST(FormatVocabularyTest, ItemIdsPerKind)
{
    QStringList names;
    std::vector<QVariant> ids;
    // Kinds are asked for one at a time: 3 gives nothing, although 1 and 2 on their own give 19
    // and 24 ids.
    const int counts[][2] = { { 1, 19 }, { 2, 24 }, { 4, 56 }, { 8, 15 }, { 16, 15 }, { 32, 191 },
        { 3, 0 }, { 64, 0 } };
    for (const auto &c : counts) {
        fieldTypesOfKind(c[0], names, ids);
        EXPECT_EQ(size_t(c[1]), ids.size()) << c[0];
        EXPECT_EQ(names.size(), int(ids.size()));
    }
    fieldTypesOfKind(1, names, ids);
    // The order of the ids is part of the expectation, not only their number.
    EXPECT_EQ(509, ids.front().toInt());
    EXPECT_EQ(708, ids.back().toInt());
    fieldTypesOfKind(32, names, ids);
    EXPECT_EQ(221, ids.back().toInt());
}

TEST(FormatVocabularyTest, DefaultsAndPredicates)
{
    const FieldDef comment = makeFieldWithDefaultFormat(101);
    EXPECT_EQ(QStringLiteral("--"), comment.FormatString);
    EXPECT_EQ(dataTypeOf(101), comment.DataType);
    EXPECT_EQ(QStringLiteral("%s"), defaultFormatString(10, 102));
    for (const int id : { 1010, 1011, 1012, 1022, 1023 })
        EXPECT_TRUE(needsReferenceSurface(id)) << id;
    EXPECT_FALSE(needsReferenceSurface(1013));
    EXPECT_TRUE(isGeoLocatorKind(8));
    // 9 contains the bit of 8, so this fails if the kind is tested as a bit mask instead of
    // compared.
    EXPECT_FALSE(isGeoLocatorKind(9));
    EXPECT_TRUE(isCommentField(101));

    // A pattern with a display name is shown by that name; one without is shown as it stands.
    FieldDef time(508, QStringLiteral("HH:mm:ss.zzz"));
    EXPECT_EQ(QStringLiteral("HH:MM:SS.SSS"), time.formatStringLabel());
    time.FormatString = QStringLiteral("HH:mm:ss.zz"); // a writing-only choice
    EXPECT_EQ(QStringLiteral("HH:mm:ss.zz"), time.formatStringLabel());
}

TEST(FormatVocabularyTest, GuessFromASampleLine)
{
    // "$ABC" becomes the header line and the remaining parts become fields described by their own
    // text. The two numbers get the types 23 and 39, and "x" becomes a 101 field that keeps the
    // line end in its description.
    const FormatDef guessed = guessFormatFromLine(QStringLiteral("$ABC,1.5,2.5,x\r\n"));
    EXPECT_EQ(QStringLiteral("\r\n"), guessed.Terminator);
    EXPECT_EQ(QStringLiteral(","), guessed.Separator);
    EXPECT_EQ(QStringList { QStringLiteral("$ABC") }, guessed.headerLines);
    EXPECT_EQ(-1, guessed.SlotFieldIndex);
    ASSERT_EQ(3, guessed.fields.size());
    EXPECT_EQ(23, guessed.fields[0].FieldType);
    EXPECT_EQ(QStringLiteral("1.5"), guessed.fields[0].Description);
    EXPECT_EQ(39, guessed.fields[1].FieldType);
    EXPECT_EQ(101, guessed.fields[2].FieldType);
    EXPECT_EQ(QStringLiteral("x\r\n"), guessed.fields[2].Description);
    EXPECT_EQ(QStringLiteral("Imported"), guessed.Description);

    // Comma and semicolon both occur twice in this line, and the semicolon is chosen.
    EXPECT_EQ(QStringLiteral(";"), guessFormatFromLine(QStringLiteral("1,2;3,4;5\n")).Separator);
    // With "$AB1" in front the slot index is 0, where "$ABC" above gave -1.
    EXPECT_EQ(0, guessFormatFromLine(QStringLiteral("$AB1,2")).SlotFieldIndex);

    // Without a separator there is nothing to split, so only the terminator is taken from the
    // line.
    const FormatDef plain = guessFormatFromLine(QStringLiteral("abc\r"));
    EXPECT_TRUE(plain.fields.isEmpty());
    EXPECT_TRUE(plain.Description.isEmpty());
    EXPECT_EQ(QStringLiteral("\r"), plain.Terminator);

    // Numbers after the twentieth are comments.
    QStringList many;
    // Writes 0 to 21, which is 22 numbers: index 19 is the twentieth and index 20 the first one
    // past the limit.
    for (int i = 0; i < 22; ++i)
        many.append(QString::number(i));
    const FormatDef wide = guessFormatFromLine(many.join(QLatin1Char(',')));
    ASSERT_EQ(22, wide.fields.size());
    EXPECT_EQ(63, wide.fields[19].FieldType);
    EXPECT_EQ(101, wide.fields[20].FieldType);
}
