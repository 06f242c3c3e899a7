#include "util/VariantMapXml.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDateTime>
#include <QEasingCurve>
#include <QPointF>
#include <QSize>
#include <QStringList>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

using namespace Tvl::Util;

namespace {

QString writeMap(const QString &elementName, const QVariantMap &map)
{
    QString xml;
    QXmlStreamWriter writer(&xml);
    writeVariantMapXml(elementName, map, writer);
    return xml;
}

// Reads the map from the first element of that name; reports whether the
// whole document then parses without an error.
QVariantMap readMap(const QString &xml, const QString &elementName, bool *documentOk = nullptr)
{
    QXmlStreamReader reader(xml);
    QVariantMap map;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == elementName) {
            readVariantMapXml(elementName, map, reader);
            break;
        }
    }
    while (!reader.atEnd())
        reader.readNext();
    if (documentOk)
        *documentOk = !reader.hasError();
    return map;
}

} // namespace

TEST(VariantMapXmlTest, WritesOneEmptyElementPerEntryInKeyOrder)
{
    const QVariantMap map { { "Width", 2 }, { "Name", QString("abc") } };
    EXPECT_EQ(writeMap("Settings", map),
        "<Settings><Name Type=\"QString\" Value=\"abc\"/>"
        "<Width Type=\"int\" Value=\"2\"/></Settings>");
}

TEST(VariantMapXmlTest, EmptyMapIsAnEmptyElement)
{
    const QString xml = writeMap("E", {});
    EXPECT_EQ(xml, "<E/>");
    bool ok = false;
    EXPECT_TRUE(readMap(xml, "E", &ok).isEmpty());
    EXPECT_TRUE(ok);
}

TEST(VariantMapXmlTest, ByteArrayIsWrittenAsBase64OfItsStreamForm)
{
    // Count 1, type 12 (byte array), not null, length 3, "a\0b", big-endian.
    const QVariantMap map { { "Raw", QByteArray("a\0b", 3) } };
    EXPECT_EQ(
        writeMap("M", map), "<M><Raw Type=\"QByteArray\" Value=\"AAAAAQAAAAwAAAAAA2EAYg==\"/></M>");
}

TEST(VariantMapXmlTest, ValuesReadBackWithTheirTypes)
{
    const QVariantMap map {
        { "Text", QString("a <b> & \"c\" 'd' \u00e9\u4e2d") },
        { "Int", -17 },
        { "UInt", 4000000000u },
        { "Long", qlonglong(-9007199254740993LL) },
        { "Double", 0.1 },
        { "Tiny", 1e-300 },
        { "Flag", true },
        { "Bytes", QByteArray("\x00\xff\x01<&", 5) },
        { "Point", QPointF(1.5, -2.25) },
        { "Size", QSize(640, 480) },
        { "When", QDateTime(QDate(2021, 3, 4), QTime(5, 6, 7, 890), Qt::UTC) },
        { "Nothing", QVariant() },
    };
    bool ok = false;
    const QVariantMap back = readMap(writeMap("M", map), "M", &ok);
    EXPECT_TRUE(ok);
    ASSERT_EQ(back.keys(), map.keys());
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        const QVariant &got = back.value(it.key());
        EXPECT_EQ(got.userType(), it.value().userType()) << it.key().toStdString();
        EXPECT_EQ(got, it.value()) << it.key().toStdString();
    }
}

TEST(VariantMapXmlTest, NumberTypeWithTextValueReadsAsInvalid)
{
    const QString xml = "<M><Width Type=\"int\" Value=\"wide\"/></M>";
    const QVariantMap map = readMap(xml, "M");
    ASSERT_TRUE(map.contains("Width"));
    EXPECT_FALSE(map.value("Width").isValid());
}

TEST(VariantMapXmlTest, ChildrenWithoutBothAttributesAreSkippedButVisited)
{
    const QString xml = "<M><Group Type=\"int\"><Inner Type=\"int\" Value=\"3\"/></Group>"
                        "<Plain/><Last Type=\"QString\" Value=\"x\"/></M><After Type=\"int\" "
                        "Value=\"9\"/>";
    QXmlStreamReader reader("<R>" + xml + "</R>");
    while (!(reader.isStartElement() && reader.name() == QLatin1String("M")))
        reader.readNext();
    QVariantMap map;
    readVariantMapXml("M", map, reader);
    EXPECT_EQ(map, (QVariantMap { { "Inner", 3 }, { "Last", QString("x") } }));
    EXPECT_TRUE(reader.isEndElement());
    EXPECT_EQ(reader.name(), QLatin1String("M"));
}

TEST(VariantMapXmlTest, ReaderOnTheEndOfTheElementGivesAnEmptyMapAtOnce)
{
    QXmlStreamReader reader("<R><M><A Type=\"int\" Value=\"1\"/></M><B Type=\"int\" "
                            "Value=\"2\"/></R>");
    while (!(reader.isEndElement() && reader.name() == QLatin1String("M")))
        reader.readNext();
    QVariantMap map { { "Old", 1 } };
    readVariantMapXml("M", map, reader);
    EXPECT_TRUE(map.isEmpty());
    EXPECT_TRUE(reader.isEndElement());
}

TEST(VariantMapXmlTest, ReadingStopsAtAnXmlErrorKeepingWhatWasRead)
{
    QXmlStreamReader reader("<M><A Type=\"int\" Value=\"1\"/><B Type=\"int\" Value=\"2\"");
    reader.readNext();
    reader.readNext();
    QVariantMap map;
    readVariantMapXml("M", map, reader);
    EXPECT_TRUE(reader.hasError());
    EXPECT_EQ(map.value("A"), QVariant(1));
    EXPECT_FALSE(map.contains("B"));
}

TEST(VariantMapXmlTest, KeysThatAreNoXmlNamesStillGiveAReadableDocument)
{
    const QStringList badKeys { "", "1st", "Baud Rate", "a:b", "x<y>&\"'", "-lead", ".dot",
        "tab\there", "\x01\x1f", "line\nbreak", "semi;c", "a/b", "\u00d7times", "xml:lang", "100%",
        "%0041", QString(QChar(0xFFFF)), QString(1, QChar(0)) };
    QVariantMap map;
    for (int i = 0; i < badKeys.size(); ++i)
        map.insert(badKeys.at(i), i);
    map.insert("Valid", QString("kept"));

    const QString xml = writeMap("Keys", map);
    bool ok = false;
    const QVariantMap back = readMap("<Doc>" + xml + "<Next/></Doc>", "Keys", &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(back, map);
    // A valid key keeps its own element, so existing files stay as they are.
    EXPECT_TRUE(xml.contains("<Valid Type=\"QString\" Value=\"kept\"/>"));
}

TEST(VariantMapXmlTest, ValidNamesAreWrittenAsTheyStand)
{
    const QStringList names { "Name", "_x", "a-b.c", "A1", "\u00e9t\u00e9", "\u4e2d\u6587",
        "a\u00b7b", "x\u0300" };
    for (const QString &name : names) {
        EXPECT_TRUE(isValidXmlName(name)) << name.toStdString();
        const QString xml = writeMap("M", { { name, 1 } });
        EXPECT_TRUE(xml.startsWith("<M><" + name + " ")) << name.toStdString();
    }
}

// Whatever the character (lone surrogates included), a key holding it at the
// start or inside comes back from a document that the XML reader accepts.
TEST(VariantMapXmlTest, EveryCharacterOfTheBasicPlaneSurvivesInAKey)
{
    constexpr int batch = 4096;
    for (int first = 0; first < 0x10000; first += batch) {
        QVariantMap map;
        for (int code = first; code < first + batch; ++code) {
            const QChar c(static_cast<ushort>(code));
            map.insert(QString(c) + "a", code);
            map.insert(QString("a") + c, code);
        }
        bool ok = false;
        const QVariantMap back = readMap(writeMap("M", map), "M", &ok);
        ASSERT_TRUE(ok) << "characters from " << first;
        ASSERT_EQ(back.size(), map.size()) << "characters from " << first;
        EXPECT_TRUE(back == map) << "characters from " << first;
    }
}

TEST(VariantMapXmlTest, VariantTextRoundTrip)
{
    const QVariantList list { 1, QString("two"), QByteArray("3\0", 2), 4.5 };
    EXPECT_EQ(variantListFromText(variantListToText(list)), list);
    EXPECT_EQ(variantFromText(variantToText(QString("x"))), QVariant(QString("x")));
    // An empty list is the count 0.
    EXPECT_EQ(variantListToText({}), "AAAAAA==");
}

TEST(VariantMapXmlTest, DamagedVariantTextGivesNothing)
{
    EXPECT_FALSE(variantFromText("").isValid());
    EXPECT_TRUE(variantListFromText("").isEmpty());
    // The count claims two elements, the data hold one.
    const QString one = variantListToText({ 7 });
    QByteArray bytes = QByteArray::fromBase64(one.toLatin1());
    bytes[3] = 2;
    EXPECT_TRUE(variantListFromText(QString::fromLatin1(bytes.toBase64())).isEmpty());
    // A huge count without data ends at once.
    EXPECT_TRUE(
        variantListFromText(QString::fromLatin1(QByteArray("\x7f\xff\xff\xff", 4).toBase64()))
            .isEmpty());
}

// A settings file from outside may name any type; only plain values and lists of them are
// read, so no type's own reader (images, cursors) ever runs on its bytes.
TEST(VariantMapXmlTest, ValueOfAnotherTypeReadsAsInvalid)
{
    const QVariant curve = QVariant::fromValue(QEasingCurve(QEasingCurve::InOutQuad));
    EXPECT_FALSE(variantFromText(variantToText(curve)).isValid());
    EXPECT_TRUE(variantListFromText(variantListToText({ 1, curve })).isEmpty());
    bool ok = false;
    const QVariantMap map = readMap(writeMap("M", { { "Curve", curve }, { "N", 4 } }), "M", &ok);
    EXPECT_FALSE(map.value("Curve").isValid());
    EXPECT_EQ(map.value("N"), QVariant(4));
}
