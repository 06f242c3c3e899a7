/*
 * Checks the two-way text table that turns quality names into codes and back. Predefined tables
 * are chosen by number, and others are filled from a settings map or a list of "key=value"
 * strings. The tests look keys up in both directions, then write tables out and read them back to
 * compare them as a whole. They also cover defaults for unknown keys, keys that differ only in
 * case, and stored input that is malformed or claims too many entries.
 */
#include "decode/formats/TranslateTable.h"

#include <gtest/gtest.h>

using Tvl::Decode::Fmt::TranslateTable;

TEST(TranslateTableTest, BuiltInLookUps)
{
    const TranslateTable sbg(1);
    EXPECT_EQ(sbg.name(), QStringLiteral("SBG Qinertia"));
    EXPECT_EQ(sbg.decode(QStringLiteral("dgps")), QStringLiteral("2"));
    EXPECT_EQ(sbg.decode(QStringLiteral("RTK FIXED")), QStringLiteral("4"));
    // A key that is not in the table gives the default of that direction, not an empty string. The
    // defaults differ by table: "0" here and "-1" in the third table.
    EXPECT_EQ(sbg.decode(QStringLiteral("nothing")), QStringLiteral("0"));
    EXPECT_EQ(sbg.encode(QStringLiteral("5")), QStringLiteral("RTK FLOAT"));
    EXPECT_EQ(sbg.encode(3), QStringLiteral("INSUFFICIENT_OBS"));

    const TranslateTable nmea(2);
    EXPECT_EQ(nmea.encode(QStringLiteral("4")), QStringLiteral("RTK FIX"));
    EXPECT_EQ(nmea.encode(QStringLiteral("3")), QStringLiteral("Unknown"));
    EXPECT_EQ(nmea.decode(QStringLiteral("Stand Alone GPS")), QStringLiteral("1"));

    const TranslateTable posMv(3);
    EXPECT_EQ(posMv.decode(QStringLiteral("VBS")), QStringLiteral("13"));
    EXPECT_EQ(posMv.decode(QStringLiteral("hpxp marinestar")), QStringLiteral("10"));
    EXPECT_EQ(posMv.decode(QStringLiteral("x")), QStringLiteral("-1"));
    EXPECT_EQ(posMv.encode(QStringLiteral("14")), QStringLiteral("Invalid"));
    EXPECT_EQ(posMv.encode(QStringLiteral("19")), QStringLiteral("G4+ Marinestar"));

    // Numbers just outside 1 to 3 give a table equal to a default-constructed one. It has no
    // defaults either, so a look-up returns an empty string.
    for (const int kind : { 0, 4 }) {
        const TranslateTable none(kind);
        EXPECT_TRUE(none.name().isEmpty());
        EXPECT_TRUE(none.decode(QStringLiteral("DGPS")).isEmpty());
        EXPECT_EQ(none, TranslateTable());
    }
}

TEST(TranslateTableTest, SwappedDirection)
{
    TranslateTable table;
    // With false the two directions change places: decoding now goes from code to name and
    // encoding from name to code. The defaults change places as well, so an unknown code decodes
    // to "Unknown".
    table.loadPredefined(2, false);
    EXPECT_EQ(table.decode(QStringLiteral("4")), QStringLiteral("RTK FIX"));
    EXPECT_EQ(table.decode(QStringLiteral("9")), QStringLiteral("Unknown"));
    EXPECT_EQ(table.encode(QStringLiteral("dgps")), QStringLiteral("2"));
    EXPECT_EQ(table.encode(QStringLiteral("nothing")), QStringLiteral("0"));
}

TEST(TranslateTableTest, KeysIgnoreCaseAndKeepFirstSpelling)
{
    QVariantMap map;
    map.insert(QStringLiteral("TranslateTableName"), QStringLiteral("Q"));
    map.insert(QStringLiteral("TranslateTableNumberOfEntries"), 4);
    map.insert(QStringLiteral("TranslateTableFrom1"), QStringLiteral("Fixed"));
    map.insert(QStringLiteral("TranslateTableTo1"), QStringLiteral("4"));
    // This key equals the first one apart from case, so the four rows make three entries. The
    // entry keeps the spelling "Fixed" from row 1 but takes the value "5" from row 2.
    map.insert(QStringLiteral("TranslateTableFrom2"), QStringLiteral("FIXED"));
    map.insert(QStringLiteral("TranslateTableTo2"), QStringLiteral("5"));
    map.insert(QStringLiteral("TranslateTableFrom3"), QStringLiteral("alpha"));
    map.insert(QStringLiteral("TranslateTableTo3"), QStringLiteral("7"));
    map.insert(QStringLiteral("TranslateTableFrom4"), QStringLiteral("Beta"));
    map.insert(QStringLiteral("TranslateTableTo4"), QStringLiteral("7"));
    const TranslateTable table(map);
    const auto entries = table.entries();
    // Entries come out in key order without regard to case; a plain byte order would put "Beta"
    // before "alpha".
    EXPECT_EQ(entries.first,
        QStringList({ QStringLiteral("alpha"), QStringLiteral("Beta"), QStringLiteral("Fixed") }));
    EXPECT_EQ(entries.second,
        QStringList({ QStringLiteral("7"), QStringLiteral("7"), QStringLiteral("5") }));
    // Two keys share the value "7", and encoding picks the later one in key order.
    EXPECT_EQ(table.encode(QStringLiteral("7")), QStringLiteral("Beta"));
    EXPECT_EQ(table.entryLines().last(), QStringLiteral("Fixed = 5"));
}

TEST(TranslateTableTest, SettingsMapRoundTrip)
{
    for (const int kind : { 1, 2, 3 }) {
        for (const bool keep : { true, false }) {
            TranslateTable written;
            written.loadPredefined(kind, keep);
            QVariantMap map;
            // The prefix and suffix go around each key, as in "S_TranslateTableFrom2-3", so that
            // several tables can share one map.
            written.toSettingsMap(map, QStringLiteral("S_"), QStringLiteral("-3"));
            EXPECT_TRUE(map.contains(QStringLiteral("S_TranslateTableFrom2-3")));
            TranslateTable read;
            EXPECT_TRUE(read.fromSettingsMap(map, QStringLiteral("S_"), QStringLiteral("-3")));
            EXPECT_EQ(read, written) << kind << keep;
            // Without the prefix and suffix no key matches. The read reports false and also
            // empties the table, so nothing of the earlier content is left behind.
            EXPECT_FALSE(read.fromSettingsMap(map, QString(), QString()));
            EXPECT_EQ(read, TranslateTable());
        }
    }
}

TEST(TranslateTableTest, StringLists)
{
    const QStringList empty = TranslateTable().toStringList();
    EXPECT_EQ(empty,
        QStringList({ QStringLiteral("TranslateTableDecoderDefault="),
            QStringLiteral("TranslateTableEncoderDefault="), QStringLiteral("TranslateTableName="),
            QStringLiteral("TranslateTableNumberOfEntries=0") }));
    TranslateTable read;
    // An empty table still writes its four fixed lines, but reading them back reports false
    // because they hold no entries.
    EXPECT_FALSE(read.fromStringList(empty));

    const TranslateTable sbg(1);
    EXPECT_TRUE(read.fromStringList(sbg.toStringList()));
    EXPECT_EQ(read, sbg);

    // A value with "=" in it gives three pieces and is passed over.
    QStringList lines = sbg.toStringList();
    lines.append(QStringLiteral("TranslateTableEncoderDefault=a=b"));
    EXPECT_TRUE(read.fromStringList(lines));
    // The key 99 is unknown, so this shows the encoder default. It is still the one from the
    // earlier line, not "a" or "a=b".
    EXPECT_EQ(read.encode(QStringLiteral("99")), QStringLiteral("INSUFFICIENT_OBS"));
}

TEST(TranslateTableTest, StoredCountBeyondTheMapIsBounded)
{
    QVariantMap map;
    map.insert(QStringLiteral("TranslateTableName"), QStringLiteral("T"));
    // The stored count is far larger than the single entry in the map. Reading must succeed with
    // that entry, and the table may not grow beyond the four keys of the map.
    map.insert(QStringLiteral("TranslateTableNumberOfEntries"), 2000000000);
    map.insert(QStringLiteral("TranslateTableFrom1"), QStringLiteral("A"));
    map.insert(QStringLiteral("TranslateTableTo1"), QStringLiteral("1"));
    TranslateTable table;
    ASSERT_TRUE(table.fromSettingsMap(map, QString(), QString()));
    EXPECT_EQ(QStringLiteral("1"), table.decode(QStringLiteral("A")));
    EXPECT_LE(table.decoderMap.size(), map.size());
}
