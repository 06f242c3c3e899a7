/*
 * Checks how a format definition is stored in a settings map and read back, what becomes of a map
 * with missing or impossible entries, and what the helper queries answer. Most tests fill a
 * FormatDef, write it with toSettingsMap, change single entries by key and give the map to
 * fromSettingsMap with the same key prefix. Field entries are numbered from 1 in the keys but from
 * 0 in the fields list, so "ScaleFactor-1" belongs to fields.at(0). A refused map leaves the
 * reading object equal to a new FormatDef, while a map that merely lacks some keys is accepted.
 */
#include "decode/formats/FormatDef.h"

#include "testing/LogLines.h"

#include <gtest/gtest.h>

using Tvl::Decode::Fmt::FieldDef;
using Tvl::Decode::Fmt::FormatDef;
using Tvl::Decode::Fmt::TranslateTable;

TEST(FormatDefTest, DefaultsRoundTrip)
{
    const FormatDef defaults;
    EXPECT_EQ(defaults.Terminator, QStringLiteral("\r\n"));
    EXPECT_EQ(defaults.DefaultExtension, QStringLiteral("txt"));
    EXPECT_EQ(defaults.SlotFieldIndex, -1);
    EXPECT_EQ(defaults.fileType(), 11);
    FormatDef read;
    // Changed first so that the final comparison fails if reading skips entries that hold a
    // default value.
    read.Description = QStringLiteral("changed");
    EXPECT_TRUE(read.fromSettingsMap(
        defaults.toSettingsMap(QStringLiteral("Stream1_")), QStringLiteral("Stream1_")));
    EXPECT_EQ(read, defaults);
}

TEST(FormatDefTest, FullDefinitionRoundTrip)
{
    FormatDef written;
    written.headerLines = QStringList({ QStringLiteral("$A"), QStringLiteral("B") });
    written.Separator = QStringLiteral(",");
    written.CheckSumType = 1;
    written.fields.append(FieldDef(700, QStringLiteral("%.3f")));
    // Scale, offset and table are set on one field, while the other two keep theirs, so mixing up
    // the entries of neighbouring fields would show.
    FieldDef quality(16);
    quality.translateTable = TranslateTable(2);
    quality.ScaleFactor = 0.5;
    quality.CmO = 2.0;
    written.fields.append(quality);
    // Adds a third field with default content; its "--" pattern is looked up below under the
    // number 3.
    written.appendField();
    const QVariantMap map = written.toSettingsMap(QString());
    // The table is stored by its name under the number of its field, so the second field gives
    // "TranslateTableName-2".
    EXPECT_EQ(map.value(QStringLiteral("TranslateTableName-2")).toString(), QStringLiteral("Nmea"));
    EXPECT_EQ(map.value(QStringLiteral("FormatString-3")).toString(), QStringLiteral("--"));
    FormatDef read;
    EXPECT_TRUE(read.fromSettingsMap(map, QString()));
    EXPECT_EQ(read, written);
    const std::unique_ptr<Tvl::Decode::ICodecOptions> copy = read.clone();
    // clone hands the copy out as the ICodecOptions base, so it has to be cast back before the
    // fields can be seen; a null result stops the test before it is used.
    const auto *copied = dynamic_cast<const FormatDef *>(copy.get());
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->fields.size(), 3);
    EXPECT_TRUE(copied->missingFilesReport(QStringList { QStringLiteral("a.txt") }).isEmpty());
}

TEST(FormatDefTest, RefusesMapWithoutHeaderCount)
{
    QVariantMap map = FormatDef().toSettingsMap(QString());
    // Field 1 is written by hand and FieldCount set to match it, so the missing HeaderCount is the
    // one thing that can cause the refusal.
    FieldDef(700).toSettingsMap(map, QString(), 1);
    map.insert(QStringLiteral("FieldCount"), 1);
    map.insert(QStringLiteral("Description"), QStringLiteral("x"));
    map.remove(QStringLiteral("HeaderCount"));
    FormatDef read;
    // The object gets content of its own first, so a refusal that returned early without resetting
    // it would fail the comparison below.
    read.Separator = QStringLiteral(";");
    EXPECT_FALSE(read.fromSettingsMap(map, QString()));
    EXPECT_EQ(read, FormatDef());
}

// Every header line and field of a stored definition has entries of its own, so a count
// beyond the map's size can only come from a damaged map; reading it must neither run
// through the count nor make that many empty lines and fields.
TEST(FormatDefTest, CountsBeyondTheMapAreRefused)
{
    struct Case
    {
        const char *name;
        int headerCount;
        int fieldCount;
        bool accepted;
    };
    // The map holds one header line and one field. A header count of 2 is one too many but still
    // below the number of entries, so it is accepted and gives two header lines; a million, or a
    // negative count, is refused.
    const Case cases[] = {
        { "header count far beyond the map", 1000000, 1, false },
        { "field count far beyond the map", 1, 1000000, false },
        { "negative header count", -4, 1, false },
        { "negative field count", 1, -4, false },
        { "one missing header line", 2, 1, true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FormatDef written;
        written.headerLines = QStringList({ QStringLiteral("$A") });
        written.fields.append(FieldDef(700));
        QVariantMap map = written.toSettingsMap(QString());
        // Replaces only the two counts; the entries of the header line and the field stay as
        // written.
        map.insert(QStringLiteral("HeaderCount"), c.headerCount);
        map.insert(QStringLiteral("FieldCount"), c.fieldCount);
        // Created before the read so that the message of a refusal is among its lines; an accepted
        // map must log nothing.
        const Tvl::Testing::LogLines log;
        FormatDef read;
        read.Separator = QStringLiteral(";");
        EXPECT_EQ(read.fromSettingsMap(map, QString()), c.accepted);
        if (c.accepted) {
            EXPECT_EQ(read.headerLines.size(), c.headerCount);
            EXPECT_EQ(read.fields.size(), c.fieldCount);
            EXPECT_TRUE(log.lines().isEmpty());
        } else {
            EXPECT_EQ(read, FormatDef());
            // Stops here unless there is exactly one message, since at(0) needs a line to look at.
            ASSERT_EQ(log.lines().size(), 1);
            EXPECT_TRUE(log.lines().at(0).contains(QStringLiteral("damaged"))) << log.lines().at(0).toStdString();
        }
    }
}

TEST(FormatDefTest, MissingKeysFallBack)
{
    FormatDef written;
    written.fields.append(FieldDef(700));
    written.fields.append(FieldDef(701));
    QVariantMap map = written.toSettingsMap(QString());
    // Four keys go missing, two of the definition and one from each field, to show that each has a
    // fallback of its own.
    map.remove(QStringLiteral("Terminator"));
    map.remove(QStringLiteral("SlotFieldIndex"));
    map.remove(QStringLiteral("ScaleFactor-1"));
    map.remove(QStringLiteral("FieldType-2"));
    FormatDef read;
    EXPECT_TRUE(read.fromSettingsMap(map, QString()));
    // A missing terminator reads as empty and a missing slot index as 0. These are not the values
    // of a new FormatDef, which has "\r\n" and -1.
    EXPECT_TRUE(read.Terminator.isEmpty());
    EXPECT_EQ(read.SlotFieldIndex, 0);
    // An unstored scale leaves values unscaled rather than printing only the offset.
    EXPECT_EQ(read.fields.at(0).ScaleFactor, 1.0);
    EXPECT_EQ(read.fields.at(0).FieldType, 700);
    // Without its type the second field comes back as a whole default field, although its other
    // entries are still in the map.
    EXPECT_EQ(read.fields.at(1), FieldDef());
}

TEST(FormatDefTest, FieldTypesAndFormats)
{
    // A change of type keeps the pattern where it still suits the new type: "%.3f" survives the
    // step from 13 to 700 but gives way to a date pattern at 509.
    FieldDef field(13, QStringLiteral("%.3f"));
    field.setFieldType(700);
    EXPECT_EQ(field.FormatString, QStringLiteral("%.3f"));
    field.setFieldType(509);
    EXPECT_EQ(field.FormatString, QStringLiteral("dd-MM-yyyy"));
    EXPECT_EQ(field.DataType, 14);
    const FieldDef comment(101);
    EXPECT_EQ(comment.DataType, 10);
    EXPECT_EQ(comment.FormatString, QStringLiteral("--"));
    // An empty pattern is replaced by the default of the type, "%.2f" for 700, unless a third
    // argument is given; then it stays empty.
    EXPECT_EQ(FieldDef(700, QString()).FormatString, QStringLiteral("%.2f"));
    EXPECT_TRUE(FieldDef(700, QString(), QStringLiteral("d")).FormatString.isEmpty());
}

TEST(FormatDefTest, Queries)
{
    FormatDef format;
    format.appendField();
    // With one field in the list, -1 and 1 both lie outside it and must remove nothing.
    format.removeField(-1);
    format.removeField(1);
    EXPECT_EQ(format.fields.size(), 1);
    format.removeField(0);
    EXPECT_TRUE(format.fields.isEmpty());

    FieldDef date(509);
    date.CmO = 5.0;
    FieldDef time(508);
    time.CmO = 3.0;
    // The expected 3.0 comes from the last field. Neither the 5.0 on the 509 field nor the plain
    // 508 field at the front decides the result.
    format.fields = { FieldDef(508), date, time };
    EXPECT_EQ(format.timeOffset(), 3.0);
    format.fields = { FieldDef(508), FieldDef(509) };
    EXPECT_EQ(format.timeOffset(), 0.0);

    format.headerLines = QStringList({ QStringLiteral("A"), QStringLiteral("B") });
    format.Terminator = QStringLiteral("\n");
    // The terminator follows every header line, the last one included, whereas headerText joins
    // the lines without it.
    EXPECT_EQ(format.headerBytes(), QByteArray("A\nB\n"));
    EXPECT_EQ(format.headerText(), QStringLiteral("AB"));
    EXPECT_TRUE(FormatDef().headerBytes().isEmpty());

    FieldDef first(16);
    first.translateTable = TranslateTable(1);
    first.translateTable.tableName = QStringLiteral("Q");
    FieldDef second(16);
    second.translateTable = TranslateTable(2);
    second.translateTable.tableName = QStringLiteral("Q");
    // Two different tables share the name "Q"; the map by name can hold one of them, and the later
    // field wins.
    format.fields = { first, second, FieldDef(614) };
    EXPECT_TRUE(format.usesTranslateTables());
    EXPECT_EQ(format.translateTables().value(QStringLiteral("Q")), second.translateTable);
    EXPECT_TRUE(format.hasLineReferencedFields());
    EXPECT_TRUE(format.hasFieldType(614));
    EXPECT_FALSE(format.usesWgs84Option());
}
