/*
 * Checks the record that keeps a map of online settings for each device id, together with a
 * version number. Changing the settings moves the version away from 0, and the version takes part
 * in equality. The XML tests write the record, read it back and look at where the reader stands
 * afterwards, because the element is normally read from within a larger document. Reading replaces
 * the former content, even when it returns false.
 */
#include "surveyconfig/OnlineSettings.h"

#include <gtest/gtest.h>

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

using namespace Tvl::SurveyConfig::Devices;

namespace {

QString writeSettings(const OnlineSettings &settings)
{
    QString xml;
    QXmlStreamWriter writer(&xml);
    settings.writeXml(writer);
    return xml;
}

// Reads the first matching element and then runs on to the end of the text. The optional flag thus
// also reports trouble in what follows the element, as when readXml stops in the wrong place or
// the document is malformed.
bool readSettings(const QString &xml, OnlineSettings &settings, bool *documentOk = nullptr)
{
    QXmlStreamReader reader(xml);
    bool result = false;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == QLatin1String("OnlineDeviceSettings")) {
            result = settings.readXml(reader);
            // Stops at the first element, so that a later one cannot overwrite the result.
            break;
        }
    }
    while (!reader.atEnd())
        reader.readNext();
    if (documentOk)
        *documentOk = !reader.hasError();
    return result;
}

} // namespace

TEST(OnlineSettingsTest, NewRecordAndChanges)
{
    OnlineSettings settings;
    EXPECT_EQ(settings.getVersion(), 0);
    EXPECT_TRUE(settings.getAll().empty());
    EXPECT_EQ(settings, OnlineSettings());

    OnlineSettings marked;
    marked.markChanged();
    EXPECT_EQ(marked.getVersion(), 1);
    // The version alone makes the two records unequal, as neither holds any device.
    EXPECT_NE(marked, OnlineSettings());

    settings.setDeviceSettings(3, { { "Gain", 2 } });
    EXPECT_EQ(settings.getVersion(), 1);
    settings.setDeviceSettings(3, { { "Gain", 4 } });
    EXPECT_EQ(settings.getDeviceSettings(3), (QVariantMap { { "Gain", 4 } }));
    ASSERT_NE(settings.findDeviceSettings(3), nullptr);
    (*settings.findDeviceSettings(3))["Mode"] = QString("auto");
    EXPECT_EQ(settings.getDeviceSettings(3).value("Mode"), QVariant(QString("auto")));

    EXPECT_TRUE(settings.getDeviceSettings(8).isEmpty());
    // Asking for an unknown device must not create an entry for it: the size below is still 1
    // after both lookups.
    EXPECT_EQ(settings.findDeviceSettings(8), nullptr);
    EXPECT_EQ(settings.getAll().size(), 1u);

    OnlineSettings all;
    all.setAll({ { 1, { { "A", 1 } } }, { 2, { { "B", 2 } } } });
    // Setting two devices in one call moves the version just once.
    EXPECT_EQ(all.getVersion(), 1);
    EXPECT_EQ(all.getAll().size(), 2u);
    all.reset();
    EXPECT_EQ(all, OnlineSettings());
}

TEST(OnlineSettingsTest, Xml)
{
    OnlineSettings settings;
    settings.setDeviceSettings(12, { { "Zoom", 1.5 } });
    settings.setDeviceSettings(4, { { "Last", QString("GO") }, { "Count", 3 } });
    // Devices come out by ascending id and keys in alphabetical order, whatever the order of the
    // calls. The version is 1 after two calls, so it is not a count of changes.
    EXPECT_EQ(writeSettings(settings),
        "<OnlineDeviceSettings Version=\"1\">"
        "<DevOnlineSetting ID=\"4\"><Keys><Count Type=\"int\" Value=\"3\"/>"
        "<Last Type=\"QString\" Value=\"GO\"/></Keys></DevOnlineSetting>"
        "<DevOnlineSetting ID=\"12\"><Keys><Zoom Type=\"double\" Value=\"1.5\"/></Keys>"
        "</DevOnlineSetting></OnlineDeviceSettings>");

    OnlineSettings back;
    bool ok = false;
    EXPECT_TRUE(readSettings("<Doc>" + writeSettings(settings) + "</Doc>", back, &ok));
    EXPECT_TRUE(ok);
    EXPECT_EQ(back, settings);
}

TEST(OnlineSettingsTest, KeysThatAreNoXmlNamesReadBack)
{
    OnlineSettings settings;
    // A space, a leading digit and a colon cannot simply go into an element name, yet these keys
    // must survive the round trip unchanged.
    settings.setDeviceSettings(
        1, { { "Last command", QString("$X") }, { "2nd", 2 }, { "a:b", 3 } });
    OnlineSettings back;
    bool ok = false;
    // The element that follows shows that reading stops at the end of the settings and leaves the
    // rest of the document well formed.
    EXPECT_TRUE(readSettings("<Doc>" + writeSettings(settings) + "<More/></Doc>", back, &ok));
    EXPECT_TRUE(ok);
    EXPECT_EQ(back, settings);
}

TEST(OnlineSettingsTest, DeviceIdZeroAndEmptyMapsAreDropped)
{
    OnlineSettings settings;
    // Device 0 has a key and device 5 has an empty map, and neither is stored. The result is still
    // true, since the element did hold devices.
    EXPECT_TRUE(readSettings("<OnlineDeviceSettings Version=\"1\">"
                             "<DevOnlineSetting ID=\"0\"><Keys><A Type=\"int\" Value=\"1\"/>"
                             "</Keys></DevOnlineSetting>"
                             "<DevOnlineSetting ID=\"5\"><Keys/></DevOnlineSetting>"
                             "</OnlineDeviceSettings>",
        settings));
    EXPECT_TRUE(settings.getAll().empty());
    EXPECT_EQ(settings.getVersion(), 1);
}

TEST(OnlineSettingsTest, DeviceWithoutKeysDoesNotTakeTheNextOnesMap)
{
    OnlineSettings settings;
    // Device 5 has no Keys element. A reader that searched ahead for one would give it the map of
    // device 6.
    EXPECT_TRUE(readSettings("<OnlineDeviceSettings Version=\"1\">"
                             "<DevOnlineSetting ID=\"5\"/>"
                             "<DevOnlineSetting ID=\"6\"><Keys><A Type=\"int\" Value=\"1\"/>"
                             "</Keys></DevOnlineSetting>"
                             "</OnlineDeviceSettings>",
        settings));
    EXPECT_EQ(settings.findDeviceSettings(5), nullptr);
    EXPECT_EQ(settings.getDeviceSettings(6), (QVariantMap { { "A", 1 } }));
}

TEST(OnlineSettingsTest, ElementWithoutDevicesReadsAsFalseWithItsVersion)
{
    OnlineSettings settings;
    settings.setDeviceSettings(1, { { "A", 1 } });
    // An element without devices gives false, but its version is taken over and the settings made
    // before are gone.
    EXPECT_FALSE(readSettings("<OnlineDeviceSettings Version=\"7\"/>", settings));
    EXPECT_EQ(settings.getVersion(), 7);
    EXPECT_TRUE(settings.getAll().empty());

    // An unreadable version gives 0, and an element of another name does not count as a device.
    EXPECT_FALSE(readSettings("<OnlineDeviceSettings Version=\"x\"><Other/>"
                              "</OnlineDeviceSettings>",
        settings));
    EXPECT_EQ(settings.getVersion(), 0);
}

TEST(OnlineSettingsTest, OtherElementIsRefused)
{
    OnlineSettings settings;
    settings.setDeviceSettings(1, { { "A", 1 } });
    QXmlStreamReader reader("<DevOnlineSetting ID=\"1\"/>");
    reader.readNext();
    reader.readNext();
    EXPECT_FALSE(settings.readXml(reader));
    // Unlike a refused read that leaves its record alone, this one clears the settings made above.
    EXPECT_EQ(settings, OnlineSettings());
}
