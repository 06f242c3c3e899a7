/*
 * Drives the layer panel through its list, buttons and pages and checks the layer list it hands
 * back. The panel keeps one page per layer kind, so layers of the same kind share a widget, and
 * its contents must be stored before another row is shown. ValuePage stands in for the Cad page
 * and counts reads and writes, TestManager answers the add dialog, and Panel ties the two
 * together. Rows run topmost first while the layer list runs bottom first, so with n layers, row r
 * is entry n - 1 - r. Calling layers() also stores the current page, which matters wherever writes
 * are counted.
 */
#include "view/widgets/LayerSettingsManagerWidget.h"

#include "view/LayerKindRegistry.h"
#include "view/widgets/ILayerSettingsWidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollArea>
#include <QSpinBox>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using Tvl::View::LayerSettings;
using Tvl::View::LayerSettingsList;
using Tvl::ViewLayers::ILayerSettingsWidget;
using Tvl::ViewLayers::LayerSettingsManagerWidget;

namespace {

// A page of the Cad kind that shows one key in a line edit and counts what the panel asks.
class ValuePage : public QWidget, public ILayerSettingsWidget
{
public:
    explicit ValuePage(int kind = 3)
        : m_kind(kind)
    {
        auto *layout = new QVBoxLayout(this);
        edit = new QLineEdit(this);
        layout->addWidget(edit);
    }

    void setViewContext(int context) override { lastContext = context; }
    int layerKind() const override { return m_kind; }
    // A layer without the key clears the edit, so no text from the previously shown layer stays
    // behind.
    void readFrom(const LayerSettings &settings) override
    {
        ++reads;
        edit->setText(settings.properties.value("Value").toString());
    }
    // The counter lets a test prove that an action did not store the page, which the resulting
    // values alone might not show.
    void writeTo(LayerSettings &settings) override
    {
        ++writes;
        settings.setProperties({ { "Value", edit->text() } });
    }
    void setViewRect(const Tvl::Math::Rect2D &rect) override { lastRect = rect; }
    void setProjectCrs(const Tvl::Math::CRSDef &crs) override { lastCrs = crs; }

    QLineEdit *edit = nullptr;
    int reads = 0;
    int writes = 0;
    // Starts at -1 so that a context passed on by the panel can be told from none at all.
    int lastContext = -1;
    Tvl::Math::Rect2D lastRect;
    Tvl::Math::CRSDef lastCrs;

private:
    int m_kind;
};

// Answers the add dialog without showing it.
class TestManager : public LayerSettingsManagerWidget
{
public:
    // Empty stands for a cancelled dialog, and it is the state a new manager starts in.
    std::optional<int> answer;
    QList<int> offered;

protected:
    // Notes the kinds on offer at the moment of the click, so a test can check that a changed list
    // reaches the dialog.
    std::optional<int> askKindToAdd() override
    {
        offered = addableKinds();
        return answer;
    }
};

// Leaves Visible at its default, which the tests rely on being true; a hidden layer has to be set
// up by hand.
LayerSettings layer(int type, int id, const QVariantMap &properties = {}, bool readOnly = false)
{
    LayerSettings settings;
    settings.Type = type;
    settings.ID = id;
    settings.ReadOnly = readOnly;
    settings.properties = properties;
    return settings;
}

// In the view's drawing order (the panel shows it reversed).
LayerSettingsList viewOrder(const QList<LayerSettings> &bottomFirst)
{
    LayerSettingsList list;
    for (const LayerSettings &settings : bottomFirst)
        list.append(settings);
    return list;
}

struct Panel
{
    Panel()
    {
        valuePage = new ValuePage;
        // The manager already has a standard page for kind 3, and the one added here takes its
        // place. The page has no parent of its own and is handed to the panel, so nothing here
        // deletes it.
        manager.addPage(valuePage);
    }
    template <typename T>
    T *child(const char *name) { return manager.findChild<T *>(name); }
    QListWidget *list() { return child<QListWidget>("listLayers"); }
    QToolButton *button(const char *name) { return child<QToolButton>(name); }
    QStackedWidget *stack() { return child<QStackedWidget>("stackedWidget"); }
    // Settings pages sit inside scroll areas, so the area is unwrapped to get the page itself. A
    // stack entry that is no scroll area is returned as it is.
    QWidget *shownPage()
    {
        auto *area = qobject_cast<QScrollArea *>(stack()->currentWidget());
        return area ? area->widget() : stack()->currentWidget();
    }
    // Topmost first, as the rows show them.
    LayerSettingsList rows()
    {
        // This is more than a look: layers() writes the current page into its row first, so edits
        // still in the widgets are included and the write counter may rise.
        LayerSettingsList result = manager.layers();
        result.reverse();
        return result;
    }

    TestManager manager;
    ValuePage *valuePage = nullptr;
};

} // namespace

TEST(LayerSettingsManagerWidget, FormNamesAndTexts)
{
    Panel p;
    EXPECT_EQ(p.manager.objectName(), "LayerSettingsManagerWidget");
    EXPECT_EQ(p.manager.size(), QSize(966, 628));
    EXPECT_EQ(p.button("butAdd")->toolTip(), "Add Layer");
    EXPECT_EQ(p.button("butRemove")->toolTip(), "Remove Filter");
    EXPECT_EQ(p.button("butClone")->toolTip(), "Clone");
    EXPECT_EQ(p.button("butMoveUp")->toolTip(), "Move Up");
    EXPECT_EQ(p.button("butMoveDown")->toolTip(), "Move Down");
    // The ':/' prefix looks in the resources built into the program, so this fails when an icon is
    // not linked in, even if the file is on disk.
    for (const char *icon : { "edit-add-2", "dialog-close", "edit-copy-5", "arrow-up-3", "arrow-down-3" })
        EXPECT_TRUE(QFile::exists(QStringLiteral(":/Resources/%1.png").arg(icon))) << icon;
    EXPECT_EQ(p.child<QWidget>("pageNone")->findChild<QLabel *>("label_2")->text(), "<No Settings>");
    EXPECT_EQ(p.stack()->currentIndex(), 0);
    // The order counts as well as the contents, since the lists are compared entry by entry.
    const QList<int> addable { 2, 9, 3, 6, 8 };
    EXPECT_EQ(p.manager.addableKinds(), addable);
}

TEST(LayerSettingsManagerWidget, StandardPagesAreFoundByTheInterfaceName)
{
    LayerSettingsManagerWidget manager;
    // The ten standard pages; the grid page comes on request.
    EXPECT_EQ(manager.page(1), nullptr);
    for (int kind : { 2, 3, 4, 5, 6, 7, 8, 9, 10, 12 }) {
        ILayerSettingsWidget *page = manager.page(kind);
        ASSERT_NE(page, nullptr) << kind;
        // The interface is not a QWidget, so dynamic_cast is needed to cross from one base of the
        // page to the other.
        auto *widget = dynamic_cast<QWidget *>(page);
        ASSERT_NE(widget, nullptr);
        // The interface may lie at another address than the widget within the same object.
        // Comparing raw pointers shows that the lookup by name returns the interface part and not
        // the start of the widget.
        EXPECT_EQ(widget->qt_metacast("ILayerSettingsWidget"), static_cast<void *>(page)) << kind;
        EXPECT_EQ(qobject_cast<ILayerSettingsWidget *>(widget), page) << kind;
        EXPECT_EQ(page->layerKind(), kind);
    }
}

// A single layer is both first and last; the top mark wins and no bottom mark is added.
TEST(LayerSettingsManagerWidget, OneLayerReadsTopAndCannotMove)
{
    Panel p;
    p.manager.setLayers(viewOrder({ layer(3, 1) }));
    ASSERT_EQ(p.list()->count(), 1);
    EXPECT_EQ(p.list()->item(0)->text(), "Cad [top]");
    EXPECT_EQ(p.list()->item(0)->toolTip(), "Cad [top]");
    EXPECT_EQ(p.list()->item(0)->checkState(), Qt::Checked);
    EXPECT_FALSE(p.button("butMoveUp")->isEnabled());
    EXPECT_FALSE(p.button("butMoveDown")->isEnabled());
    EXPECT_TRUE(p.button("butRemove")->isEnabled());
}

TEST(LayerSettingsManagerWidget, RowsTopmostFirstWithTopAndBottom)
{
    Panel p;
    LayerSettings hidden = layer(2, 3);
    hidden.Visible = false;
    p.manager.setLayers(viewOrder({ layer(1, 1), layer(12, 2), hidden }));
    ASSERT_EQ(p.list()->count(), 3);
    EXPECT_EQ(p.list()->item(0)->text(), "GeoTiff [top]");
    EXPECT_EQ(p.list()->item(1)->text(), "Tracks");
    EXPECT_EQ(p.list()->item(2)->text(), "Grid [bottom]");
    EXPECT_EQ(p.list()->item(0)->checkState(), Qt::Unchecked);
    // The role holds a position and not the layer's ID, which is 2 here. The middle row of three
    // is 1 counted from either end.
    EXPECT_EQ(p.list()->item(1)->data(Qt::UserRole).toInt(), 1);
    // The grid row is current, since nothing was selected before.
    EXPECT_EQ(p.manager.currentRow(), 2);
    // Handed back in the view's order, unchanged.
    const LayerSettingsList back = p.manager.layers();
    ASSERT_EQ(back.count(), 3);
    EXPECT_EQ(back.at(0).Type, 1);
    EXPECT_EQ(back.at(2).ID, 3);
    EXPECT_FALSE(back.at(2).Visible);
}

TEST(LayerSettingsManagerWidget, OnlyGridLayerAtPositionThreeBecomesCurrent)
{
    Panel p;
    // Topmost first: Cad, Cad, Tracks, Grid, Cad.
    p.manager.setLayers(viewOrder({ layer(3, 5), layer(1, 4), layer(12, 3), layer(3, 2), layer(3, 1) }));
    // The grid is entry 1 of five in the view's order, so its row is 5 - 1 - 1 = 3. Being neither
    // first nor last, its text has no mark.
    EXPECT_EQ(p.manager.currentRow(), 3);
    EXPECT_EQ(p.list()->item(3)->text(), "Grid");
    // A kind without a page shows the placeholder.
    EXPECT_EQ(p.stack()->currentIndex(), 0);
}

// An empty list has no row to clamp to and stays at -1. With three rows, 10 becomes 2 and -5
// becomes 0.
TEST(LayerSettingsManagerWidget, SetCurrentRowIsClamped)
{
    Panel p;
    p.manager.setCurrentRow(1);
    EXPECT_EQ(p.manager.currentRow(), -1);
    p.manager.setLayers(viewOrder({ layer(3, 1), layer(3, 2), layer(3, 3) }));
    p.manager.setCurrentRow(10);
    EXPECT_EQ(p.manager.currentRow(), 2);
    p.manager.setCurrentRow(-5);
    EXPECT_EQ(p.manager.currentRow(), 0);
}

// Both layers use the same line edit. Changing the row must write the edit into the row being left
// before the new row is read; in the other order a1 would be overwritten by b0 and lost.
TEST(LayerSettingsManagerWidget, TwoLayersOfOneKindKeepTheirOwnValues)
{
    Panel p;
    p.manager.setLayers(viewOrder({ layer(3, 1, { { "Value", "b0" } }), layer(3, 2, { { "Value", "a0" } }) }));
    // There is no grid layer to prefer, so the top row becomes current.
    EXPECT_EQ(p.manager.currentRow(), 0);
    EXPECT_EQ(p.shownPage(), p.valuePage);
    EXPECT_EQ(p.valuePage->edit->text(), "a0");
    p.valuePage->edit->setText("a1");
    p.manager.setCurrentRow(1);
    EXPECT_EQ(p.valuePage->edit->text(), "b0");
    p.valuePage->edit->setText("b1");
    p.manager.setCurrentRow(0);
    EXPECT_EQ(p.valuePage->edit->text(), "a1");
    const LayerSettingsList rows = p.rows();
    EXPECT_EQ(rows.at(0).properties.value("Value").toString(), "a1");
    EXPECT_EQ(rows.at(1).properties.value("Value").toString(), "b1");
}

// Storing a page replaces the layer's properties with the page's own keys, so Stray is gone, while
// ID, type, visibility and the read-only flag belong to the layer and stay.
TEST(LayerSettingsManagerWidget, StoringKeepsIdentityButOnlyThePagesKeys)
{
    Panel p;
    LayerSettings geo = layer(4, 7, { { "MaxShowCount", 20 }, { "Stray", "x" } }, true);
    p.manager.setLayers(viewOrder({ geo }));
    p.child<QSpinBox>("spMaxShowCount")->setValue(33);
    const LayerSettings back = p.manager.layers().at(0);
    EXPECT_EQ(back.ID, 7);
    EXPECT_EQ(back.Type, 4);
    EXPECT_TRUE(back.Visible);
    EXPECT_TRUE(back.ReadOnly);
    EXPECT_FALSE(back.properties.contains("Stray"));
    EXPECT_EQ(back.properties.value("MaxShowCount").toInt(), 33);
}

// With no page there is nothing to write from, so the properties must come back untouched instead
// of being emptied.
TEST(LayerSettingsManagerWidget, KindWithoutPageShowsPlaceholderAndKeepsProperties)
{
    Panel p;
    const QVariantMap properties { { "Folder", "/charts" } };
    p.manager.setLayers(viewOrder({ layer(11, 1, properties) }));
    EXPECT_EQ(p.stack()->currentIndex(), 0);
    EXPECT_EQ(p.manager.layers().at(0).properties, properties);
}

TEST(LayerSettingsManagerWidget, CloningLayerTwoOfFour)
{
    Panel p;
    // Topmost first: IDs 4, 3, 2, 1.
    p.manager.setLayers(viewOrder({ layer(3, 1), layer(3, 2, { { "Value", "two" } }), layer(3, 3), layer(3, 4) }));
    p.manager.setCurrentRow(2);
    // The edit is still only in the widget when Clone is clicked. Both rows must show it, so the
    // page is stored before the copy is made.
    p.valuePage->edit->setText("edited");
    p.button("butClone")->click();
    const LayerSettingsList rows = p.rows();
    ASSERT_EQ(rows.count(), 5);
    // IDs from the top are now 4, 3, 2, 2, 1: the copy goes below its source and keeps its ID, so
    // after cloning an ID no longer points to a single row. The source stays current.
    EXPECT_EQ(rows.at(2).ID, 2);
    EXPECT_EQ(rows.at(3).ID, 2);
    EXPECT_EQ(rows.at(2).properties.value("Value").toString(), "edited");
    EXPECT_EQ(rows.at(3).properties.value("Value").toString(), "edited");
    EXPECT_EQ(rows.at(4).ID, 1);
    EXPECT_EQ(p.manager.currentRow(), 2);
    EXPECT_EQ(p.list()->item(4)->text(), "Cad [bottom]");
}

TEST(LayerSettingsManagerWidget, ReadOnlyLayersMoveButAreNeitherRemovedNorCloned)
{
    Panel p;
    p.manager.setLayers(viewOrder({ layer(3, 1), layer(4, 2, {}, true) }));
    p.manager.setCurrentRow(0);
    EXPECT_FALSE(p.button("butRemove")->isEnabled());
    EXPECT_FALSE(p.button("butClone")->isEnabled());
    EXPECT_TRUE(p.button("butMoveDown")->isEnabled());
    // click() on a disabled button does nothing, so the list must still have both rows.
    p.button("butRemove")->click();
    p.button("butClone")->click();
    EXPECT_EQ(p.list()->count(), 2);
    p.button("butMoveDown")->click();
    EXPECT_EQ(p.manager.currentRow(), 1);
    // A move changes the marks on both rows: the layer that went down gains the bottom mark and
    // the one that came up gains the top mark.
    EXPECT_EQ(p.list()->item(1)->text(), "Geo Locators [bottom]");
    EXPECT_EQ(p.list()->item(0)->text(), "Cad [top]");
}

// From the top the IDs go from 3, 2, 1 to 3, 1, 2 and then 1, 3, 2. The selection moves with ID 1,
// and the text typed before the first move has to travel with it.
TEST(LayerSettingsManagerWidget, MovesStoreThePageAndFollowTheLayer)
{
    Panel p;
    p.manager.setLayers(viewOrder({ layer(3, 1), layer(3, 2), layer(3, 3) }));
    p.manager.setCurrentRow(2);
    p.valuePage->edit->setText("moved");
    p.button("butMoveUp")->click();
    EXPECT_EQ(p.manager.currentRow(), 1);
    EXPECT_EQ(p.valuePage->edit->text(), "moved");
    p.button("butMoveUp")->click();
    EXPECT_EQ(p.manager.currentRow(), 0);
    EXPECT_FALSE(p.button("butMoveUp")->isEnabled());
    const LayerSettingsList rows = p.rows();
    EXPECT_EQ(rows.at(0).ID, 1);
    EXPECT_EQ(rows.at(0).properties.value("Value").toString(), "moved");
    EXPECT_EQ(rows.at(1).ID, 3);
    EXPECT_EQ(rows.at(2).ID, 2);
}

TEST(LayerSettingsManagerWidget, RemovingDropsUnstoredEdits)
{
    Panel p;
    p.manager.setLayers(viewOrder({ layer(3, 1, { { "Value", "keep" } }), layer(3, 2) }));
    p.manager.setCurrentRow(0);
    p.valuePage->edit->setText("lost");
    // Taken after the row is selected and the text typed, so that only a write caused by the
    // removal itself can change the count.
    const int writes = p.valuePage->writes;
    p.button("butRemove")->click();
    // The removed row's page must not be stored. Written after the removal, the text would land in
    // the layer that moves up into row 0 and replace its own value.
    EXPECT_EQ(p.valuePage->writes, writes);
    ASSERT_EQ(p.list()->count(), 1);
    EXPECT_EQ(p.manager.currentRow(), 0);
    EXPECT_EQ(p.valuePage->edit->text(), "keep");
    p.button("butRemove")->click();
    EXPECT_EQ(p.list()->count(), 0);
    EXPECT_EQ(p.stack()->currentIndex(), 0);
    EXPECT_TRUE(p.manager.layers().isEmpty());
    EXPECT_FALSE(p.button("butRemove")->isEnabled());
}

TEST(LayerSettingsManagerWidget, UncheckingARowHidesTheLayerWithoutThePage)
{
    Panel p;
    p.manager.setLayers(viewOrder({ layer(3, 1), layer(3, 2) }));
    const int writes = p.valuePage->writes;
    // Row 1 of two is the lower layer, so it is entry 0 in the list handed back.
    p.list()->item(1)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(p.valuePage->writes, writes);
    // Row 0 is current, so taking the list stores only row 0's page.
    const LayerSettingsList back = p.manager.layers();
    EXPECT_FALSE(back.at(0).Visible);
    EXPECT_TRUE(back.at(1).Visible);
}

TEST(LayerSettingsManagerWidget, AddingWhileNothingIsSelected)
{
    Panel p;
    p.manager.setAddableKinds({ 3, 6 });
    p.manager.answer = 3;
    p.button("butAdd")->click();
    EXPECT_EQ(p.manager.offered, QList<int>({ 3, 6 }));
    ASSERT_EQ(p.list()->count(), 1);
    EXPECT_EQ(p.manager.currentRow(), 0);
    p.manager.setLayers(viewOrder({ layer(4, 1, {}, true), layer(4, 2, {}, true) }));
    // The selection is cleared on the list itself, because the manager's own setCurrentRow()
    // clamps negative rows to 0 and cannot do it.
    p.list()->setCurrentRow(-1);
    p.button("butAdd")->click();
    const LayerSettingsList rows = p.rows();
    ASSERT_EQ(rows.count(), 3);
    // With no row selected the new layer goes to the bottom and becomes current. Its ID, 3,
    // differs from the two already in use, and it is visible and editable although both layers
    // above it are read-only.
    EXPECT_EQ(p.manager.currentRow(), 2);
    EXPECT_EQ(rows.at(2).Type, 3);
    EXPECT_FALSE(rows.at(2).ReadOnly);
    EXPECT_TRUE(rows.at(2).Visible);
    EXPECT_EQ(rows.at(2).ID, 3);
    EXPECT_EQ(p.list()->item(2)->text(), "Cad [bottom]");
    EXPECT_EQ(p.shownPage(), p.valuePage);
}

// The answer is left empty, as if the dialog had been cancelled.
TEST(LayerSettingsManagerWidget, CancelledAddChangesNothing)
{
    Panel p;
    p.manager.setLayers(viewOrder({ layer(3, 1) }));
    p.button("butAdd")->click();
    EXPECT_EQ(p.list()->count(), 1);
}

// The values are set after the page was added, so the panel has to pass them on to pages it
// already holds.
TEST(LayerSettingsManagerWidget, HostValuesReachEveryPageAndLaterPagesReplaceEarlierOnes)
{
    Panel p;
    p.manager.setPageMode(2);
    p.manager.setViewExtent(Tvl::Math::Rect2D(1, 4, 3, 2));
    p.manager.setCrs(Tvl::Math::CRSDef(32631));
    EXPECT_EQ(p.valuePage->lastContext, 2);
    EXPECT_EQ(p.valuePage->lastRect, Tvl::Math::Rect2D(1, 4, 3, 2));
    EXPECT_EQ(p.valuePage->lastCrs, Tvl::Math::CRSDef(32631));

    auto *second = new ValuePage;
    p.manager.addPage(second);
    EXPECT_EQ(p.manager.page(3), second);
    p.manager.setLayers(viewOrder({ layer(3, 1, { { "Value", "v" } }) }));
    EXPECT_EQ(p.shownPage(), second);
    EXPECT_EQ(second->edit->text(), "v");
    // The layers are set after the second page took over kind 3, so the first page is not asked to
    // show anything.
    EXPECT_EQ(p.valuePage->reads, 0);
}

TEST(LayerSettingsManagerWidget, Screenshot)
{
    Panel p;
    p.manager.setLayers(viewOrder({ layer(1, 1), layer(4, 2, {}, true), layer(5, 3, {}, true), layer(3, 4) }));
    // From the top the kinds are 3, 5, 4 and 1, so row 1 is the read-only layer of kind 5.
    p.manager.setCurrentRow(1);
    p.manager.show();
    const QImage image = p.manager.grab().toImage();
    EXPECT_EQ(image.size(), QSize(966, 628));
    const QByteArray dir = qgetenv("TVL_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        image.save(QDir(QString::fromLocal8Bit(dir)).filePath("LayerSettingsManagerWidget.png"));
}

TEST(LayerSettingsManagerWidget, GridPageIsMadeOnRequestWithTheOptionMask)
{
    Panel p;
    // With the first argument false no grid page is made, whatever the other options say.
    p.manager.showGridPage(false, true, true, true, true, true, true, nullptr);
    EXPECT_EQ(p.manager.page(1), nullptr);
    // o1 and o3, as the chart view asks: differences and intensity, no attribute row.
    p.manager.showGridPage(true, true, false, true, false, false, false, nullptr);
    ILayerSettingsWidget *grid = p.manager.page(1);
    ASSERT_NE(grid, nullptr);
    auto *attributes = p.child<QComboBox>("cmbAttribute");
    // findData() gives -1 for a value the box lacks. The box is filled according to the options
    // even though its row is hidden, so both have to be checked.
    EXPECT_NE(attributes->findData(12), -1);
    EXPECT_NE(attributes->findData(10), -1);
    EXPECT_EQ(attributes->findData(11), -1);
    EXPECT_TRUE(attributes->isHidden());
    p.manager.showGridPage(true, false, false, false, false, false, true, nullptr);
    // A later call sets up the existing page again instead of making another, so the pointer to
    // its attribute box still serves. Attribute 12 is dropped and the row comes back into view.
    EXPECT_EQ(p.manager.page(1), grid);
    EXPECT_EQ(attributes->findData(12), -1);
    EXPECT_FALSE(attributes->isHidden());
    // A grid layer now has its page.
    p.manager.setLayers(viewOrder({ layer(1, 1) }));
    EXPECT_EQ(p.shownPage(), dynamic_cast<QWidget *>(grid));
}
