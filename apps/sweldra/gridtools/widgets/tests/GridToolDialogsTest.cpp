/*
 * Drives four dialogs without a user: widgets are looked up by object name, set or clicked, and
 * the results read back through the dialogs' own getters. A second dialog, built after the first
 * was accepted or rejected, shows what went into QSettings in between. Where a refusal raises a
 * modal box, a MessageCatcher has to exist before accept(), because the box blocks the test until
 * something answers it.
 */
#include "MessageCatcher.h"

#include "gridtools/widgets/DiaFillGridLayer.h"
#include "gridtools/widgets/DiaInflateArea.h"
#include "gridtools/widgets/DiaInterpolate.h"
#include "gridtools/widgets/DiaManualHeightShift.h"
#include "widgets/combos/QCheckComboBox.h"

#include <QComboBox>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Each test starts with empty settings.
class GridToolDialogsTest : public ::testing::Test
{
protected:
    // The dialogs take starting values from QSettings while they are being built, so a value left
    // by another test would change the defaults expected here, such as the shift of 0.1.
    void SetUp() override
    {
        QStandardPaths::setTestModeEnabled(true);
        QSettings().clear();
    }
    void TearDown() override { QSettings().clear(); }
};

// Finds a widget by type and object name, so renaming a widget in a dialog breaks the tests that
// ask for it. EXPECT is used because gtest's ASSERT macros need a function returning void; the
// name is printed on failure.
template <typename T> T *child(QWidget &parent, const char *name)
{
    T *w = parent.findChild<T *>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

// The width of 10.123456 has more decimals than the two the geometry editor shows, which lets a
// test tell an untouched vertex from one read back out of rounded text.
Tvl::Util::GeometryEntry squareArea(const QString &name, int32_t id, double x = 0.0)
{
    Tvl::Util::GeometryEntry e;
    e.name = name;
    e.id = id;
    e.line.setRectXY(x, 0.0, x + 10.123456, 10.0);
    return e;
}

} // namespace

// Three dialogs in turn: the first accepts -0.25, the second rejects 3.0, and the third must still
// open with -0.25. The inner scopes destroy each dialog before the next one is built.
TEST_F(GridToolDialogsTest, ManualShiftOffersTheLastConfirmedValue)
{
    {
        DiaManualHeightShift first(7, true);
        EXPECT_EQ(first.shiftTitle(), QStringLiteral("Shift [File ID:7] - Inspection Area Only"));
        EXPECT_DOUBLE_EQ(first.heightShift(), 0.1);
        EXPECT_EQ(child<QDoubleSpinBox>(first, "spHeightShift")->text(), QStringLiteral("0.100"));
        child<QDoubleSpinBox>(first, "spHeightShift")->setValue(-0.25);
        first.accept();
    }
    {
        // With -1 as the file ID the title carries no ID part; with 7 above it reads "[File
        // ID:7]".
        DiaManualHeightShift all(-1, false);
        EXPECT_EQ(all.shiftTitle(), QStringLiteral("Shift - Entire Survey"));
        EXPECT_DOUBLE_EQ(all.heightShift(), -0.25);
        child<QDoubleSpinBox>(all, "spHeightShift")->setValue(3.0);
        all.reject();
    }
    DiaManualHeightShift again(2, false);
    EXPECT_DOUBLE_EQ(again.heightShift(), -0.25);
}

TEST_F(GridToolDialogsTest, InterpolationSearchRangeAndRefusals)
{
    DiaInterpolate dialog(false, false, QString(), QStringLiteral("Boundary"));
    auto *range = child<QComboBox>(dialog, "cmbSearchRange");
    // Zero, a negative number and text that is no number all come out as 1, the same as a typed 1,
    // so settings() never passes on a radius below 1 for these inputs.
    for (const char *text : {"0", "-5", "abc", "1"}) {
        range->setEditText(QString::fromLatin1(text));
        EXPECT_EQ(dialog.settings().SearchRadius, 1) << text;
    }
    range->setEditText(QStringLiteral("20"));
    EXPECT_EQ(dialog.settings().SearchRadius, 20);
    // The first constructor argument decides whether the append box is shown: hidden here with
    // false, visible in the dialog built with true at the end. While hidden, the setting still
    // reads as true.
    EXPECT_FALSE(child<QCheckBox>(dialog, "cbAppend")->isVisibleTo(&dialog));
    EXPECT_TRUE(dialog.settings().AppendToExisting);
    EXPECT_FALSE(child<QRadioButton>(dialog, "rbInspectionArea")->isEnabled());

    // Hole triangulation hides the range; it still reaches the settings.
    auto *method = child<QComboBox>(dialog, "cmbMethod");
    method->setCurrentIndex(1);
    EXPECT_FALSE(range->isVisibleTo(&dialog));
    EXPECT_EQ(dialog.settings().SearchRadius, 20);

    // Method 2 needs an area, so accepting it for the entire survey is refused. The dialog is
    // shown first because the check that it stays open after the refusal would otherwise have
    // nothing to observe.
    method->setCurrentIndex(2);
    dialog.show();
    MessageCatcher catcher;
    dialog.accept();
    ASSERT_FALSE(catcher.texts.isEmpty());
    EXPECT_EQ(catcher.texts.back(),
        QStringLiteral("Area Triangulation is not available for mode 'Entire Survey. You must select an area for this."));
    EXPECT_EQ(dialog.result(), 0);
    EXPECT_TRUE(dialog.isVisible());

    // Choosing the boundary supplies the missing area, so the same accept() now goes through and
    // stores selection 4, which the next dialog then reads.
    child<QRadioButton>(dialog, "rbSurveyBoundary")->click();
    EXPECT_EQ(child<QLabel>(dialog, "lbAreaName")->text(), QStringLiteral("Area:Boundary"));
    dialog.accept();
    EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
    EXPECT_EQ(QSettings().value("DiaInterpolate/AreaSelection").toInt(), 4);

    // A stored selection whose button is disabled opens with the entire survey.
    DiaInterpolate next(true, false, QString(), QString());
    EXPECT_TRUE(child<QRadioButton>(next, "rbEntireSurvey")->isChecked());
    EXPECT_EQ(next.settings().InterpolationMethod, 2);
    EXPECT_TRUE(child<QCheckBox>(next, "cbAppend")->isVisibleTo(&next));
}

TEST_F(GridToolDialogsTest, InflateAreaKeepsUneditedVerticesAndClampsTheAmount)
{
    // 150 lies above the limit, so the dialog opens with 99. The clamped amount also survives the
    // switch to inflate below.
    QSettings().setValue("DiaInflateArea/LastMethod", 3);
    QSettings().setValue("DiaInflateArea/LastAmount", 150.0);
    const Tvl::Util::GeometryEntry area = squareArea(QStringLiteral("Pier"), 1);
    DiaInflateArea dialog(area);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Edit Area 'Pier'"));
    EXPECT_EQ(dialog.method(), 3);
    EXPECT_DOUBLE_EQ(dialog.amount(), 99.0);
    EXPECT_TRUE(dialog.editedPolygon().isEmpty());

    child<QRadioButton>(dialog, "rbInflate")->click();
    EXPECT_EQ(dialog.method(), 2);
    EXPECT_DOUBLE_EQ(dialog.amount(), 99.0);
    EXPECT_FALSE(child<QLabel>(dialog, "lbUnits")->isVisibleTo(&dialog));

    child<QRadioButton>(dialog, "rbEditPoints")->click();
    auto *text = child<QPlainTextEdit>(dialog, "teGeometry");
    EXPECT_TRUE(text->toPlainText().startsWith(QStringLiteral("0.00 0.00 0.00\n10.12 0.00 0.00\n")));
    // Unchanged text: the vertices as they were, not rounded to the two decimals shown.
    const Tvl::Math::PolyLine3D same = dialog.editedPolygon();
    ASSERT_EQ(same.count(), area.line.count());
    EXPECT_DOUBLE_EQ(same.at(1).x, 10.123456);

    // Too few vertices come out of this text, so accept() must leave the dialog unaccepted. With
    // one more line, "7 8 9", the polygon has three vertices and is accepted. Four lines giving
    // three vertices means one of them is left out, and a line with two numbers gets z = 0.
    text->setPlainText(QStringLiteral("1.5 2.5\n1,2,3\n4 5 6\n"));
    MessageCatcher catcher;
    dialog.accept();
    QApplication::processEvents();
    EXPECT_NE(dialog.result(), int(QDialog::Accepted));
    text->setPlainText(QStringLiteral("1.5 2.5\n1,2,3\n4 5 6\n7 8 9"));
    const Tvl::Math::PolyLine3D edited = dialog.editedPolygon();
    ASSERT_EQ(edited.count(), 3u);
    EXPECT_DOUBLE_EQ(edited.at(0).x, 1.5);
    EXPECT_DOUBLE_EQ(edited.at(0).z, 0.0);
    dialog.accept();
    EXPECT_EQ(dialog.result(), int(QDialog::Accepted));

    // A stored edit action with an area without vertices opens as inflate.
    DiaInflateArea empty(Tvl::Util::GeometryEntry{});
    EXPECT_EQ(empty.method(), 2);
}

TEST_F(GridToolDialogsTest, FillGridLayerAreasAndGeoLocators)
{
    // Area B starts at x = 50, well clear of A, which ends at about 10.12. Their IDs 4 and 9 are
    // what the combo box reports as checked, not their positions in the list.
    Tvl::Util::TvlGeometryCollection areas;
    areas.append(squareArea(QStringLiteral("A"), 4));
    areas.append(squareArea(QStringLiteral("B"), 9, 50.0));
    Tvl::GL::GeoLocCollection locators;
    Tvl::GL::GeoLocator line(QStringLiteral("line"), 0, Tvl::Math::Point3D(0, 0, 0));
    Tvl::Math::PolyLine3D two;
    two.addPoint(Tvl::Math::Point3D(0, 0, 0));
    two.addPoint(Tvl::Math::Point3D(1, 1, 0));
    line.setVertices(two);
    locators.add(line);
    Tvl::GL::GeoLocator square(QStringLiteral("square"), 0, Tvl::Math::Point3D(0, 0, 0));
    square.setVertices(areas.entries()[0].line);
    locators.add(square);
    const Tvl::Math::OrientedBox2D visible(Tvl::Math::Rect2D(0.0, 10.0, 20.0, 0.0));

    DiaFillGridLayer dialog(areas, -1, locators, visible);
    EXPECT_TRUE(dialog.isVisibleArea());
    EXPECT_TRUE(dialog.isHeightSingleValue());
    ASSERT_EQ(dialog.selectedPolygons().size(), 1u);
    EXPECT_EQ(dialog.selectedPolygons()[0].count(), 5u); // closed
    // Only the square is offered, as the line encloses nothing.
    auto *geo = child<Tvl::Widgets::QCheckComboBox>(dialog, "cmbGeoLocators");
    EXPECT_EQ(geo->checkedItemIdSet().size(), 1u);
    // The current area -1 takes the last one.
    auto *list = child<Tvl::Widgets::QCheckComboBox>(dialog, "cmbSelectedAreas");
    EXPECT_EQ(list->checkedItemIdSet(), std::set<int>({9}));
    // Triangulation needs more than one area: its group is disabled while just area 9 is ticked
    // and enabled once 4 and 9 are. updateControls() is called by hand after each change of the
    // ticks made from code.
    child<QRadioButton>(dialog, "rbSelectedArea")->click();
    EXPECT_FALSE(child<QGroupBox>(dialog, "gbTriangulation")->isEnabled());
    list->setCheckedItemIds({4, 9});
    dialog.updateControls();
    EXPECT_TRUE(child<QGroupBox>(dialog, "gbTriangulation")->isEnabled());
    EXPECT_FALSE(dialog.isMergeAreas());

    list->setCheckedItemIds({});
    dialog.updateControls();
    MessageCatcher catcher;
    // accept() is queued so that it runs inside the event loop below, where the catcher's 20 ms
    // timer can fire and close the box. The loop ends after 300 ms, which leaves room for several
    // ticks.
    QTimer::singleShot(0, &dialog, [&dialog]() { dialog.accept(); });
    QEventLoop loop;
    QTimer::singleShot(300, &loop, &QEventLoop::quit);
    loop.exec();
    ASSERT_FALSE(catcher.texts.isEmpty());
    EXPECT_EQ(catcher.texts.back(), QStringLiteral("No Areas are selected."));
    EXPECT_NE(dialog.result(), int(QDialog::Accepted));
    // A refused accept must not have stored any choice.
    EXPECT_FALSE(QSettings().contains("DiaFillGridLayer/AreaSelAreas"));

    // Without areas and geo-locators the visible area is ticked whatever was stored.
    QSettings().setValue("DiaFillGridLayer/AreaSelAreas", true);
    DiaFillGridLayer bare({}, -1, {}, visible);
    EXPECT_TRUE(bare.isVisibleArea());
}
