#include "logging/names/NameDef.h"
#include "logging/names/NameDefFieldSequence.h"
#include "logging/names/NameDefFieldUserDef.h"

#include <QDateTime>

#include <gtest/gtest.h>

using namespace LogFileNameFormat;

namespace {

double localSeconds(int y, int mo, int d, int h, int mi, int s)
{
    return static_cast<double>(
        QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::LocalTime).toSecsSinceEpoch());
}

double utcSeconds(int y, int mo, int d, int h, int mi, int s)
{
    return static_cast<double>(
        QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::UTC).toSecsSinceEpoch());
}

NameContext context(unsigned int sequence, double start, double created,
    const QString &vehicle = "Vessel", const QString &line = "L1")
{
    NameContext c;
    c.sequenceNumber = sequence;
    c.startTime = start;
    c.creationTime = created;
    c.vehicleName = vehicle;
    c.plannedLineName = line;
    return c;
}

NameDef predefined(int index)
{
    NameDef def;
    def.setPredefined(index);
    return def;
}

} // namespace

TEST(NameDefTest, DefaultDefinitionGivesTheDocumentedExample)
{
    // Sequence 12, start 14:07:09 local time on 5 March 2024, line L1, split 1.
    const double start = localSeconds(2024, 3, 5, 14, 7, 9);
    EXPECT_EQ(
        "0012_20240305_140709_L1.0001", predefined(1).makeFileName(context(12, start, start), 1));
    EXPECT_EQ(predefined(0), predefined(1));
    EXPECT_EQ("Orvix Default", predefined(1).description);
    EXPECT_EQ(NameDef::defaultSettingsString(), predefined(1).toSettingsString());
}

TEST(NameDefTest, PredefinedDefinitionsMakeTheirNames)
{
    const double start = utcSeconds(2024, 3, 5, 14, 7, 9);
    const double created = utcSeconds(2024, 3, 6, 1, 2, 3);
    const NameContext c = context(7, start, created, "Boaty", "");
    struct Case
    {
        int index;
        const char *name;
    };
    const Case cases[] = {
        { 2, "20240305_140709_Log.0003" },
        { 3, "0007 - NoLine.0003" },
        { 4, "0007_20240305_140709_Boaty.0003" },
        { 6, "0007_20240306_010203_Boaty" },
    };
    for (const auto &k : cases)
        EXPECT_EQ(k.name, predefined(k.index).makeFileName(c, 3)) << k.index;
    // Index 5 (local time) with a UTC zone-free check on its last part only.
    EXPECT_TRUE(predefined(5).makeFileName(c, 3).endsWith("_NoLine_Your Text.0003"));
    EXPECT_TRUE(predefined(5).userDef);

    const auto list = predefinedDefinitions(true);
    ASSERT_EQ(6, list.size());
    EXPECT_EQ("SeqNr_Date_FileTime_Vehicle (no suffix)", list.at(4).description);
    EXPECT_EQ("User Defined", list.at(5).description);
    EXPECT_EQ(5, predefinedDefinitions(false).size());

    NameDef unchanged = predefined(3);
    unchanged.setPredefined(7);
    EXPECT_EQ(predefined(3), unchanged);
}

TEST(NameDefTest, EmptyDefinitionGivesOnlyTheSuffix)
{
    NameDef def;
    EXPECT_EQ(".0001", def.makeFileName(context(1, 1.0, 1.0), 1));
    def.addSplitNumberSuffix = false;
    EXPECT_EQ("", def.makeFileName(context(1, 1.0, 1.0), 1));
    EXPECT_FALSE(def.isValid());
}

TEST(NameDefTest, LocalTimeFollowsTheComputerZone)
{
    // 23:30 UTC is the next day in any zone east of UTC by an hour or more.
    const double t = utcSeconds(2024, 3, 5, 23, 30, 0);
    NameDef def;
    def.fields = { createField(1), createField(2) };
    def.addSplitNumberSuffix = false;
    def.useUTC = true;
    EXPECT_EQ("20240305233000", def.makeFileName(context(1, t, t), 1));
    def.useUTC = false;
    const QDateTime local
        = QDateTime::fromSecsSinceEpoch(static_cast<qint64>(t), Qt::UTC).toLocalTime();
    EXPECT_EQ(local.toString("yyyyMMddhhmmss"), def.makeFileName(context(1, t, t), 1));
}

TEST(NameDefTest, SequenceFormatsAcceptOneIntegerConversionOnly)
{
    struct Case
    {
        const char *format;
        const char *text;
    };
    // Hand-edited settings reach printf only as a single decimal integer conversion.
    const Case cases[] = {
        { "%04d", "0042" },
        { "%06d", "000042" },
        { "%d", "42" },
        { "%5i", "   42" },
        { "%u", "42" },
        { "S%03d%%", "S042%" },
        { "", "0042" },
        { "%s", "0042" },
        { "%n", "0042" },
        { "%d%d", "0042" },
        { "%x", "0042" },
        { "%999999d", "0042" },
        { "%ld", "0042" },
        { "abc", "0042" },
        { "%", "0042" },
        { "%04d %s", "0042" },
    };
    for (const auto &k : cases) {
        NameDefFieldSequence field(k.format);
        EXPECT_EQ(k.text, field.text(true, context(42, 1.0, 1.0))) << k.format;
    }
}

TEST(NameDefTest, SettingsTextRoundTrips)
{
    NameDef def = predefined(5);
    def.separator = "-";
    def.fields.last()->setFormat("Survey A");
    const QString text = def.toSettingsString();
    EXPECT_EQ("Description=User Defined|Seperator=-|UserDef=true|UseUTC=false|"
              "AddSplitNumberSuffix=true|FieldType=3|FieldFormat=%04d|FieldType=1|"
              "FieldFormat=yyyyMMdd|FieldType=2|FieldFormat=hhmmss|FieldType=5|FieldFormat=%s|"
              "FieldType=6|FieldFormat=Survey A",
        text);
    NameDef back;
    EXPECT_TRUE(back.fromSettingsString(text));
    EXPECT_EQ(def, back);
    EXPECT_EQ(def, NameDef(text));
}

TEST(NameDefTest, SettingsTextEdgeCases)
{
    // "|" as separator comes back empty; a user text with "=" comes back as the default.
    NameDef def = predefined(3);
    def.separator = "|";
    def.fields.append(std::make_shared<NameDefFieldUserDef>("a=b"));
    NameDef back(def.toSettingsString());
    EXPECT_EQ("", back.separator);
    ASSERT_EQ(3, back.fields.size());
    EXPECT_EQ("Your Text", back.fields.at(2)->format());

    // Only exactly "true" is true.
    EXPECT_FALSE(NameDef("Description=x|UseUTC=True|FieldType=3").useUTC);
    EXPECT_TRUE(NameDef("Description=x|UseUTC=true|FieldType=3").useUTC);

    // Unknown kinds, 6 and non-numbers give user text set by the next format.
    NameDef odd("Description=x|FieldType=99|FieldFormat=A|FieldType=6|FieldType=zz|FieldFormat=C");
    ASSERT_EQ(3, odd.fields.size());
    for (const auto &field : odd.fields)
        EXPECT_EQ(6, field->fieldType());
    EXPECT_EQ("A", odd.fields.at(0)->format());
    EXPECT_EQ("Your Text", odd.fields.at(1)->format());
    EXPECT_EQ("C", odd.fields.at(2)->format());

    // Fields without a description: false, but the fields are kept.
    NameDef noDescription;
    EXPECT_FALSE(noDescription.fromSettingsString("FieldType=3|FieldFormat=%03d|Junk"));
    ASSERT_EQ(1, noDescription.fields.size());
    EXPECT_EQ("%03d", noDescription.fields.at(0)->format());
}

TEST(NameDefTest, UniquenessWhenSplit)
{
    EXPECT_TRUE(predefined(1).isUniqueWhenSplit(false)); // split suffix
    const NameDef noSuffix = predefined(6);
    EXPECT_TRUE(noSuffix.isUniqueWhenSplit(false)); // creation time field
    NameDef sequenceOnly;
    sequenceOnly.description = "seq";
    sequenceOnly.addSplitNumberSuffix = false;
    sequenceOnly.fields = { createField(3), createField(1), createField(2) };
    EXPECT_FALSE(sequenceOnly.isUniqueWhenSplit(false));
    EXPECT_TRUE(sequenceOnly.isUniqueWhenSplit(true));
}

TEST(NameDefTest, FieldKindsAndChoices)
{
    const NameDef all = NameDef::allFieldKinds();
    ASSERT_EQ(8, all.fields.size());
    const char *names[] = { "Date - Start Recording", "Time - Start Recording", "Sequence Number",
        "Primary Vehicle Name", "Planned Line Name", "User Defined Text", "Date - Create Log File",
        "Time - Create Log File" };
    const char *formats[]
        = { "yyyyMMdd", "hhmmss", "%04d", "%s", "%s", "Your Text", "yyyyMMdd", "hhmmss" };
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(i + 1, all.fields.at(i)->fieldType());
        EXPECT_EQ(names[i], all.fields.at(i)->displayName());
        EXPECT_EQ(formats[i], all.fields.at(i)->format());
        EXPECT_EQ(i + 1, all.fields.at(i)->clone()->fieldType());
    }
    EXPECT_EQ(4, all.fields.at(0)->formatChoices().size());
    EXPECT_EQ(2, all.fields.at(7)->formatChoices().size());
    EXPECT_EQ("hhmmsszzz", all.fields.at(7)->formatChoices().at(1).second);
    EXPECT_TRUE(all.fields.at(2)->formatChoices().isEmpty());
    EXPECT_EQ(6, createField(0)->fieldType());

    // A definition's copy shares fields; addField keeps its own clone.
    NameDef def;
    NameDefFieldUserDef text("T");
    def.addField(text);
    text.setFormat("changed");
    EXPECT_EQ("T", def.fields.at(0)->format());
}
