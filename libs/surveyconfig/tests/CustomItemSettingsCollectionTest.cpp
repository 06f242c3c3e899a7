#include "XmlTestUtil.h"

#include "surveyconfig/settings/CustomItemSettingsCollection.h"

#include <gtest/gtest.h>

using namespace Tvl::SurveyConfig;

namespace {

CustomItemSettings item(int32_t type, const char *name, const char *detail = "in1")
{
    CustomItemSettings s;
    s.type = type;
    s.name = QLatin1String(name);
    s.details.insert(QStringLiteral("Input"), QLatin1String(detail));
    return s;
}

CustomItemOutput output(int32_t id, const char *name, int32_t type = 200)
{
    CustomItemOutput o;
    o.id = id;
    o.type = type;
    o.name = QLatin1String(name);
    o.unit = 100;
    return o;
}

std::vector<int32_t> idsOf(const CustomItemSettingsCollection &c)
{
    std::vector<int32_t> ids;
    for (const auto &entry : c.getItemMap())
        ids.push_back(entry.first);
    return ids;
}

CustomItemSettingsCollection collectionWithIds(std::initializer_list<int32_t> ids)
{
    CustomItemSettingsCollection c;
    for (int32_t id : ids)
        c.setItem(CustomItemSettings::TypeGenericItem, id, QStringLiteral("item %1").arg(id),
            { { QStringLiteral("Formula"), QStringLiteral("a+b") } }, {});
    return c;
}

} // namespace

TEST(CustomItemSettingsCollectionTest, EmptyCollectionElement)
{
    const CustomItemSettingsCollection empty;
    const QString text = writeToText(empty);
    EXPECT_TRUE(text.contains(QLatin1String("<CustomItemSettingsCollection Version=\"1\"/>")))
        << qPrintable(text);
    CustomItemSettingsCollection back = collectionWithIds({ 1 });
    EXPECT_FALSE(readFromText(back, text));
    EXPECT_EQ(back.count(), 0);
}

TEST(CustomItemSettingsCollectionTest, XmlReadsBackEqual)
{
    CustomItemSettingsCollection c;
    CustomItemSettings comparison = item(CustomItemSettings::TypePositionComparison, "Pos <cmp>");
    comparison.details.insert(QStringLiteral("FilterPeriod"), 2.5);
    comparison.details.insert(QStringLiteral("Enabled"), true);
    comparison.outputs = { output(1, "dX"), output(2, "dY") };
    comparison.outputs[1].enabled = false;
    CustomItemSettings mapping = item(CustomItemSettings::TypeKeyMapping, "Keys");
    mapping.translateTable.insert(QStringLiteral("A"), QStringLiteral("Alpha"));
    mapping.translateTable.insert(QStringLiteral("B"), 2);
    mapping.outputs = { output(1, "Text", 201) };
    c.addItem(comparison);
    c.addItem(mapping);

    const QString text = writeToText(c);
    EXPECT_TRUE(text.contains(QLatin1String(
        "<OutputItem ID=\"2\" Type=\"200\" Name=\"dY\" Unit=\"100\" Enabled=\"0\"/>")))
        << qPrintable(text);
    CustomItemSettingsCollection back;
    ASSERT_TRUE(readFromText(back, text));
    EXPECT_EQ(idsOf(back), (std::vector<int32_t> { 1, 2 }));
    EXPECT_TRUE(back == c) << qPrintable(writeToText(back));
}

TEST(CustomItemSettingsCollectionTest, ReadingRejectsWrongRootOrVersion)
{
    for (const char *xml :
        { "<CustomItemSettingsCollection Version=\"2\"><CustomItemSettings ID=\"1\" "
          "Type=\"2\"><Details><A Type=\"int\" Value=\"1\"/></Details>"
          "</CustomItemSettings></CustomItemSettingsCollection>",
            "<CustomItemSettingsCollection><CustomItemSettings/>"
            "</CustomItemSettingsCollection>",
            "<customitemsettingscollection Version=\"1\"/>" }) {
        CustomItemSettingsCollection c = collectionWithIds({ 3 });
        EXPECT_FALSE(readFromText(c, QLatin1String(xml))) << xml;
        EXPECT_EQ(c.count(), 0);
    }
}

TEST(CustomItemSettingsCollectionTest, ItemsWithoutIdTypeOrDetailsAreNotStored)
{
    // The outputs of an item that is not stored go with it.
    const QString xml = QStringLiteral(
        "<CustomItemSettingsCollection Version=\"1\">"
        "<CustomItemSettings ID=\"4\" Type=\"2\" Name=\"kept\"><Details><A Type=\"int\" "
        "Value=\"1\"/>"
        "</Details><TranslateTable/><OutputItems><OutputItem ID=\"1\" Name=\"o\"/></OutputItems>"
        "</CustomItemSettings>"
        "<CustomItemSettings ID=\"0\" Type=\"2\"><Details><A Type=\"int\" Value=\"1\"/></Details>"
        "<OutputItems><OutputItem ID=\"7\"/></OutputItems></CustomItemSettings>"
        "<CustomItemSettings ID=\"5\" Type=\"0\"><Details><A Type=\"int\" Value=\"1\"/></Details>"
        "</CustomItemSettings>"
        "<CustomItemSettings ID=\"6\" Type=\"2\"><Details/>"
        "<OutputItems><OutputItem ID=\"8\"/></OutputItems></CustomItemSettings>"
        "</CustomItemSettingsCollection>");
    CustomItemSettingsCollection c;
    EXPECT_TRUE(readFromText(c, xml));
    EXPECT_EQ(idsOf(c), (std::vector<int32_t> { 4 }));
    const CustomItemSettings *kept = c.findItemSettings(4);
    ASSERT_NE(kept, nullptr);
    ASSERT_EQ(kept->outputs.size(), 1u);
    EXPECT_EQ(kept->outputs[0].name, "o");
    EXPECT_FALSE(kept->outputs[0].enabled) << "an absent Enabled reads as false";
    EXPECT_EQ(kept->details.value(QStringLiteral("A")).toInt(), 1);
}

TEST(CustomItemSettingsCollectionTest, ReaderErrorKeepsStoredItems)
{
    const QString xml = QStringLiteral(
        "<CustomItemSettingsCollection Version=\"1\">"
        "<CustomItemSettings ID=\"4\" Type=\"2\"><Details><A Type=\"int\" Value=\"1\"/></Details>"
        "</CustomItemSettings><CustomItemSettings ID=\"5\" Ty");
    CustomItemSettingsCollection c;
    EXPECT_FALSE(readFromText(c, xml));
    EXPECT_EQ(idsOf(c), (std::vector<int32_t> { 4 }));
}

TEST(CustomItemSettingsCollectionTest, LookUps)
{
    CustomItemSettingsCollection c = collectionWithIds({ 2, 5, 9 });
    EXPECT_EQ(c.maxId(), 9);
    EXPECT_EQ(CustomItemSettingsCollection().maxId(), 0);
    EXPECT_EQ(c.getItemCopy(5).name, "item 5");
    EXPECT_EQ(c.getItemCopy(6).type, 0);
    EXPECT_TRUE(c.getItemCopy(6).name.isEmpty());
    EXPECT_EQ(c.findItemSettings(6), nullptr);
    c.addItem(item(1, "new"));
    EXPECT_EQ(idsOf(c), (std::vector<int32_t> { 2, 5, 9, 10 }));
}

TEST(CustomItemSettingsCollectionTest, SetItemReplacesWithoutOutputs)
{
    CustomItemSettingsCollection c;
    CustomItemSettings withOutputs = item(2, "old");
    withOutputs.outputs = { output(1, "o") };
    c.addItem(withOutputs);
    c.setItem(3, 1, QStringLiteral("new"), { { QStringLiteral("K"), 1 } },
        { { QStringLiteral("x"), QStringLiteral("y") } });
    const CustomItemSettings *s = c.findItemSettings(1);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->type, 3);
    EXPECT_EQ(s->name, "new");
    EXPECT_TRUE(s->outputs.empty());
    EXPECT_EQ(s->translateTable.value(QStringLiteral("x")).toString(), "y");
}

TEST(CustomItemSettingsCollectionTest, RemoveAt)
{
    const struct
    {
        int index;
        bool result;
        std::vector<int32_t> remaining;
    } cases[] = { { 0, true, { 5, 9 } }, { 2, true, { 2, 5 } }, { 3, false, { 2, 5, 9 } },
        { -1, false, { 2, 5, 9 } } };
    for (const auto &c : cases) {
        CustomItemSettingsCollection collection = collectionWithIds({ 2, 5, 9 });
        EXPECT_EQ(collection.removeAt(c.index), c.result) << c.index;
        EXPECT_EQ(idsOf(collection), c.remaining) << c.index;
    }
}

TEST(CustomItemSettingsCollectionTest, CollectionOfType)
{
    CustomItemSettingsCollection c;
    c.setItem(1, 3, QStringLiteral("a"), { { QStringLiteral("K"), 1 } }, {});
    c.setItem(2, 4, QStringLiteral("b"), { { QStringLiteral("K"), 1 } }, {});
    c.setItem(1, 8, QStringLiteral("c"), { { QStringLiteral("K"), 1 } }, {});
    EXPECT_EQ(idsOf(c.collectionOfType(1)), (std::vector<int32_t> { 3, 8 }));
    EXPECT_EQ(idsOf(c.collectionOfType(3)), (std::vector<int32_t> {}));
}

TEST(CustomItemSettingsCollectionTest, ApplyEditsKeepsRenamesRemovesAndAdds)
{
    CustomItemSettingsCollection stored = collectionWithIds({ 2, 5, 9 });
    CustomItemSettingsCollection page
        = stored.collectionOfType(CustomItemSettings::TypeGenericItem);
    page.removeAt(2); // record 9 deleted in the editor
    page.removeAt(0); // and record 2
    page.findItemSettings(5)->name = QStringLiteral("renamed");
    page.findItemSettings(5)->outputs = { output(1, "v") };
    page.addItem(item(CustomItemSettings::TypeGenericItem, "fresh"));

    stored.applyEdits({ page });
    EXPECT_EQ(idsOf(stored), (std::vector<int32_t> { 5, 6 }));
    EXPECT_EQ(stored.findItemSettings(5)->name, "renamed");
    EXPECT_EQ(stored.findItemSettings(5)->outputs.size(), 1u);
    EXPECT_EQ(stored.findItemSettings(6)->name, "fresh");
}

TEST(CustomItemSettingsCollectionTest, ApplyEditsReplacesAChangedType)
{
    CustomItemSettingsCollection stored = collectionWithIds({ 2, 5 });
    CustomItemSettingsCollection comparisons;
    comparisons.setItem(CustomItemSettings::TypePositionComparison, 5, QStringLiteral("now cmp"),
        { { QStringLiteral("K"), 1 } }, {});
    CustomItemSettingsCollection generic
        = stored.collectionOfType(CustomItemSettings::TypeGenericItem);
    generic.removeAt(1);

    stored.applyEdits({ generic, comparisons });
    EXPECT_EQ(idsOf(stored), (std::vector<int32_t> { 2, 3 }));
    EXPECT_EQ(stored.findItemSettings(3)->type, CustomItemSettings::TypePositionComparison);
    EXPECT_EQ(stored.findItemSettings(3)->name, "now cmp");
}

TEST(CustomItemSettingsCollectionTest, Equality)
{
    const CustomItemSettingsCollection a = collectionWithIds({ 1, 2 });
    EXPECT_TRUE(a == collectionWithIds({ 1, 2 }));
    EXPECT_TRUE(a != collectionWithIds({ 1, 3 }));
    CustomItemSettingsCollection changed = a;
    changed.findItemSettings(2)->translateTable.insert(QStringLiteral("k"), 1);
    EXPECT_TRUE(a != changed);
    CustomItemSettingsCollection copy;
    copy = a;
    EXPECT_TRUE(copy == a);
}

TEST(CustomItemSettingsTest, OutputsAndEquality)
{
    CustomItemSettings s = item(2, "g");
    s.outputs = { output(1, "a", 200), output(2, "b", 201) };
    ASSERT_NE(s.findOutput(2), nullptr);
    EXPECT_EQ(s.findOutput(2)->name, "b");
    EXPECT_EQ(s.findOutput(3), nullptr);
    s.findOutput(1)->unit = 300;
    EXPECT_EQ(s.outputs[0].unit, 300);

    CustomItemSettings text = s;
    text.setOutputsToText();
    EXPECT_EQ(text.outputs[0].type, 201);
    EXPECT_EQ(text.outputs[1].type, 201);
    EXPECT_TRUE(text != s);
    text.setOutputsToNumber();
    EXPECT_EQ(text.outputs[1].type, 200);

    CustomItemSettings other = item(2, "g");
    other.outputs = s.outputs;
    EXPECT_TRUE(other == s);
    other.outputs[1].enabled = false;
    EXPECT_TRUE(other != s);
}
