/*
 * Checks that a collection of text format definitions survives the way to XML and back, and how it
 * deals with older, odd or broken documents. Definitions come from the built-in sets or from small
 * XML strings, pass through the collection's string or file calls, and are compared field by field
 * or as exact text. Reading is lenient: a false result can still leave usable definitions behind,
 * so the tests look at both the result and the contents.
 */
#include "decode/formats/FormatDefCollection.h"

#include "decode/formats/BuiltInFormats.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QXmlStreamReader>

using namespace Tvl::Decode::Fmt;

namespace {

// Wraps the given definitions in the envelope a valid document needs, with its format tag and
// version, so that a test spells out just the part it is about.
QString document(const QString &defs)
{
    return QStringLiteral("<?xml version=\"1.0\"?><Tarvelin><Format>FormatDefinition</Format>"
                          "<Version>1.0</Version><FormatDefs>")
        + defs + QStringLiteral("</FormatDefs></Tarvelin>");
}

// Compared character by character, so indentation, attribute order and the final line break all
// count. The terminator stands as character references because an XML parser turns a literal
// carriage return and line feed inside an attribute into a space.
const char *xyzDocument = R"(<Tarvelin>
    <Format>FormatDefinition</Format>
    <Version>1.0</Version>
    <FormatDefs>
        <FormatDef FieldSplitMode="0" Description="XYZ comma delimited" DefaultFileExtension="txt" Separator="," Separator2="" Separator2Used="NO" Separator3="" Separator3Used="NO" Terminator="&#13;&#10;" CheckSumType="0" SlotFieldIndex="-1">
            <HeaderLines/>
            <Fields>
                <Field ID="603" Format="%.3f" StartPosition="0" Length="0" Option="0" CMinusO="0.000000" ScaleFactor="1.000000" FieldDescription=""/>
                <Field ID="604" Format="%.3f" StartPosition="0" Length="0" Option="0" CMinusO="0.000000" ScaleFactor="1.000000" FieldDescription=""/>
                <Field ID="605" Format="%.3f" StartPosition="0" Length="0" Option="0" CMinusO="0.000000" ScaleFactor="1.000000" FieldDescription=""/>
            </Fields>
        </FormatDef>
    </FormatDefs>
</Tarvelin>
)";

} // namespace

TEST(FormatDefCollectionTest, WritesTheXyzDocument)
{
    FormatDefCollection collection;
    collection.push_back(makeXyzFormat(true));
    QString text;
    ASSERT_TRUE(collection.toXml(text));
    // The expected text has no XML declaration. The comparison starts at the root element, and a
    // root position above 0 shows that something, the declaration, comes before it.
    const int root = text.indexOf(QStringLiteral("<Tarvelin>"));
    ASSERT_GT(root, 0);
    EXPECT_TRUE(text.startsWith(QStringLiteral("<?xml version=\"1.0\"")));
    EXPECT_EQ(QString::fromLatin1(xyzDocument), text.mid(root));

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("ASCIIFormats.xml"));
    ASSERT_TRUE(collection.writeFile(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    EXPECT_TRUE(bytes.endsWith(QByteArray(xyzDocument)));

    FormatDefCollection back;
    ASSERT_TRUE(back.readFile(path));
    ASSERT_EQ(1u, back.size());
    // Shows that the character references are turned back into the two control characters; the
    // whole-definition comparison follows from the same file.
    EXPECT_EQ(QStringLiteral("\r\n"), back[0].Terminator);
    EXPECT_EQ(makeXyzFormat(true), back[0]);
}

TEST(FormatDefCollectionTest, RoundTripOfThePredefined)
{
    FormatDefCollection collection;
    collection.setPredefinedTrajectoryFormats();
    // Calling a setPredefined function on a filled collection replaces what it holds, as
    // FindAndRemove shows with the grid formats. The general formats are therefore built in a
    // collection of their own and joined on.
    FormatDefCollection general;
    general.setPredefinedGeneralFormats();
    collection.insert(collection.end(), general.begin(), general.end());
    collection.push_back(makeValeport740Format());
    collection.push_back(makeInnovatumFormat());
    QString text;
    ASSERT_TRUE(collection.toXml(text));
    FormatDefCollection back;
    ASSERT_TRUE(back.fromXml(text));
    ASSERT_EQ(collection.size(), back.size());
    for (size_t i = 0; i < back.size(); ++i)
        EXPECT_EQ(collection[i], back[i]) << collection[i].Description.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("<TranslationTables>")));
    // Translation tables are stored apart from the fields that use them, so this checks that a
    // field gets its table back after reading.
    EXPECT_EQ(QStringLiteral("SBG Qinertia"), back[1].fields.last().translateTable.name());
}

TEST(FormatDefCollectionTest, FindAndRemove)
{
    FormatDefCollection collection;
    collection.setPredefinedGeneralFormats();
    // find() ignores case and returns a pointer, null if there is no match. The assertion stops
    // the test before the next line follows that pointer.
    ASSERT_NE(nullptr, collection.find(QStringLiteral("XYZ COMMA DELIMITED")));
    EXPECT_EQ(
        QStringLiteral(","), collection.find(QStringLiteral("xyz comma delimited"))->Separator);
    EXPECT_FALSE(collection.remove(QStringLiteral("none")));
    EXPECT_EQ(4u, collection.size());
    EXPECT_TRUE(collection.remove(QStringLiteral("edf format")));
    ASSERT_EQ(3u, collection.size());
    EXPECT_EQ(QStringLiteral("Extend ASCII Format"), collection[2].Description);
    // Three definitions were left, and one remains: setting a predefined group replaces the
    // contents instead of adding to them.
    collection.setPredefinedGridFormats();
    EXPECT_EQ(1u, collection.size());
    collection.setPredefinedGeoLocFormats();
    EXPECT_EQ(QStringLiteral("Geo Locator Points"), collection[0].Description);
}

TEST(FormatDefCollectionTest, OlderAndOddAttributes)
{
    const QString field = QStringLiteral("<Fields><Field ID=\"603\" Format=\"%.1f\"/></Fields>");
    FormatDefCollection collection;
    // Four definitions go in. The first has just the misspelt separator attribute, the second has
    // both spellings, the third has no fields, and the fourth has a header attribute besides
    // header lines.
    ASSERT_TRUE(collection.fromXml(
        document("<FormatDef Description=\"a\" Seperator=\";\" Separator2Used=\"YES\">" + field
            + "</FormatDef>"
              "<FormatDef Description=\"b\" Seperator=\";\" Separator=\",\" Separator2=\"-\" "
              "Separator2Used=\"yes\" Separator3=\":\" Separator3Used=\"YES\">"
            + field
            + "</FormatDef>"
              "<FormatDef Description=\"empty\"><Fields/></FormatDef>"
              "<FormatDef Description=\"c\" Header=\"H0\"><HeaderLines><HeaderLine>H1</HeaderLine>"
              "<HeaderLine>H2</HeaderLine></HeaderLines>"
            + field + "</FormatDef>")));
    // The definition without fields is dropped, so "c" moves up to index 2.
    ASSERT_EQ(3u, collection.size());
    EXPECT_EQ(QStringLiteral(";"), collection[0].Separator);
    // The flag says YES, but no second separator is given, so it stays off. In the next definition
    // the separator is there and the flag is a lower-case "yes", which does not count either; the
    // third separator has both and is on.
    EXPECT_FALSE(collection[0].Separator2Used);
    EXPECT_EQ(QStringLiteral(","), collection[1].Separator);
    EXPECT_FALSE(collection[1].Separator2Used);
    EXPECT_TRUE(collection[1].Separator3Used);
    // A field without a scale factor stays unscaled.
    EXPECT_EQ(1.0, collection[0].fields[0].ScaleFactor);
    EXPECT_EQ(QStringLiteral("%.1f"), collection[0].fields[0].FormatString);
    // The older header attribute becomes the first line, ahead of the listed ones. Writing then
    // uses line elements for all three, so a document read in the old form is saved in the new
    // one.
    EXPECT_EQ((QStringList { "H0", "H1", "H2" }), collection[2].headerLines);

    QString text;
    ASSERT_TRUE(collection.toXml(text));
    EXPECT_FALSE(text.contains(QStringLiteral("Header=")));
    EXPECT_EQ(3, text.count(QStringLiteral("<HeaderLine>")));
}

TEST(FormatDefCollectionTest, TablesByExactName)
{
    // The tables come after the fields within the definition, so a field's table name can be
    // resolved only once both have been read.
    const QString table = QStringLiteral("<TranslationTables><TranslationTable>"
                                         "<TranslateTableName Type=\"QString\" Value=\"Tab\"/>"
                                         "<TranslateTableNumberOfEntries Type=\"int\" Value=\"1\"/>"
                                         "<TranslateTableFrom1 Type=\"QString\" Value=\"A\"/>"
                                         "<TranslateTableTo1 Type=\"QString\" Value=\"1\"/>"
                                         "</TranslationTable></TranslationTables>");
    FormatDefCollection collection;
    ASSERT_TRUE(collection.fromXml(document(
        "<FormatDef Description=\"t\"><Fields><Field ID=\"16\" TranslatorTableName=\"Tab\"/>"
        "<Field ID=\"16\" TranslatorTableName=\"tab\"/><Field ID=\"16\" "
        "TranslatorTableName=\"Other\"/></Fields>"
        + table + "</FormatDef>")));
    ASSERT_EQ(1u, collection.size());
    const FormatDef &def = collection[0];
    EXPECT_EQ(QStringLiteral("Tab"), def.fields[0].translateTable.name());
    // Table names match by exact case, unlike descriptions in find(). A name without a table does
    // not fail the document; the field is left with an unnamed table.
    EXPECT_TRUE(def.fields[1].translateTable.name().isEmpty());
    EXPECT_TRUE(def.fields[2].translateTable.name().isEmpty());
}

TEST(FormatDefCollectionTest, FailuresKeepWhatWasRead)
{
    FormatDefCollection collection;
    EXPECT_FALSE(collection.fromXml(QString()));
    EXPECT_TRUE(collection.empty());

    // Without the format tag the definitions are still read.
    EXPECT_FALSE(collection.fromXml(QStringLiteral(
        "<Tarvelin><FormatDefs><FormatDef Description=\"x\"><Fields><Field ID=\"603\"/>"
        "</Fields></FormatDef></FormatDefs></Tarvelin>")));
    EXPECT_EQ(1u, collection.size());

    // Broken after the first field of the second definition.
    EXPECT_FALSE(collection.fromXml(
        document("<FormatDef Description=\"a\"><Fields><Field ID=\"603\"/></Fields></FormatDef>"
                 "<FormatDef Description=\"b\"><Fields><Field ID=\"604\"/><Field")));
    // The definition that was cut off is kept with what had been read of it. Two and not three
    // entries also show that fromXml() drops the earlier contents first.
    ASSERT_EQ(2u, collection.size());
    EXPECT_EQ(QStringLiteral("b"), collection[1].Description);

    QXmlStreamReader done(QStringLiteral("<a/>"));
    while (!done.atEnd())
        done.readNext();
    // A reader already at its end gives false and leaves the collection as it was, whereas the
    // failed readFile() below empties it. Callers cannot infer the contents from the result alone.
    EXPECT_FALSE(collection.readXml(done));
    EXPECT_EQ(2u, collection.size());

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    EXPECT_FALSE(collection.readFile(dir.filePath(QStringLiteral("missing.xml"))));
    EXPECT_TRUE(collection.empty());
}

TEST(FormatDefCollectionTest, WriteErrorsAreReported)
{
    FormatDefCollection collection;
    collection.setPredefinedGeneralFormats();
    QString error;
    // Written in place, not replaced by a regular file.
    EXPECT_FALSE(collection.writeFile(QStringLiteral("/dev/full"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFileInfo(QStringLiteral("/dev/full")).isFile());

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The error argument may be left out; the result alone then reports the failure.
    EXPECT_FALSE(collection.writeFile(dir.filePath(QStringLiteral("no/such/folder/f.xml"))));

    const QString path = dir.filePath(QStringLiteral("f.xml"));
    ASSERT_TRUE(collection.writeFile(path));
    collection.setPredefinedGridFormats();
    // The second document holds one definition where the first held four. Anything left over from
    // the longer text would follow the root element and make the file unreadable, so the old
    // contents must be gone.
    ASSERT_TRUE(collection.writeFile(path));
    FormatDefCollection back;
    ASSERT_TRUE(back.readFile(path));
    ASSERT_EQ(1u, back.size());
    EXPECT_EQ(QStringLiteral("Mean/Min/Max/95Conf/Count"), back[0].Description);
}
