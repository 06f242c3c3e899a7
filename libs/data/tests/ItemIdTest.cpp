/*
 * Checks the text keys that identify data items. A key is a letter for the data kind followed by
 * one to three ids; a typed key puts "T" and the item type in front. The tests go both ways, from
 * id to text and from text to id. The way back is not exact for every kind, since several kinds
 * share the letter O, which reads back as kind 1.
 */
#include "data/ItemId.h"

#include <gtest/gtest.h>

using Tvl::Data::ItemId;

namespace {

ItemId makeId(qint32 kind, qint32 first, qint32 second, qint32 third = 0, qint32 type = 0)
{
    ItemId id;
    id.dataKind = kind;
    id.firstId = first;
    id.secondId = second;
    id.thirdId = third;
    id.itemType = type;
    return id;
}

} // namespace

TEST(ItemIdTest, KeyLetterAndIdsFollowTheDataKind)
{
    // The kind decides how many ids are written. Kind 101 adds the third id only when it is not
    // zero, kind 100 drops it, and kind 102 keeps just the first. Kinds 0, 1 and 3 all give O.
    const struct
    {
        qint32 kind;
        qint32 first;
        qint32 second;
        qint32 third;
        const char *key;
    } cases[] = {
        { 4, 3, -1, 0, "M3,-1" },
        { 9, 2, 5, 0, "L2,5" },
        { 100, 7, -2, 0, "B7,-2" },
        { 101, 1, 2, 0, "V1,2" },
        { 101, 1, 2, 3, "V1,2,3" },
        { 107, 4, 9, 0, "C4,9" },
        { 102, 5, 9, 9, "F5" },
        { 103, 6, 0, 0, "D6" },
        { 104, 7, 0, 0, "X7" },
        { 105, 8, 0, 0, "G8" },
        { 106, 9, 0, 0, "R9" },
        { 108, 10, 0, 0, "E10" },
        { 109, 11, 0, 0, "Q11" },
        { 506, 12, 0, 0, "A12" },
        { 1, 5, 3, 0, "O5" },
        { 3, 13, 0, 0, "O13" },
        { 0, 0, 0, 0, "O0" },
        { 100, 1, 2, 3, "B1,2" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(makeId(c.kind, c.first, c.second, c.third).key(), QByteArray(c.key)) << c.key;
}

TEST(ItemIdTest, FromKeyTextReadsKindAndIdsAsFarAsPresent)
{
    // Ids missing from the text become 0. An empty place also counts as 0 but keeps its position,
    // so "M1,,4" sets the third id to 4 and not the second.
    const struct
    {
        const char *text;
        qint32 kind;
        qint32 first;
        qint32 second;
        qint32 third;
    } cases[] = {
        { "O5", 1, 5, 0, 0 },
        { "M3,-1", 4, 3, -1, 0 },
        { "V1,2,3", 101, 1, 2, 3 },
        { "A12", 506, 12, 0, 0 },
        { "B7,-2", 100, 7, -2, 0 },
        { "C4,9", 107, 4, 9, 0 },
        { "D1", 103, 1, 0, 0 },
        { "E1", 108, 1, 0, 0 },
        { "F1", 102, 1, 0, 0 },
        { "G1", 105, 1, 0, 0 },
        { "L2,5", 9, 2, 5, 0 },
        { "Q1", 109, 1, 0, 0 },
        { "R1", 106, 1, 0, 0 },
        { "X1", 104, 1, 0, 0 },
        { "O", 1, 0, 0, 0 },
        { "M1,,4", 4, 1, 0, 4 },
    };
    for (const auto &c : cases) {
        // Every id starts as 9, so a 0 afterwards shows that it was reset and not just left alone.
        ItemId id = makeId(77, 9, 9, 9);
        ASSERT_TRUE(id.fromKeyText(QString::fromLatin1(c.text))) << c.text;
        EXPECT_EQ(id.dataKind, c.kind) << c.text;
        EXPECT_EQ(id.firstId, c.first) << c.text;
        EXPECT_EQ(id.secondId, c.second) << c.text;
        EXPECT_EQ(id.thirdId, c.third) << c.text;
    }
}

TEST(ItemIdTest, FromKeyTextRefusesEmptyTextAndUnknownLetters)
{
    // Letters are case-sensitive, and a typed key is refused because T is not the letter of a data
    // kind.
    for (const char *text : { "", "Z5", "T13O2", "o5" }) {
        ItemId id = makeId(4, 1, 2, 3, 5);
        EXPECT_FALSE(id.fromKeyText(QString::fromLatin1(text))) << text;
        EXPECT_EQ(id.dataKind, 4);
        EXPECT_EQ(id.firstId, 1);
        EXPECT_EQ(id.secondId, 2);
        EXPECT_EQ(id.thirdId, 3);
    }
}

TEST(ItemIdTest, TypedKeyPrefixesTheItemType)
{
    EXPECT_EQ(makeId(1, 2, 0, 0, 13).typedKey(), QByteArray("T13O2"));
    EXPECT_EQ(makeId(4, 3, -1, 0, 501).typedKey(), QByteArray("T501M3,-1"));
}

TEST(ItemIdTest, ReadTypedKeyTakesTypeThenKeyText)
{
    ItemId id;
    ASSERT_TRUE(id.readTypedKey(QStringLiteral("T501M3,-1")));
    EXPECT_EQ(id.itemType, 501);
    EXPECT_EQ(id.dataKind, 4);
    EXPECT_EQ(id.firstId, 3);
    EXPECT_EQ(id.secondId, -1);

    ItemId noType;
    // Without digits after the T, the item type is 0 and the rest is still read.
    ASSERT_TRUE(noType.readTypedKey(QStringLiteral("TO4")));
    EXPECT_EQ(noType.itemType, 0);
    EXPECT_EQ(noType.firstId, 4);

    // Refused for empty text, a missing T, no key text after the type (twice), and an unknown kind
    // letter.
    for (const char *text : { "", "13O2", "T13", "T", "T13Z2" }) {
        ItemId other;
        EXPECT_FALSE(other.readTypedKey(QString::fromLatin1(text))) << text;
    }
}
