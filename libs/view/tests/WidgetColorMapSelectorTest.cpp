/*
 * Checks a colour map selector made of a combo box and an edit button, working on a temporary
 * folder of XML files. The fixture fills the folder's collection and logs both signals in one
 * list, so a test can check their order as well as their text. A click on the button calls a
 * scripted function in place of the real editor, which may write files into the folder and returns
 * the result the selector has to act on.
 */
#include "Screenshots.h"
#include "view/colormaps/ColorMap.h"
#include "view/colorwidgets/ColorMapComboBox.h"
#include "view/colorwidgets/WidgetColorMapSelector.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QToolButton>

#include <functional>

using Tvl::View::ColorMap;
using Tvl::View::ColorMapCollection;
using Tvl::View::ColorMapComboBox;
using Tvl::View::WidgetColorMapSelector;

namespace {

class ScriptedSelector : public WidgetColorMapSelector
{
public:
    using WidgetColorMapSelector::EditResult;
    std::function<EditResult(const QString &)> editor;
    QStringList editedPaths;

protected:
    // Called by the selector when the edit button is clicked. The path is recorded before the
    // script runs, and without a script a default result is returned.
    EditResult runEditor(const QString &path) override
    {
        editedPaths << path;
        return editor ? editor(path) : EditResult();
    }
};

class SelectorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QObject::connect(&selector, &WidgetColorMapSelector::selectionChanged,
            [this](const QString &n) { events << "selection:" + n; });
        QObject::connect(&selector, &WidgetColorMapSelector::modified,
            [this](const QString &n) { events << "modified:" + n; });
        // The folder is still empty here, yet the tests count on 12 maps after this call, among
        // them Polar, Geo and Thermal.
        seeded.loadFolder(dir.path(), true);
    }
    // click() works synchronously, so the script has run and the selector has reacted when this
    // returns.
    void clickEdit() { selector.findChild<QToolButton *>()->click(); }
    ColorMapComboBox *combo() { return selector.findChild<ColorMapComboBox *>(); }

    // Members are destroyed in reverse order, so the selector goes before the collection it was
    // given, and the folder is removed last.
    QTemporaryDir dir;
    ColorMapCollection seeded;
    ScriptedSelector selector;
    QStringList events;
};

} // namespace

TEST_F(SelectorTest, ListsTheCollectionAndSelectsByName)
{
    selector.setColorMapCollection(dir.path(), &seeded);
    EXPECT_EQ(combo()->count(), 12);
    EXPECT_TRUE(selector.setCurrentName("Polar"));
    EXPECT_EQ(selector.currentName(), "Polar");
    // The text joins the name with the map's value range at two decimals.
    EXPECT_EQ(selector.toolTipText(), "Color Map:Polar [0.00 - 1.00]");
    EXPECT_EQ(combo()->toolTip(), "Color Map:Polar [0.00 - 1.00]");
    EXPECT_EQ(selector.currentFilePath(), dir.path() + "/Polar.xml");
    // Names are matched with their case, and a failed call leaves the selection as it was.
    EXPECT_FALSE(selector.setCurrentName("polar"));
    EXPECT_EQ(selector.currentName(), "Polar");
    // Selecting by name from code stays silent; the signal is kept for a change in the combo box.
    EXPECT_TRUE(events.isEmpty());
    selector.setCurrentName("ALA_carte_2");
    EXPECT_EQ(selector.toolTipText(), "Color Map:ALA_carte_2 [-20.00 - 0.00]");
    selector.resize(250, 30);
    selector.show();
    saveScreenshot(selector, "WidgetColorMapSelector");
}

TEST_F(SelectorTest, WithoutACollectionOnlyTheFiles)
{
    QTemporaryDir other;
    ColorMap one;
    one.reset();
    one.setColorStopAt(0, Qt::red);
    one.setColorStopAt(1, Qt::blue);
    ASSERT_TRUE(one.writeXml(other.filePath("Mine.xml")));
    selector.setColorMapCollection(other.path(), nullptr);
    EXPECT_EQ(combo()->count(), 1);
    // The name comes from the file name without its ending, and the only entry is selected without
    // being asked for.
    EXPECT_EQ(selector.currentName(), "Mine");
}

TEST_F(SelectorTest, ChoosingSignals)
{
    selector.setColorMapCollection(dir.path(), &seeded);
    // Entries are found by their data, which holds the map name. Changing the box itself counts as
    // a choice and signals, while filling the list before it left no event.
    combo()->setCurrentIndex(combo()->findData("Geo"));
    EXPECT_EQ(events, QStringList({"selection:Geo"}));
}

TEST_F(SelectorTest, SavingUnderANewNameSelectsIt)
{
    selector.setColorMapCollection(dir.path(), &seeded);
    selector.setCurrentName("Polar");
    // The script saves a real file as the editor would, because the new entry has to be found in
    // the folder: 12 maps become 13.
    selector.editor = [&](const QString &path) {
        ColorMap(path).writeXml(dir.filePath("Polar2.xml"));
        return ScriptedSelector::EditResult {true, false, true, "Polar2"};
    };
    clickEdit();
    EXPECT_EQ(selector.editedPaths, QStringList({dir.path() + "/Polar.xml"}));
    EXPECT_EQ(combo()->count(), 13);
    EXPECT_EQ(selector.currentName(), "Polar2");
    // The new selection is announced before the modification, and both carry the new name.
    EXPECT_EQ(events, QStringList({"selection:Polar2", "modified:Polar2"}));
    EXPECT_TRUE(selector.isEdited());
    // Setting a folder and collection again, even a null one, resets the edited flag.
    selector.setColorMapCollection(dir.path(), nullptr);
    EXPECT_FALSE(selector.isEdited());
}

TEST_F(SelectorTest, CancelAfterASaveReloads)
{
    selector.setColorMapCollection(dir.path(), &seeded);
    selector.setCurrentName("Thermal");
    selector.editor = [&](const QString &) {
        ColorMap extra;
        extra.setBuiltIn(104);
        extra.writeXml(dir.filePath("Extra.xml"));
        // Unlike the result in the saving test, this one starts with false: the list is reloaded
        // and grows to 13, but the returned name is not selected.
        return ScriptedSelector::EditResult {false, true, true, "Extra"};
    };
    clickEdit();
    EXPECT_EQ(combo()->count(), 13);
    EXPECT_EQ(selector.currentName(), "Thermal");
    // The change is reported under the map that is still selected, not under the one just written,
    // and no selection event comes with it.
    EXPECT_EQ(events, QStringList({"modified:Thermal"}));
}

TEST_F(SelectorTest, NothingChangesWithoutAnEdit)
{
    selector.setColorMapCollection(dir.path(), &seeded);
    // The result names "X" but its third value is false where the two tests above return true, so
    // the name is disregarded and nothing is signalled.
    selector.editor = [](const QString &) { return ScriptedSelector::EditResult {true, false, false, "X"}; };
    clickEdit();
    EXPECT_TRUE(events.isEmpty());
    EXPECT_FALSE(selector.isEdited());
}
