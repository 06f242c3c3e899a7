#include "planning/widgets/DiaEditGeoLoc.h"

#include "planning/geolocators/GLMetaDef.h"
#include "planning/geolocators/GLSetup.h"
#include "testing/WidgetScreenshot.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

using Tvl::AppWidgets::DiaEditGeoLoc;
using Tvl::GL::GeoLocator;
using Tvl::GL::GLMetaDef;
using Tvl::GL::GLSetup;
using Tvl::Math::Point3D;
using Tvl::Math::PolyLine3D;

namespace {

template <typename T> T *child(QWidget &dialog, const char *name)
{
    T *widget = dialog.findChild<T *>(name);
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

PolyLine3D lineOf(std::initializer_list<Point3D> points)
{
    PolyLine3D line;
    for (const Point3D &p : points)
        line.addPoint(p);
    return line;
}

GeoLocator locatorWith(const PolyLine3D &shape)
{
    GeoLocator locator;
    locator.setId(12);
    locator.setDescription(QStringLiteral("Wreck"));
    locator.setVertices(shape);
    locator.setTime(QDateTime(QDate(2024, 3, 1), QTime(10, 20, 30), Qt::UTC));
    locator.setMeanDeltaX(1.5);
    locator.setMeanMp(250.0);
    locator.setColour(Qt::red);
    locator.setSourceKind(3);
    locator.setImageFile(QStringLiteral("wreck.jpg"));
    return locator;
}

const PolyLine3D square = lineOf({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {0, 0, 0}});

class DiaEditGeoLocTest : public ::testing::Test
{
protected:
    void SetUp() override { QSettings().remove(QStringLiteral("DiaEditGeoLoc")); }
    void TearDown() override { QSettings().remove(QStringLiteral("DiaEditGeoLoc")); }

    GLMetaDef metaDef()
    {
        const QString path = m_dir.filePath(QStringLiteral("Survey.csv"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#Tarvelin GL MetaDef,Version=1\n"
                   "#MetaFieldLabels=Kind,Material\n"
                   "#MetaFieldValues2=steel,wood\n"
                   "1,Rock,,,,,,,granite,large,,,\n"
                   "2,Buoy,,,,,,,,,,,\n");
        file.close();
        GLMetaDef def;
        EXPECT_TRUE(def.parse(path));
        return def;
    }

    static void setGeometry(DiaEditGeoLoc &dialog, const QString &text)
    {
        child<QPlainTextEdit>(dialog, "teGeometry")->setPlainText(text);
    }

    QTemporaryDir m_dir;
};

} // namespace

TEST_F(DiaEditGeoLocTest, GeometryLinesReadAsTheyCan)
{
    struct Case
    {
        QString text;
        PolyLine3D expected;
    };
    const PolyLine3D previous = lineOf({{7, 8, 9}});
    const Case cases[] = {
        {QStringLiteral("1 2"), lineOf({{1, 2, 0}})},
        {QStringLiteral("1,5 2,5"), previous},
        {QStringLiteral("1\t2\t3"), lineOf({{1, 2, 3}})},
        {QStringLiteral("1 2 3 4"), lineOf({{1, 2, 3}})},
        {QString(), previous},
        {QStringLiteral("x y\n  4   5  \n"), lineOf({{4, 5, 0}})},
    };
    for (const Case &c : cases) {
        DiaEditGeoLoc dialog(locatorWith(previous), false, QString());
        setGeometry(dialog, c.text);
        const PolyLine3D result = dialog.getGeoLocator().shape();
        EXPECT_TRUE(result.fuzzyEquals(c.expected, 0.0)) << c.text.toStdString();
    }
}

TEST_F(DiaEditGeoLocTest, CloseGeometryClosesTrianglesButNotTwoVertices)
{
    DiaEditGeoLoc triangle(locatorWith(lineOf({{0, 0, 0}})), false, QString());
    setGeometry(triangle, QStringLiteral("0 0 0\n5 0 0\n5 5 0\n"));
    child<QCheckBox>(triangle, "cbCloseGeometry")->setChecked(true);
    const PolyLine3D closed = triangle.getGeoLocator().shape();
    ASSERT_EQ(closed.count(), 4u);
    EXPECT_TRUE(closed.isClosed());

    DiaEditGeoLoc two(locatorWith(lineOf({{0, 0, 0}})), false, QString());
    setGeometry(two, QStringLiteral("0 0 0\n5 0 0\n"));
    child<QCheckBox>(two, "cbCloseGeometry")->setChecked(true);
    EXPECT_EQ(two.getGeoLocator().shape().count(), 2u);
}

TEST_F(DiaEditGeoLocTest, ClosedSquareShowsFourLinesAndOpensOnUncheck)
{
    DiaEditGeoLoc dialog(locatorWith(square), false, QString());
    EXPECT_EQ(child<QPlainTextEdit>(dialog, "teGeometry")->toPlainText(),
        QStringLiteral("0.000 0.000 0.000\n10.000 0.000 0.000\n10.000 10.000 0.000\n"
                       "0.000 10.000 0.000\n"));
    auto *close = child<QCheckBox>(dialog, "cbCloseGeometry");
    EXPECT_TRUE(close->isChecked());
    EXPECT_EQ(dialog.getGeoLocator().shape().count(), 5u);
    close->setChecked(false);
    const PolyLine3D open = dialog.getGeoLocator().shape();
    EXPECT_EQ(open.count(), 4u);
    EXPECT_FALSE(open.isClosed());
}

TEST_F(DiaEditGeoLocTest, CloningAClosedPolygonFollowsTheStoredChoice)
{
    QSettings().setValue(QStringLiteral("DiaEditGeoLoc/closeGeometry"), false);
    DiaEditGeoLoc dialog(locatorWith(square), true, QString());
    EXPECT_FALSE(child<QCheckBox>(dialog, "cbCloseGeometry")->isChecked());
    EXPECT_EQ(dialog.getGeoLocator().shape().count(), 4u);

    QSettings().setValue(QStringLiteral("DiaEditGeoLoc/closeGeometry"), true);
    DiaEditGeoLoc closing(locatorWith(square), true, QString());
    EXPECT_TRUE(child<QCheckBox>(closing, "cbCloseGeometry")->isChecked());
    EXPECT_EQ(closing.getGeoLocator().shape().count(), 5u);
}

TEST_F(DiaEditGeoLocTest, AddModeHidesOffsetsAndKeepsUneditedFields)
{
    const GeoLocator in = locatorWith(lineOf({{1, 2, 3}}));
    DiaEditGeoLoc dialog(in, true, QStringLiteral("- Transducer (steered)"));
    dialog.setGeoLocator(true, nullptr, nullptr);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Add Geo Locator - Transducer (steered)"));
    EXPECT_FALSE(child<QDoubleSpinBox>(dialog, "spDX")->isVisible());
    EXPECT_FALSE(child<QDoubleSpinBox>(dialog, "spMP")->isVisible());
    EXPECT_TRUE(child<QDateTimeEdit>(dialog, "dateTimeEdit")->isVisible());
    const GeoLocator out = dialog.getGeoLocator();
    EXPECT_EQ(out.id(), 0);
    EXPECT_EQ(out.meanDeltaX(), 1.5);
    EXPECT_EQ(out.meanMp(), 250.0);
    EXPECT_EQ(out.colour(), in.colour());
    EXPECT_EQ(out.sourceKind(), 3);
    EXPECT_EQ(out.imageFile(), in.imageFile());
    EXPECT_EQ(out.time(), in.time());
    EXPECT_EQ(out.description(), QStringLiteral("Wreck"));
    EXPECT_EQ(out.type(), 0);
}

TEST_F(DiaEditGeoLocTest, EditModeTitleOffsetsAndVisibility)
{
    GeoLocator in = locatorWith(lineOf({{1, 2, 3}}));
    in.setVisible(false);
    DiaEditGeoLoc dialog(in, false, QString());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Geo Locator Properties - ID:12"));
    dialog.setGeoLocator(true, nullptr, nullptr);
    child<QDoubleSpinBox>(dialog, "spDX")->setValue(-4.25);
    const GeoLocator out = dialog.getGeoLocator();
    EXPECT_EQ(out.id(), 12);
    EXPECT_EQ(out.meanDeltaX(), -4.25);
    EXPECT_FALSE(out.isVisible());

    DiaEditGeoLoc hiddenBox(in, false, QString());
    hiddenBox.setGeoLocator(false, nullptr, nullptr);
    EXPECT_TRUE(hiddenBox.getGeoLocator().isVisible());
}

TEST_F(DiaEditGeoLocTest, TypesAndFreeMetaValuesFromTheDefinitions)
{
    const GLMetaDef def = metaDef();
    GLSetup setup;
    setup.setEditDialogItems({Tvl::GL::ItemType, Tvl::GL::ItemMetaField1, Tvl::GL::ItemMetaField2});
    GeoLocator in = locatorWith(lineOf({{1, 2, 3}}));
    in.setType(2);
    in.setMetaValue(0, QStringLiteral("small"));
    DiaEditGeoLoc dialog(in, false, QString());
    dialog.setGeoLocator(true, &setup, &def);
    dialog.show();
    auto *type = child<QComboBox>(dialog, "cmbType");
    ASSERT_EQ(type->count(), 3);
    EXPECT_EQ(type->itemText(0), QStringLiteral("<Unknown>"));
    EXPECT_EQ(type->itemText(2), QStringLiteral("Buoy"));
    EXPECT_EQ(type->currentText(), QStringLiteral("Buoy"));
    EXPECT_EQ(child<QLabel>(dialog, "lbMeta1")->text(), QStringLiteral("Kind:"));
    EXPECT_EQ(child<QLabel>(dialog, "lbMeta3")->text(), QStringLiteral("Meta3:"));
    EXPECT_FALSE(child<QComboBox>(dialog, "cmbMeta3")->isVisible());
    EXPECT_FALSE(child<QDateTimeEdit>(dialog, "dateTimeEdit")->isVisible());
    auto *material = child<QComboBox>(dialog, "cmbMeta2");
    EXPECT_EQ(material->count(), 2);
    EXPECT_EQ(material->currentText(), QStringLiteral("steel"));
    Tvl::Testing::screenshot(dialog, QStringLiteral("DiaEditGeoLoc"));
    const GeoLocator out = dialog.getGeoLocator();
    EXPECT_EQ(out.type(), 2);
    EXPECT_EQ(out.metaValue(0).toString(), QStringLiteral("small"));
    EXPECT_EQ(out.metaValue(1).toString(), QStringLiteral("steel"));
    EXPECT_EQ(out.metaValue(2).toString(), QString());
    // Unchanged time: shown in local time and read back as UTC.
    EXPECT_EQ(out.time(), in.time());

    in.setType(9);
    DiaEditGeoLoc unknown(in, false, QString());
    unknown.setGeoLocator(true, &setup, &def);
    EXPECT_EQ(child<QComboBox>(unknown, "cmbType")->currentText(), QStringLiteral("9"));
}

TEST_F(DiaEditGeoLocTest, TypeRelatedMetaShowsPresetsDisabledAndReturnsEmpty)
{
    const GLMetaDef def = metaDef();
    GLSetup setup;
    setup.setMetaFieldMode(GLSetup::MetaRelatedToType);
    setup.setEditDialogItems({Tvl::GL::ItemType, Tvl::GL::ItemMetaField1, Tvl::GL::ItemMetaField2});
    GeoLocator in = locatorWith(lineOf({{1, 2, 3}}));
    in.setType(1);
    in.setMetaValue(0, QStringLiteral("old"));
    DiaEditGeoLoc dialog(in, false, QString());
    dialog.setGeoLocator(true, &setup, &def);
    auto *kind = child<QComboBox>(dialog, "cmbMeta1");
    EXPECT_EQ(kind->currentText(), QStringLiteral("granite"));
    EXPECT_EQ(child<QComboBox>(dialog, "cmbMeta2")->currentText(), QStringLiteral("large"));
    EXPECT_FALSE(kind->isEnabled());
    EXPECT_EQ(dialog.getGeoLocator().metaValue(0).toString(), QString());
    // A type without presets empties all five.
    auto *type = child<QComboBox>(dialog, "cmbType");
    type->setCurrentIndex(type->findData(2));
    EXPECT_EQ(kind->currentText(), QString());
}

TEST_F(DiaEditGeoLocTest, AcceptStoresAndCancelRemovesLastDescription)
{
    QSettings settings;
    {
        DiaEditGeoLoc dialog(locatorWith(lineOf({{1, 2, 3}})), true, QString());
        child<QLineEdit>(dialog, "edtDescription")->setText(QStringLiteral("Anchor"));
        child<QCheckBox>(dialog, "cbCloseGeometry")->setChecked(true);
        dialog.accept();
    }
    EXPECT_EQ(settings.value(QStringLiteral("DiaEditGeoLoc/LastDescription")).toString(),
        QStringLiteral("Anchor"));
    EXPECT_TRUE(settings.value(QStringLiteral("DiaEditGeoLoc/closeGeometry")).toBool());
    settings.remove(QStringLiteral("DiaEditGeoLoc/geometry"));
    {
        DiaEditGeoLoc dialog(locatorWith(lineOf({{1, 2, 3}})), true, QString());
        dialog.reject();
    }
    EXPECT_FALSE(settings.contains(QStringLiteral("DiaEditGeoLoc/LastDescription")));
    EXPECT_TRUE(settings.contains(QStringLiteral("DiaEditGeoLoc/geometry")));
}

TEST_F(DiaEditGeoLocTest, ShapeTemplateReplacesTheGeometryAroundItsCentre)
{
    QSettings().remove(QStringLiteral("DiaCreateShape"));
    DiaEditGeoLoc dialog(locatorWith(square), false, QString());
    dialog.show();
    QTimer::singleShot(0, [] {
        QWidget *creator = QApplication::activeModalWidget();
        ASSERT_NE(creator, nullptr);
        EXPECT_EQ(creator->findChild<QLineEdit *>("edtCenterE")->text(), QStringLiteral("5.000"));
        EXPECT_EQ(creator->findChild<QLineEdit *>("edtCenterN")->text(), QStringLiteral("5.000"));
        static_cast<QDialog *>(creator)->accept();
    });
    child<QCheckBox>(dialog, "cbCloseGeometry")->setChecked(false);
    child<QToolButton>(dialog, "btnCreateShape")->click();
    const QStringList lines = child<QPlainTextEdit>(dialog, "teGeometry")
                                  ->toPlainText()
                                  .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 20);
    EXPECT_EQ(lines.first(), QStringLiteral("5.000 10.000 0.000"));
    EXPECT_TRUE(child<QCheckBox>(dialog, "cbCloseGeometry")->isChecked());
    EXPECT_EQ(dialog.getGeoLocator().shape().count(), 21u);
    EXPECT_EQ(dialog.getGeoLocator().description(), QStringLiteral("Wreck"));
}
