/*
 * Checks a single item value: the keys that identify it, its text form, its reset and its binary
 * stream form. The key is derived from the item type and the sub key, but it is a stored field, so
 * changing the type directly needs a later updateKey. Setting an observation rebuilds both keys.
 * Reading from a stream takes the stored key without deriving it again.
 */
#include "data/ItemValue.h"

#include "StreamTestUtil.h"

#include <QBuffer>
#include <QDataStream>

#include <gtest/gtest.h>

using Tvl::Data::ItemValue;
using Tvl::Data::Testing::hexBytes;

TEST(ItemValueTest, KeyIsTypeThenSubKey)
{
    ItemValue value;
    value.itemType = 13;
    value.setObservation(2);
    EXPECT_EQ(value.subKey, QByteArray("O2"));
    EXPECT_EQ(value.key, QByteArray("T13O2"));

    // The constructor takes sub key, item type, unit code and value, and builds the key itself.
    // With an empty sub key, only "T" and the type remain.
    EXPECT_EQ(ItemValue("A", 7, 0, 1).key, QByteArray("T7A"));
    EXPECT_EQ(ItemValue(QByteArray(), 12, 0, QStringLiteral("x")).key, QByteArray("T12"));
    EXPECT_EQ(ItemValue(QByteArray(), 221, 0, QStringLiteral("alert")).value,
        QVariant(QStringLiteral("alert")));
}

// Keys written by hand from the rule "T" + item type + "O" + observation, for item types and
// observations small and large, negative and at the ends of 32 bits.
TEST(ItemValueTest, KeysOfEveryItemTypeAndObservation)
{
    // The lowest 32-bit number is written as -2147483647 - 1 because 2147483648 does not fit an
    // int, so the minus sign would be applied to a wider type.
    const struct
    {
        qint32 itemType;
        qint32 observation;
        const char *subKey;
        const char *key;
    } cases[] = {
        { 0, 0, "O0", "T0O0" },
        { 1, 0, "O0", "T1O0" },
        { 66, 0, "O0", "T66O0" },
        { 127, 0, "O0", "T127O0" },
        { 128, 0, "O0", "T128O0" },
        { 1207, 0, "O0", "T1207O0" },
        { -3, 0, "O0", "T-3O0" },
        { 2147483647, 0, "O0", "T2147483647O0" },
        { -2147483647 - 1, 0, "O0", "T-2147483648O0" },
        { 13, 7, "O7", "T13O7" },
        { 13, 10, "O10", "T13O10" },
        { 13, -1, "O-1", "T13O-1" },
        { 200, 2147483647, "O2147483647", "T200O2147483647" },
        { 5, -2147483647 - 1, "O-2147483648", "T5O-2147483648" },
    };
    for (const auto &c : cases) {
        ItemValue value;
        value.itemType = c.itemType;
        value.setObservation(c.observation);
        EXPECT_EQ(value.subKey, QByteArray(c.subKey)) << c.key;
        EXPECT_EQ(value.key, QByteArray(c.key)) << c.key;
        // The static helper must give the same key as building it by hand, for every item type in
        // the table.
        EXPECT_EQ(ItemValue::observation(c.itemType, 0, 1.0).key,
            "T" + QByteArray::number(c.itemType) + "O0")
            << c.key;
    }

    // Back to observation 0 after another, and a sub key "O0" set by hand.
    ItemValue value;
    value.itemType = 14;
    value.setObservation(3);
    // The sub key must go back from "O3" to "O0"; the key may not keep the earlier observation.
    value.setObservation(0);
    EXPECT_EQ(value.key, QByteArray("T14O0"));
    ItemValue typed(QByteArray("O0"), 15, 100, 2);
    EXPECT_EQ(typed.key, QByteArray("T15O0"));
    typed.itemType = 16;
    // Assigning the type leaves the key at "T15O0" until this call.
    typed.updateKey();
    EXPECT_EQ(typed.key, QByteArray("T16O0"));
}

// Values of the same key hold their own keys: changing one leaves the others as they were.
TEST(ItemValueTest, ChangingOneKeyLeavesTheOthers)
{
    ItemValue first;
    first.itemType = 13;
    first.setObservation(0);
    // QByteArray copies share their data until one of them is written to, so the changes below
    // must detach first's keys from second's.
    ItemValue second = first;
    ItemValue third;
    third.itemType = 13;
    third.setObservation(0);

    first.key.append('x');
    // Writes a single character in place, which would show up in the other values if the data were
    // still shared.
    first.subKey[1] = '9';
    EXPECT_EQ(first.key, QByteArray("T13O0x"));
    EXPECT_EQ(first.subKey, QByteArray("O9"));
    for (const ItemValue *other : { &second, &third }) {
        EXPECT_EQ(other->key, QByteArray("T13O0"));
        EXPECT_EQ(other->subKey, QByteArray("O0"));
    }
    // Made after the changes, so it shows that the text used for new keys was not altered either.
    ItemValue fourth;
    fourth.itemType = 13;
    fourth.setObservation(0);
    EXPECT_EQ(fourth.key, QByteArray("T13O0"));
    EXPECT_EQ(fourth.subKey, QByteArray("O0"));
}

TEST(ItemValueTest, ObservationNumberReadsLeadingDigitsAfterTheFirstCharacter)
{
    // The first character is skipped whatever it is, and reading stops at the first non-digit:
    // "O123abc" gives 123, "M3,-1" gives 3. No digits, an empty sub key or a number too large for
    // 32 bits gives 0.
    const struct
    {
        const char *subKey;
        qint32 number;
    } cases[] = { { "O5", 5 }, { "O123abc", 123 }, { "Ox5", 0 }, { "O", 0 }, { "", 0 },
        { "M3,-1", 3 }, { "O99999999999", 0 } };
    for (const auto &c : cases) {
        ItemValue value;
        value.subKey = c.subKey;
        EXPECT_EQ(value.observationNumber(), c.number) << c.subKey;
    }
}

TEST(ItemValueTest, ValueTextFormatsDoublesWithTheDecimalsAsked)
{
    ItemValue value;
    value.value = 2.0 / 3.0;
    // The last decimal is rounded: 0.6666... becomes 0.667, and with no decimals it becomes 1.
    EXPECT_EQ(value.valueText(3), QStringLiteral("0.667"));
    EXPECT_EQ(value.valueText(0), QStringLiteral("1"));
    value.value = 1.5;
    // A negative count means no fixed number of decimals, so the double is written in its short
    // form.
    EXPECT_EQ(value.valueText(-1), QStringLiteral("1.5"));
    value.value = 42;
    // The count of decimals applies to doubles only; an int stays as it is.
    EXPECT_EQ(value.valueText(3), QStringLiteral("42"));
    value.value = QStringLiteral("abc");
    EXPECT_EQ(value.valueText(2), QStringLiteral("abc"));
    value.value = QVariant();
    EXPECT_EQ(value.valueText(3), QString());
}

TEST(ItemValueTest, ResetEmptiesEveryField)
{
    ItemValue value("O1", 5, 100, 3);
    value.reset();
    EXPECT_TRUE(value.key.isEmpty());
    EXPECT_TRUE(value.subKey.isEmpty());
    EXPECT_EQ(value.itemType, 0);
    EXPECT_EQ(value.unitCode, 0);
    EXPECT_FALSE(value.value.isValid());
}

TEST(ItemValueTest, StreamFormIsVersionKeysTypeUnitAndVariant)
{
    ItemValue value;
    value.itemType = 13;
    value.unitCode = 100;
    value.setObservation(2);
    value.value = 1.25;

    // Keys are stored as UTF-16 text with the length in bytes first, so the five characters of
    // "T13O2" have length 10, or 0x0a. The variant is Qt's own form: type number 6 for double, a
    // null flag of 0, then the eight bytes of 1.25.
    const QByteArray expected = hexBytes("00000001" // version
                                         "0000000a 0054 0031 0033 004f 0032" // key "T13O2"
                                         "00000004 004f 0032" // sub key "O2"
                                         "0000000d" // item type 13
                                         "00000064" // unit code 100
                                         "00000006 00 3ff4000000000000"); // QVariant double 1.25

    QByteArray bytes;
    {
        // The inner block ends this buffer and stream before the same bytes are opened for
        // reading.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QDataStream stream(&buffer);
        ASSERT_TRUE(value.writeTo(stream));
    }
    // Compared as hex text, so a mismatch can be read in the test output.
    EXPECT_EQ(bytes.toHex(), expected.toHex());

    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QDataStream stream(&buffer);
    ItemValue read;
    ASSERT_TRUE(read.readFrom(stream));
    EXPECT_EQ(read.key, QByteArray("T13O2"));
    EXPECT_EQ(read.subKey, QByteArray("O2"));
    EXPECT_EQ(read.itemType, 13);
    EXPECT_EQ(read.unitCode, 100);
    EXPECT_EQ(read.value, QVariant(1.25));
}

TEST(ItemValueTest, ReadFromKeepsTheStoredKeyAndRefusesOtherVersions)
{
    // A stored key that does not match the rule is taken as it stands.
    QByteArray bytes = hexBytes("00000001 00000002 0058 00000000 00000001 00000000 "
                                "00000000 01");
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        QDataStream stream(&buffer);
        ItemValue read;
        ASSERT_TRUE(read.readFrom(stream));
        EXPECT_EQ(read.key, QByteArray("X"));
        EXPECT_TRUE(read.subKey.isEmpty());
        EXPECT_EQ(read.itemType, 1);
        EXPECT_FALSE(read.value.isValid());
    }

    bytes = hexBytes("00000002 00000002 0058");
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QDataStream stream(&buffer);
    // Filled first, so the empty fields below show that a refused version resets the value instead
    // of leaving it as it was.
    ItemValue read("O1", 5, 100, 3);
    EXPECT_FALSE(read.readFrom(stream));
    EXPECT_TRUE(read.key.isEmpty());
    EXPECT_EQ(read.itemType, 0);
}
