/*
 * Checks the shape dialog through its public calls and its named child widgets: the vertices that
 * createShape returns for each type, the controls shown for a type, and what OK and Cancel leave
 * in the settings. Coordinates are x east and y north with bearings clockwise from north, around
 * one fixed centre. The tests share the DiaCreateShape settings group, which the fixture empties
 * before and after each of them, so the expected defaults do not depend on their order.
 */
#include "planning/widgets/DiaCreateShape.h"

#include "testing/WidgetScreenshot.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <cmath>

using Tvl::Math::Point3D;
using Tvl::Math::PolyLine3D;
using Tvl::Planning::DiaCreateShape;

namespace {

class DiaCreateShapeTest : public ::testing::Test
{
protected:
    // The dialog restores its last choices from this group, so leftovers of an earlier run would
    // replace the defaults the tests count on.
    void SetUp() override { QSettings().remove(QStringLiteral("DiaCreateShape")); }
    void TearDown() override { QSettings().remove(QStringLiteral("DiaCreateShape")); }

    // Uses EXPECT because googletest's ASSERT macros work only in functions returning void; the
    // message names the widget that was not found.
    template <typename T> static T *child(QWidget &dialog, const char *name)
    {
        T *widget = dialog.findChild<T *>(name);
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    // Looks the type up by its item data, so the order of the combo's entries does not matter.
    static void selectType(DiaCreateShape &dialog, int type)
    {
        auto *combo = child<QComboBox>(dialog, "cmbType");
        combo->setCurrentIndex(combo->findData(type));
    }

    static void setDimension(DiaCreateShape &dialog, int number, const QString &text)
    {
        // A named variable, so that the pointer from constData stays valid during the search.
        const QByteArray name = "edtDimension" + QByteArray::number(number);
        child<QLineEdit>(dialog, name.constData())->setText(text);
    }

    // The height of 77 is there to be ignored: the vertices are expected at z 0, which a copied
    // centre height would break.
    const Point3D centre{1000.0, 2000.0, 77.0};
};

void expectPoint(const Point3D &p, double x, double y)
{
    EXPECT_NEAR(p.x, x, 1e-9);
    EXPECT_NEAR(p.y, y, 1e-9);
    EXPECT_EQ(p.z, 0.0);
}

} // namespace

// The default diameter 10 gives radius 5. The 21 vertices are 20 around the circle, 360 / 20 = 18
// degrees apart, plus the first one repeated to close the line.
TEST_F(DiaCreateShapeTest, DefaultCircleHasTwentyOneVerticesOnRadiusFive)
{
    DiaCreateShape dialog(centre);
    EXPECT_EQ(child<QLineEdit>(dialog, "edtCenterE")->text(), QStringLiteral("1000.000"));
    EXPECT_EQ(child<QLineEdit>(dialog, "edtDimension1")->text(), QStringLiteral("10.000"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Shape Creator"));
    EXPECT_FALSE(dialog.windowIcon().isNull());
    const PolyLine3D line = dialog.createShape();
    ASSERT_EQ(line.count(), 21u);
    for (uint32_t i = 0; i < line.count(); ++i) {
        EXPECT_NEAR(std::hypot(line.at(i).x - 1000.0, line.at(i).y - 2000.0), 5.0, 1e-9);
        EXPECT_EQ(line.at(i).z, 0.0);
    }
    expectPoint(line.at(0), 1000.0, 2005.0);
    expectPoint(line.at(20), 1000.0, 2005.0);
    // Clockwise: the second vertex 18 degrees east of north.
    expectPoint(line.at(1), 1000.0 + 5.0 * std::sin(M_PI / 10.0), 2000.0 + 5.0 * std::cos(M_PI / 10.0));
}

// A diameter of 30 puts the tips at radius 15 and the inner corners at a third of that, 5. Ten
// vertices lie 36 degrees apart, tips at even indices, and the eleventh closes the star.
TEST_F(DiaCreateShapeTest, StarOfThirtyAlternatesRadiiFifteenAndFive)
{
    DiaCreateShape dialog(centre);
    selectType(dialog, DiaCreateShape::Star);
    setDimension(dialog, 1, QStringLiteral("30"));
    const PolyLine3D line = dialog.createShape();
    ASSERT_EQ(line.count(), 11u);
    for (uint32_t i = 0; i < 10; ++i) {
        const double r = std::hypot(line.at(i).x - 1000.0, line.at(i).y - 2000.0);
        EXPECT_NEAR(r, i % 2 == 0 ? 15.0 : 5.0, 1e-9) << i;
    }
    // Bearing 108 degrees at radius 5.
    expectPoint(line.at(3), 1000.0 + 4.755282581475768, 2000.0 - 1.545084971874737);
    // The closing vertex is the tip due north again, 15 above the centre.
    expectPoint(line.at(10), 1000.0, 2015.0);
}

// The closing vertex must equal the first exactly, hence EXPECT_EQ without a tolerance. The
// absolute distances accept the corners in any order and direction.
TEST_F(DiaCreateShapeTest, OrientedBoxIsClosedWithFiveVertices)
{
    DiaCreateShape dialog(centre);
    selectType(dialog, DiaCreateShape::OrientedBox);
    const PolyLine3D line = dialog.createShape();
    ASSERT_EQ(line.count(), 5u);
    EXPECT_EQ(line.at(0).x, line.at(4).x);
    EXPECT_EQ(line.at(0).y, line.at(4).y);
    // Width 10 across, height 20 along heading 0: the corners at +-5, +-10.
    for (uint32_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(std::abs(line.at(i).x - 1000.0), 5.0, 1e-9) << i;
        EXPECT_NEAR(std::abs(line.at(i).y - 2000.0), 10.0, 1e-9) << i;
    }
}

// Each stroke runs from the centre to one end, on to the opposite end and back, which adds three
// vertices to the starting one: 1 + 2 * 3 = 7 for two strokes and 1 + 4 * 3 = 13 for four.
TEST_F(DiaCreateShapeTest, ArmShapesPassThroughTheCentre)
{
    struct Case
    {
        int type;
        uint32_t count;
        std::vector<uint32_t> atCentre;
    };
    const Case cases[] = {
        {DiaCreateShape::Cross, 7, {0, 3, 6}},
        {DiaCreateShape::Plus, 7, {0, 3, 6}},
        {DiaCreateShape::Asterisk, 13, {0, 3, 6, 9, 12}},
    };
    for (const Case &c : cases) {
        // A new dialog for each case keeps the cases independent of each other.
        DiaCreateShape dialog(centre);
        selectType(dialog, c.type);
        const PolyLine3D line = dialog.createShape();
        ASSERT_EQ(line.count(), c.count) << c.type;
        for (uint32_t i : c.atCentre)
            expectPoint(line.at(i), 1000.0, 2000.0);
    }
    DiaCreateShape cross(centre);
    selectType(cross, DiaCreateShape::Cross);
    const PolyLine3D diagonals = cross.createShape();
    // With the default width 10 and height 20 the ends lie 5 east or west and 10 north or south of
    // the centre; the diagonals combine both offsets, the arms of the plus use one each.
    expectPoint(diagonals.at(1), 1005.0, 2010.0);
    expectPoint(diagonals.at(2), 995.0, 1990.0);
    expectPoint(diagonals.at(4), 995.0, 2010.0);
    expectPoint(diagonals.at(5), 1005.0, 1990.0);
    DiaCreateShape plus(centre);
    selectType(plus, DiaCreateShape::Plus);
    const PolyLine3D arms = plus.createShape();
    expectPoint(arms.at(1), 1000.0, 2010.0);
    expectPoint(arms.at(2), 1000.0, 1990.0);
    expectPoint(arms.at(4), 995.0, 2000.0);
    expectPoint(arms.at(5), 1005.0, 2000.0);
}

// Unreadable text gives size 0 and puts all vertices on the centre. First and last are then equal
// already, so the circle has 20 vertices instead of 21 and the star 10 instead of 11. The text
// stays in the field when the type changes.
TEST_F(DiaCreateShapeTest, TextThatIsNoNumberCountsZero)
{
    DiaCreateShape dialog(centre);
    setDimension(dialog, 1, QStringLiteral("ten"));
    const PolyLine3D circle = dialog.createShape();
    // All on the centre: closing adds nothing.
    ASSERT_EQ(circle.count(), 20u);
    expectPoint(circle.at(7), 1000.0, 2000.0);
    selectType(dialog, DiaCreateShape::Star);
    EXPECT_EQ(dialog.createShape().count(), 10u);
}

TEST_F(DiaCreateShapeTest, ControlsFollowTheType)
{
    DiaCreateShape dialog(centre);
    // isVisible is false for every child of a window that is not shown, so the checks need the
    // dialog on screen.
    dialog.show();
    auto *label1 = child<QLabel>(dialog, "lbDimension1");
    auto *label2 = child<QLabel>(dialog, "lbDimension2");
    auto *label3 = child<QLabel>(dialog, "lbDimension3");
    auto *count = child<QSpinBox>(dialog, "spVertexCount");
    EXPECT_EQ(label1->text(), QStringLiteral("Diameter:"));
    EXPECT_FALSE(label2->isVisible());
    EXPECT_TRUE(count->isVisible());
    selectType(dialog, DiaCreateShape::OrientedBox);
    EXPECT_EQ(label1->text(), QStringLiteral("Width:"));
    EXPECT_EQ(label2->text(), QStringLiteral("Height:"));
    EXPECT_EQ(label3->text(), QStringLiteral("Orientation(") + QChar(0xB0) + QStringLiteral("):"));
    EXPECT_TRUE(label3->isVisible());
    EXPECT_FALSE(count->isVisible());
    // Covers the middle case of two dimensions, after the circle with one and the box with three.
    selectType(dialog, DiaCreateShape::Plus);
    EXPECT_TRUE(label2->isVisible());
    EXPECT_FALSE(label3->isVisible());
    Tvl::Testing::screenshot(dialog, QStringLiteral("DiaCreateShape"));
}

// The inner blocks destroy each dialog before the next one is built, so values can pass between
// them only through the settings.
TEST_F(DiaCreateShapeTest, OkStoresChoicesAndUnknownShapeRestoresCircle)
{
    {
        DiaCreateShape dialog(centre);
        selectType(dialog, DiaCreateShape::Star);
        setDimension(dialog, 1, QStringLiteral("42"));
        dialog.accept();
    }
    {
        DiaCreateShape dialog(centre);
        EXPECT_EQ(child<QComboBox>(dialog, "cmbType")->currentData().toInt(), int(DiaCreateShape::Star));
        // The text comes back as typed, not in the three-decimal form of the default 10.000.
        EXPECT_EQ(child<QLineEdit>(dialog, "edtDimension1")->text(), QStringLiteral("42"));
        EXPECT_EQ(child<QLabel>(dialog, "lbDimension1")->text(), QStringLiteral("Diameter:"));
    }
    QSettings settings;
    // No type has the value 7, so the dialog falls back to the circle, yet it still takes over the
    // stored dimension 42 and the vertex count 8.
    settings.setValue(QStringLiteral("DiaCreateShape/Shape"), 7);
    settings.setValue(QStringLiteral("DiaCreateShape/VertexCount"), 8);
    DiaCreateShape dialog(centre);
    EXPECT_EQ(child<QComboBox>(dialog, "cmbType")->currentData().toInt(), int(DiaCreateShape::Circle));
    EXPECT_EQ(child<QLineEdit>(dialog, "edtDimension1")->text(), QStringLiteral("42"));
    EXPECT_EQ(child<QSpinBox>(dialog, "spVertexCount")->value(), 8);
}

// Cancel saves where the window was but not what was chosen in it, so the geometry key is present
// while the shape key is not.
TEST_F(DiaCreateShapeTest, CancelKeepsTheStoredShape)
{
    DiaCreateShape dialog(centre);
    selectType(dialog, DiaCreateShape::Cross);
    dialog.reject();
    QSettings settings;
    EXPECT_FALSE(settings.contains(QStringLiteral("DiaCreateShape/Shape")));
    EXPECT_TRUE(settings.contains(QStringLiteral("DiaCreateShape/geometry")));
}
