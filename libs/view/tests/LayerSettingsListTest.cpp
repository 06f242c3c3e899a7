/*
 * Checks single layer entries and the ordered list that holds them, along with the list's three
 * stored forms: a settings group, a flat variant map and XML. Most tests start from the same three
 * entries, change or store them, and compare by position, id or whole-list equality. Entries are
 * numbered from 1 in the stored keys but from 0 in the list. A read that fails leaves the list
 * empty, and does not keep the earlier entries.
 */
#include "view/LayerSettingsList.h"

#include <QBuffer>
#include <QSettings>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <gtest/gtest.h>

using Tvl::View::LayerSettings;
using Tvl::View::LayerSettingsList;

namespace {

// An id of 0 stands for not yet numbered: append() and insert() then replace it with the next free
// id.
LayerSettings entry(int id, int type, bool visible = true, bool readOnly = false,
    const QVariantMap &properties = {})
{
    LayerSettings s;
    s.ID = id;
    s.Type = type;
    s.Visible = visible;
    s.ReadOnly = readOnly;
    s.properties = properties;
    return s;
}

// The ids and the types are all different, and the middle entry alone is hidden. Many counts and
// indexes below rest on this, so a change here reaches most of the tests.
LayerSettingsList threeEntries()
{
    LayerSettingsList list;
    list.append(entry(4, 2, true, false, { { "Opacity", 0.5 }, { "Name", "Grid" } }));
    list.append(entry(9, 7, false, true, { { "Count", 12 } }));
    list.append(entry(11, 3, true, true));
    return list;
}

} // namespace

TEST(LayerSettingsTest, VariantMapPutsTheFourKeysOverProperties)
{
    // The property named ID collides with the entry's own key. The entry's value 5 wins over 99,
    // so the map has the four keys plus Colour, five in all.
    LayerSettings s = entry(5, 3, false, true, { { "ID", 99 }, { "Colour", "red" } });
    const QVariantMap map = s.toVariantMap();
    EXPECT_EQ(map.size(), 5);
    EXPECT_EQ(map.value("ID").toInt(), 5);
    EXPECT_EQ(map.value("Type").toInt(), 3);
    EXPECT_FALSE(map.value("Visible").toBool());
    EXPECT_TRUE(map.value("ReadOnly").toBool());

    LayerSettings back;
    // The four keys go back to their fields and are left out of the properties, so the 99 is lost
    // in the round trip.
    back.fromVariantMap(map);
    EXPECT_EQ(back.ID, 5);
    EXPECT_EQ(back.properties, (QVariantMap { { "Colour", "red" } }));
}

TEST(LayerSettingsTest, MissingKeysGiveHiddenZeroEntry)
{
    LayerSettings s;
    EXPECT_TRUE(s.Visible);
    // An absent key reads as zero or false, so Visible turns false even though a new entry starts
    // out visible.
    s.fromVariantMap({ { "Opacity", 0.3 } });
    EXPECT_EQ(s.ID, 0);
    EXPECT_EQ(s.Type, 0);
    EXPECT_FALSE(s.Visible);
    EXPECT_FALSE(s.ReadOnly);
    EXPECT_EQ(s.properties.size(), 1);
}

TEST(LayerSettingsTest, SetPropertiesReplacesAllAndCloneCopies)
{
    LayerSettings s = entry(1, 2, true, false, { { "A", 1 }, { "B", 2 } });
    s.setProperties({ { "C", 3 } });
    EXPECT_EQ(s.properties, (QVariantMap { { "C", 3 } }));
    const auto copy = s.clone();
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->sameAs(s));
}

TEST(LayerSettingsListTest, AppendAndInsertAssignTheNextId)
{
    LayerSettingsList list;
    EXPECT_EQ(list.maxId(), 0);
    list.append(entry(0, 1));
    EXPECT_EQ(list.at(0).ID, 1);

    LayerSettingsList ids;
    ids.append(entry(4, 1));
    ids.append(entry(9, 1));
    // The new id is the largest plus one, 9 + 1 = 10, and does not depend on the position. The
    // entry with id 9 moves up to index 2.
    EXPECT_TRUE(ids.insert(entry(0, 2), 1));
    ASSERT_EQ(ids.count(), 3);
    EXPECT_EQ(ids.at(1).ID, 10);
    EXPECT_EQ(ids.at(2).ID, 9);

    // A negative id is kept as given, but the maximum never falls below 0, so the next id is 1 and
    // not -4.
    LayerSettingsList negative;
    negative.append(entry(-5, 1));
    EXPECT_EQ(negative.maxId(), 0);
    negative.append(entry(0, 1));
    EXPECT_EQ(negative.at(1).ID, 1);
}

TEST(LayerSettingsListTest, InsertOutsideTheListChangesNothing)
{
    // Index 2 equals the count and is refused too, so insert() cannot add at the end, nor to an
    // empty list. That takes append().
    for (int index : { -1, 2, 3 }) {
        LayerSettingsList list;
        list.append(entry(1, 1));
        list.append(entry(2, 1));
        const LayerSettingsList before = list;
        EXPECT_FALSE(list.insert(entry(0, 5), index)) << index;
        EXPECT_EQ(list, before) << index;
    }
    LayerSettingsList empty;
    EXPECT_FALSE(empty.insert(entry(0, 5), 0));
    EXPECT_TRUE(empty.isEmpty());
}

TEST(LayerSettingsListTest, RemoveAndIndexOfUseTheElementsAddress)
{
    LayerSettingsList list = threeEntries();
    // A copy has equal contents but another address, so it is not found. Callers must pass a
    // pointer to the element inside the list; null is answered with false.
    const LayerSettings copy = list.at(1);
    EXPECT_EQ(list.indexOf(&copy), -1);
    EXPECT_FALSE(list.remove(&copy));
    EXPECT_FALSE(list.remove(nullptr));
    EXPECT_EQ(list.count(), 3);

    EXPECT_EQ(list.indexOf(&list.at(1)), 1);
    // Later entries move down to fill the gap, so id 11 is now at index 1 and indexes taken before
    // the removal no longer fit.
    EXPECT_TRUE(list.remove(&list.at(1)));
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list.at(1).ID, 11);
}

TEST(LayerSettingsListTest, FindComparesIdOnlyWhenTheTypeRepeats)
{
    LayerSettingsList list;
    list.append(entry(2, 3));
    list.append(entry(5, 1));
    // Type 3 occurs once, so its entry is returned although its id is 2 and not 7.
    EXPECT_EQ(list.find(7, 3), 0);
    EXPECT_EQ(list.find(7, 4), -1);

    // With two entries of type 3 the id decides: 7 is found at index 2, and 8 matches neither.
    list.append(entry(7, 3));
    EXPECT_EQ(list.find(7, 3), 2);
    EXPECT_EQ(list.find(8, 3), -1);
    EXPECT_EQ(list.indexOfType(3), 0);
    EXPECT_EQ(list.indexOfType(9), -1);
}

TEST(LayerSettingsListTest, TypeQueriesAndVisibility)
{
    LayerSettingsList list = threeEntries();
    EXPECT_EQ(list.visibleCount(), 2);
    EXPECT_TRUE(list.containsType(7));
    EXPECT_FALSE(list.isTypeVisible(7));
    EXPECT_TRUE(list.isTypeVisible(2));
    EXPECT_FALSE(list.containsType(1));

    // The result tells whether anything changed: it is false when the layer is already visible,
    // and also when the type is absent.
    EXPECT_TRUE(list.setTypeVisible(7, true));
    EXPECT_FALSE(list.setTypeVisible(7, true));
    EXPECT_FALSE(list.setTypeVisible(1, false));
    EXPECT_EQ(list.visibleCount(), 3);
}

TEST(LayerSettingsListTest, RetainSwapAndReverse)
{
    LayerSettingsList list = threeEntries();
    list.swap(0, 2);
    EXPECT_EQ(list.at(0).ID, 11);
    EXPECT_EQ(list.at(2).ID, 4);
    const LayerSettingsList swapped = list;
    // An index outside the list, here 3 or -1, makes swap() do nothing.
    list.swap(0, 3);
    list.swap(-1, 1);
    EXPECT_EQ(list, swapped);

    list.reverse();
    EXPECT_EQ(list.at(0).ID, 4);
    EXPECT_EQ(list.at(2).ID, 11);

    // Returns true when entries were removed. The order of the types given does not matter, the
    // list's order is kept, and an empty set removes everything.
    EXPECT_FALSE(list.retainTypes({ 2, 3, 7 }));
    EXPECT_TRUE(list.retainTypes({ 3, 2 }));
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list.at(0).ID, 4);
    EXPECT_EQ(list.at(1).ID, 11);
    EXPECT_TRUE(list.retainTypes({}));
    EXPECT_TRUE(list.isEmpty());
}

TEST(LayerSettingsListTest, EqualityComparesEveryField)
{
    const LayerSettingsList base = threeEntries();
    EXPECT_EQ(base, threeEntries());

    LayerSettingsList changed = threeEntries();
    changed[0].properties.insert("Opacity", 0.6);
    EXPECT_NE(base, changed);
    // Starting again from fresh entries leaves one difference at a time.
    changed = threeEntries();
    changed[2].ReadOnly = false;
    EXPECT_NE(base, changed);
    changed = threeEntries();
    changed.append(entry(12, 1));
    EXPECT_NE(base, changed);
}

TEST(LayerSettingsListTest, SettingsGroupRoundTrip)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("layers.ini");
    {
        // The inner scope destroys this object, which writes its changes to the file before the
        // file is opened again.
        QSettings settings(path, QSettings::IniFormat);
        settings.setValue("Views/Stale/Key", 1);
        threeEntries().writeSettings(settings, "Views");
    }
    QSettings settings(path, QSettings::IniFormat);
    EXPECT_FALSE(settings.contains("Views/Stale/Key"));
    EXPECT_EQ(settings.value("Views/LayerCount").toInt(), 3);
    // Values are stored as text in byte arrays, so false becomes the word "false".
    EXPECT_EQ(settings.value("Views/Layer2/ID").type(), QVariant::ByteArray);
    EXPECT_EQ(settings.value("Views/Layer2/Visible").toByteArray(), QByteArray("false"));

    LayerSettingsList back;
    EXPECT_TRUE(back.readSettings(settings, "Views"));
    const LayerSettingsList original = threeEntries();
    ASSERT_EQ(back.count(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(back.at(i).ID, original.at(i).ID);
        EXPECT_EQ(back.at(i).Type, original.at(i).Type);
        EXPECT_EQ(back.at(i).Visible, original.at(i).Visible);
        EXPECT_EQ(back.at(i).ReadOnly, original.at(i).ReadOnly);
    }
    // Properties do not get their types back: the number 0.5 returns as the text "0.5". They are
    // therefore checked apart from the four fields.
    EXPECT_EQ(back.at(0).properties.value("Opacity").toByteArray(), QByteArray("0.5"));
    EXPECT_EQ(back.at(0).properties.value("Name").toByteArray(), QByteArray("Grid"));

    EXPECT_FALSE(back.readSettings(settings, "Missing"));
    EXPECT_TRUE(back.isEmpty());
}

TEST(LayerSettingsListTest, FlatMapFormAndGaps)
{
    QVariantMap map;
    // Here a key joins the entry's number and the name with a hyphen. Values keep their types, so
    // the whole list compares equal after reading.
    threeEntries().toVariantMap(map);
    EXPECT_EQ(map.value("LayerCount").toInt(), 3);
    EXPECT_EQ(map.value("Layer1-Type").toInt(), 2);
    EXPECT_EQ(map.value("Layer2-Visible").toBool(), false);
    EXPECT_EQ(map.value("Layer1-Opacity").toDouble(), 0.5);
    LayerSettingsList back;
    EXPECT_TRUE(back.fromVariantMap(map));
    EXPECT_EQ(back, threeEntries());

    // LayerCount decides how many entries are made. Layer2 has no keys and still becomes a hidden
    // entry of zeros, while Layer3, Layer0 and LayerX fall outside 1 to 2 and are ignored.
    const QVariantMap gaps { { "LayerCount", 2 }, { "Layer1-Type", 4 }, { "Layer1-Visible", true },
        { "Layer3-Type", 6 }, { "Layer0-Type", 8 }, { "LayerX-Type", 8 } };
    EXPECT_TRUE(back.fromVariantMap(gaps));
    ASSERT_EQ(back.count(), 2);
    EXPECT_EQ(back.at(0).Type, 4);
    EXPECT_EQ(back.at(1).ID, 0);
    EXPECT_EQ(back.at(1).Type, 0);
    EXPECT_FALSE(back.at(1).Visible);
    EXPECT_FALSE(back.at(1).ReadOnly);

    // A missing, zero or negative count fails, even when keys for Layer1 are present.
    for (const QVariantMap &bad : { QVariantMap {}, QVariantMap { { "LayerCount", 0 } },
             QVariantMap { { "LayerCount", -3 }, { "Layer1-Type", 1 } } }) {
        LayerSettingsList list = threeEntries();
        EXPECT_FALSE(list.fromVariantMap(bad));
        EXPECT_TRUE(list.isEmpty());
    }
}

TEST(LayerSettingsListTest, XmlRoundTripAndWrongElement)
{
    QByteArray xml;
    {
        QXmlStreamWriter writer(&xml);
        writer.writeStartDocument();
        threeEntries().writeXml(writer, "Layers");
        writer.writeEndDocument();
    }
    EXPECT_TRUE(xml.contains("<Layers>"));
    EXPECT_TRUE(xml.contains("<ID Type=\"int\" Value=\"9\"/>"));
    // The closing bracket in the pattern keeps the outer <Layers> element out of the count.
    EXPECT_EQ(xml.count("<Layer>"), 3);

    QXmlStreamReader reader(xml);
    // Moves the reader onto the root element, where readXml() compares the name.
    reader.readNextStartElement();
    LayerSettingsList back;
    EXPECT_TRUE(back.readXml(reader, "Layers"));
    EXPECT_EQ(back, threeEntries());

    QXmlStreamReader wrong(xml);
    wrong.readNextStartElement();
    LayerSettingsList list = threeEntries();
    // The element name is case-sensitive, so "layers" does not match "Layers".
    EXPECT_FALSE(list.readXml(wrong, "layers"));
    EXPECT_TRUE(list.isEmpty());
}
