#include "util/KmlGroundOverlay.h"

#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include "TestFileBytes.h"

#include <gtest/gtest.h>

using namespace Tvl::Util;
using namespace Tvl::Util::Testing;

namespace {

// The text of every element of that name, read back by an XML parser.
QStringList elementTexts(const QByteArray &xml, const QString &name)
{
    QStringList texts;
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == name)
            texts << reader.readElementText();
    }
    if (reader.hasError())
        ADD_FAILURE() << reader.errorString().toStdString();
    return texts;
}

} // namespace

TEST(KmlGroundOverlayTest, WritesOneElementPerLine)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString kml = dir.filePath(QStringLiteral("grid.kml"));
    ASSERT_TRUE(writeKmlGroundOverlay(
        kml, QStringLiteral("C:/out/grid.png"), 52.5, 4.25, 52.0, -3.125, 0.0));
    EXPECT_EQ(readBytes(kml),
        QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                   "<kml xmlns=\"http://www.opengis.net/kml/2.2\" "
                   "xmlns:gx=\"http://www.google.com/kml/ext/2.2\">\n"
                   "<Document>\n"
                   "<ExtendedData><Data name=\"Application\"><displayName>Exporter</displayName>"
                   "<value>Application from Tarvelin</value></Data></ExtendedData>\n"
                   "<GroundOverlay>\n"
                   "<name>grid.kml</name>\n"
                   "<Icon>\n"
                   "<href>grid.png</href>\n"
                   "</Icon>\n"
                   "<LatLonBox>\n"
                   "<north>52.500000000000</north>\n"
                   "<south>52.000000000000</south>\n"
                   "<east>4.250000000000</east>\n"
                   "<west>-3.125000000000</west>\n"
                   "<rotation>0.000000000000</rotation>\n"
                   "</LatLonBox>\n"
                   "</GroundOverlay>\n"
                   "</Document>\n"
                   "</kml>\n"));
}

TEST(KmlGroundOverlayTest, ReservedCharactersInNamesAreEscaped)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString kml = dir.filePath(QStringLiteral("a&b<c>.kml"));
    ASSERT_TRUE(writeKmlGroundOverlay(
        kml, dir.filePath(QStringLiteral("x&y<z.png")), 1.0, 2.0, 0.0, 1.0, 10.0));
    const QByteArray text = readBytes(kml);
    EXPECT_EQ(elementTexts(text, QStringLiteral("name")), QStringList { "a&b<c>.kml" });
    EXPECT_EQ(elementTexts(text, QStringLiteral("href")), QStringList { "x&y<z.png" });
    EXPECT_EQ(elementTexts(text, QStringLiteral("rotation")), QStringList { "10.000000000000" });
}

TEST(KmlGroundOverlayTest, UnwritablePathFails)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    EXPECT_FALSE(writeKmlGroundOverlay(dir.filePath(QStringLiteral("no/such/a.kml")),
        QStringLiteral("a.png"), 1.0, 1.0, 0.0, 0.0, 0.0));
}
