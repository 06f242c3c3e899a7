#include "planning/widgets/WidgetGeoLoc.h"

#include "FakeGLAccess.h"
#include "planning/widgets/GeoLocHandling.h"
#include "testing/WidgetScreenshot.h"
#include "widgets/buttons/QDropDownToolButton.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QDialog>
#include <QTimer>
#include <QItemSelectionModel>
#include <QMenu>
#include <QSettings>
#include <QSignalSpy>
#include <QTableView>
#include <QToolButton>

#include <gtest/gtest.h>

using Tvl::AppWidgets::WidgetGeoLoc;
using Tvl::GL::GeoLocator;
using Tvl::GL::GeoLocCollection;
using Tvl::Math::Point3D;
using Tvl::Math::Rect2D;
using Tvl::Testing::FakeAccess;


namespace {

class WidgetGeoLocTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        qRegisterMetaType<Rect2D>("Tvl::Math::Rect2D");
        QSettings().clear();
        QObject::connect(&access.wrapper, &Tvl::GL::GLCollectionWrapper::changed,
            [this](int change) { changes << change; });
    }

    void fill(std::initializer_list<Point3D> points)
    {
        GeoLocCollection *c = access.wrapper.lockCollection(false);
        int n = 0;
        for (const Point3D &p : points)
            c->add(GeoLocator(QStringLiteral("G%1").arg(++n), 0, p));
        c->clearSelection();
        access.wrapper.unlockQuietly();
    }

    template <typename T> static T *child(QWidget &w, const char *name)
    {
        T *found = w.findChild<T *>(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    static void selectRows(QTableView *table, std::initializer_list<int> rows)
    {
        table->clearSelection();
        for (int r : rows)
            table->selectionModel()->select(table->model()->index(r, 0),
                QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    FakeAccess access;
    QList<int> changes;
};

} // namespace

TEST_F(WidgetGeoLocTest, ButtonsFollowTheSelection)
{
    WidgetGeoLoc empty(&access);
    EXPECT_EQ(child<QTableView>(empty, "tableGeoLoc")->model()->rowCount(), 0);
    EXPECT_FALSE(child<QToolButton>(empty, "btnEdit")->isEnabled());
    EXPECT_FALSE(child<QToolButton>(empty, "btnRemove")->isEnabled());
    EXPECT_TRUE(child<QToolButton>(empty, "btnAdd")->isEnabled());

    fill({{0, 0, 0}, {1, 1, 0}, {2, 2, 0}});
    WidgetGeoLoc widget(&access);
    auto *table = child<QTableView>(widget, "tableGeoLoc");
    ASSERT_EQ(table->model()->rowCount(), 3);
    selectRows(table, {0, 2});
    EXPECT_TRUE(child<QToolButton>(widget, "btnRemove")->isEnabled());
    EXPECT_FALSE(child<QToolButton>(widget, "btnEdit")->isEnabled());
    EXPECT_EQ(access.wrapper.copy().selectedIndices(), QVector<int>({0, 2}));
    selectRows(table, {1});
    EXPECT_TRUE(child<QToolButton>(widget, "btnEdit")->isEnabled());
    Tvl::Testing::screenshot(widget, QStringLiteral("WidgetGeoLoc"));
}

TEST_F(WidgetGeoLocTest, ZoomRectangles)
{
    fill({{100, 200, 0}, {150, 200, 0}, {500, 500, 0}});
    WidgetGeoLoc widget(&access);
    QSignalSpy spy(&widget, &WidgetGeoLoc::zoomRequest);
    auto *table = child<QTableView>(widget, "tableGeoLoc");
    auto *zoom = child<QToolButton>(widget, "btnZoom");
    selectRows(table, {0});
    zoom->click();
    selectRows(table, {0, 1});
    zoom->click();
    ASSERT_EQ(spy.size(), 2);
    const Rect2D one = spy[0][0].value<Rect2D>();
    EXPECT_DOUBLE_EQ(one.right - one.left, 120.0);
    EXPECT_DOUBLE_EQ(one.top - one.bottom, 120.0);
    EXPECT_DOUBLE_EQ((one.left + one.right) / 2.0, 100.0);
    EXPECT_DOUBLE_EQ((one.top + one.bottom) / 2.0, 200.0);
    const Rect2D two = spy[1][0].value<Rect2D>();
    EXPECT_DOUBLE_EQ(two.right - two.left, 60.0);
    EXPECT_DOUBLE_EQ(two.top - two.bottom, 0.0);
}

TEST_F(WidgetGeoLocTest, CollectionSelectionBecomesRanges)
{
    fill({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}, {5, 0, 0}, {6, 0, 0}, {7, 0, 0},
        {8, 0, 0}});
    WidgetGeoLoc widget(&access);
    auto *table = child<QTableView>(widget, "tableGeoLoc");
    GeoLocCollection *c = access.wrapper.lockCollection(false);
    c->setSelection({1, 2, 3, 7});
    access.wrapper.unlockQuietly();
    changes.clear();
    emit access.wrapper.changed(Tvl::GL::GLSelectionChanged);
    const QItemSelection selection = table->selectionModel()->selection();
    ASSERT_EQ(selection.size(), 2);
    EXPECT_EQ(selection[0].top(), 1);
    EXPECT_EQ(selection[0].bottom(), 3);
    EXPECT_EQ(selection[1].top(), 7);
    EXPECT_EQ(selection[0].right(), table->model()->columnCount() - 1);
    // Nothing is sent back, also when the same selection is announced again.
    emit access.wrapper.changed(Tvl::GL::GLSelectionChanged);
    EXPECT_EQ(changes, QList<int>({2, 2}));
}

TEST_F(WidgetGeoLocTest, UncheckingHidesAndFlagsZeroChangeNothing)
{
    fill({{0, 0, 0}, {1, 1, 0}});
    WidgetGeoLoc widget(&access);
    auto *table = child<QTableView>(widget, "tableGeoLoc");
    QAbstractItemModel *model = table->model();
    ASSERT_TRUE(model->setData(model->index(1, 0), Qt::Unchecked, Qt::CheckStateRole));
    EXPECT_FALSE(access.wrapper.copy().items()[1].isVisible());
    EXPECT_EQ(changes, QList<int>({3}));
    EXPECT_EQ(model->data(model->index(1, 0), Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    EXPECT_FALSE(model->setData(model->index(1, 0), QString(), Qt::EditRole));

    // A change made behind the widget's back is not picked up by flags 0.
    GeoLocCollection *c = access.wrapper.lockCollection(false);
    c->itemAt(0)->setDescription(QStringLiteral("Elsewhere"));
    access.wrapper.unlockQuietly();
    emit access.wrapper.changed(Tvl::GL::GLNoChange);
    EXPECT_EQ(model->data(model->index(0, 0), Qt::DisplayRole).toString(), QStringLiteral("G1"));
    emit access.wrapper.changed(Tvl::GL::GLDataChanged);
    EXPECT_EQ(model->data(model->index(0, 0), Qt::DisplayRole).toString(), QStringLiteral("Elsewhere"));
}

TEST_F(WidgetGeoLocTest, MenusFollowTheHost)
{
    access.withAreas = false;
    WidgetGeoLoc widget(&access);
    widget.show();
    EXPECT_FALSE(child<QToolButton>(widget, "btnZoom")->isVisible());
    EXPECT_FALSE(child<QToolButton>(widget, "btnLoadInspectionArea")->isVisible());
    QMenu *tools = child<Tvl::Widgets::QDropDownToolButton>(widget, "btnTools")->menu();
    ASSERT_NE(tools, nullptr);
    QStringList texts;
    for (const QAction *action : tools->actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    EXPECT_EQ(texts,
        QStringList({"Import ASCII File...", "Import CAD File...",
            "Import Tarvelin SVP Collection...", "Import Trajectory Edits...",
            "Import From SonarWiz...", "Import From Other Project...", "-",
            "Export to ASCII File...", "Export All to CAD File...", "-",
            "Load Heights Manually...", "Recalculate Line Offsets"}));

    access.withAreas = true;
    access.view = true;
    WidgetGeoLoc withView(&access);
    withView.show();
    EXPECT_TRUE(child<QToolButton>(withView, "btnZoom")->isVisible());
    QMenu *more = child<Tvl::Widgets::QDropDownToolButton>(withView, "btnTools")->menu();
    EXPECT_EQ(more->actions().first()->text(), QStringLiteral("Import Selected Areas (All)"));
    EXPECT_TRUE(more->actions()[2]->isSeparator());

    access.withGrid = true;
    WidgetGeoLoc withGrid(&access);
    QStringList gridTexts;
    for (const QAction *action :
        child<Tvl::Widgets::QDropDownToolButton>(withGrid, "btnTools")->menu()->actions())
        gridTexts << action->text();
    EXPECT_EQ(gridTexts.mid(0, 2),
        QStringList({"Import Grid Holes", "Import Grid Features Markers"}));
    EXPECT_TRUE(gridTexts.contains(QStringLiteral("Load Heights From Grid Mean")));

    // Show All with everything visible hands nothing on.
    changes.clear();
    QMenu *selection = child<Tvl::Widgets::QDropDownToolButton>(withView, "btnSelTools")->menu();
    selection->actions().first()->trigger();
    EXPECT_TRUE(changes.isEmpty());
}

// The edit dialog's changes are data: the host writes them at once, visibility included.
TEST_F(WidgetGeoLocTest, AVisibilityChangeInTheEditDialogIsData)
{
    fill({{0, 0, 0}, {1, 1, 0}});
    // Whole seconds and meta texts, as a file gives them: only the visibility changes.
    GeoLocCollection *c = access.wrapper.lockCollection(false);
    for (int i = 0; i < 2; ++i) {
        c->itemAt(i)->setTime(QDateTime(QDate(2021, 3, 4), QTime(10, 11, 12), Qt::UTC));
        for (int m = 0; m < GeoLocator::metaCount; ++m)
            c->itemAt(i)->setMetaValue(m, QString());
    }
    access.wrapper.unlockQuietly();
    WidgetGeoLoc widget(&access);
    bool answered = false;
    QTimer::singleShot(50, [&answered] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        if (auto *visible = dialog->findChild<QCheckBox *>(QStringLiteral("cbVisible"))) {
            answered = true;
            visible->setChecked(false);
        }
        dialog->accept();
    });
    selectRows(child<QTableView>(widget, "tableGeoLoc"), {1});
    const GeoLocator before = access.wrapper.copy().items()[1];
    changes.clear();
    child<QToolButton>(widget, "btnEdit")->click();
    ASSERT_TRUE(answered);
    EXPECT_FALSE(access.wrapper.copy().items()[1].isVisible());
    GeoLocator after = access.wrapper.copy().items()[1];
    after.setSelected(before.isSelected());
    EXPECT_EQ(before.compare(after), Tvl::GL::GLVisibilityChanged);
    EXPECT_EQ(changes, QList<int>({1}));
}
