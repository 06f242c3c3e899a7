/*
 * Drives the coordinate system import dialog through its real widgets, found by object name, and
 * checks the description and definition it hands back after OK. The dialog is built on the stack
 * and never run with exec(): a test picks an input mode, fills in the fields, clicks OK and reads
 * the result directly. Where the definition is exported rather than passed through, two tests
 * project a known point with it and compare coordinates instead of relying on the exact text.
 */
#include "geodesy/GdalData.h"
#include "geodesy/GeoTransform.h"
#include "geodesy/widgets/DiaImportGeo.h"
#include "math/Point3D.h"

#include "surveyconfig/widgets/tests/MessageBoxCatcher.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

using Tvl::GeoWidgets::DiaImportGeo;
using Tvl::Math::CRSDef;

namespace {

class DiaImportGeoTest : public ::testing::Test
{
protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no dialog is built without
    // the GDAL data.
    void SetUp() override { ASSERT_TRUE(Tvl::GDALWrapper::initGdalData()); }

    // Both the type T and the object name must match, so renaming a widget in the form shows up
    // here at run time, not at compile time. EXPECT is used because ASSERT macros need a function
    // returning void.
    template<typename T>
    static T *child(const QObject &dialog, const char *name)
    {
        T *found = dialog.findChild<T *>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    static QPushButton *okButton(const DiaImportGeo &dialog)
    {
        return child<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Ok);
    }

    // Takes longitude before latitude, in degrees. The transform overwrites the point in place, so
    // the returned x and y are in the units of the target system.
    static Tvl::Math::Point3D project(const QString &proj4, double lon, double lat)
    {
        Tvl::GDALWrapper::GeoTransform transform(CRSDef::wgs84(), CRSDef::fromProj4(proj4), 0);
        Tvl::Math::Point3D point(lon, lat, 0.0);
        EXPECT_TRUE(transform.transform(point)) << proj4.toStdString();
        return point;
    }
};

} // namespace

TEST_F(DiaImportGeoTest, OkAtOnceGivesTheOfferedCode)
{
    DiaImportGeo dialog({});
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Import Coordinate Reference System"));
    EXPECT_TRUE(child<QRadioButton>(dialog, "rbEPSG")->isChecked());
    EXPECT_FALSE(child<QPlainTextEdit>(dialog, "teDefString")->isEnabled());
    okButton(dialog)->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.description(), QStringLiteral("EPSG:28992"));
    // The export carries the shift to WGS 84: RD puts 52 N 4.9 E where cs2cs EPSG:4326
    // EPSG:28992 does.
    EXPECT_TRUE(dialog.definition().contains(QStringLiteral("+towgs84=")))
        << dialog.definition().toStdString();
    // A definition that lost the datum shift would still project, but miss these values by far
    // more than the 2 mm tolerance.
    const Tvl::Math::Point3D rd = project(dialog.definition(), 4.9, 52.0);
    EXPECT_NEAR(rd.x, 121542.972, 0.002);
    EXPECT_NEAR(rd.y, 445847.830, 0.002);
}

// The zone is ceil((lon + 180) / 6), so a longitude on a zone boundary belongs to the zone west of
// it: 0 gives 30, not 31, and 180 gives 60 without a special case. Longitude 3 gives 30.5, rounded
// up to 31. Latitude 0 counts as north (32600 + zone); -0.1 is south (32700 + zone).
TEST_F(DiaImportGeoTest, AutoUtmKeepsTheCeilingRule)
{
    struct Case
    {
        // Latitude comes first here, the reverse of project().
        double lat;
        double lon;
        int code;
    };
    for (const Case &c : { Case { 0, 0, 32630 }, Case { -0.1, 3, 32731 }, Case { 10, 180, 32660 } }) {
        DiaImportGeo dialog({});
        child<QRadioButton>(dialog, "rbAutoUTM")->click();
        child<QDoubleSpinBox>(dialog, "spLat")->setValue(c.lat);
        child<QDoubleSpinBox>(dialog, "spLon")->setValue(c.lon);
        EXPECT_TRUE(okButton(dialog)->isEnabled());
        okButton(dialog)->click();
        EXPECT_EQ(dialog.description(), QStringLiteral("Auto UTM - EPSG:") + QString::number(c.code));
        EXPECT_TRUE(dialog.definition().contains(QStringLiteral("+proj=utm")));
    }
}

TEST_F(DiaImportGeoTest, UnknownCodeIsRefusedWithGdalsCode)
{
    DiaImportGeo dialog({});
    QLineEdit *code = child<QLineEdit>(dialog, "edtEPSG");
    // Selecting everything first makes the typed keys replace the offered code instead of adding
    // to it.
    code->selectAll();
    QTest::keyClicks(code, QStringLiteral("0"));
    EXPECT_FALSE(okButton(dialog)->isEnabled());
    code->selectAll();
    QTest::keyClicks(code, QStringLiteral("999999"));
    // The form only rules out input such as 0; whether a code exists is found out on the click.
    EXPECT_TRUE(okButton(dialog)->isEnabled());
    // Shown explicitly, since the final isVisible() check would otherwise fail even when the
    // dialog stays open.
    dialog.show();
    MessageBoxCatcher catcher(QMessageBox::Ok);
    okButton(dialog)->click();
    EXPECT_EQ(catcher.texts,
        QStringList { QStringLiteral(
            "The input is invalid, CRS could not be created. Error Code = 6") });
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(DiaImportGeoTest, PredefinedEntryIsHandedBackUnchecked)
{
    // One entry is given by number and one by text, to cover both forms in the text field.
    const std::vector<CRSDef> list { CRSDef(23031),
        CRSDef::fromProj4(QStringLiteral("+proj=utm +zone=32 +ellps=WGS84 +tvldescr=Mine")) };
    DiaImportGeo dialog(list);
    auto *text = child<QPlainTextEdit>(dialog, "teDefString");
    EXPECT_TRUE(text->toPlainText().isEmpty());
    child<QRadioButton>(dialog, "rbPredefined")->click();
    // Switching to the predefined mode fills in the first entry at once, without touching the
    // combo box.
    EXPECT_EQ(text->toPlainText(), QStringLiteral("23031"));
    child<QComboBox>(dialog, "cmbPredefined")->setCurrentIndex(1);
    EXPECT_EQ(text->toPlainText(), QStringLiteral("+proj=utm +zone=32 +ellps=WGS84 +tvldescr=Mine"));
    okButton(dialog)->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.description(), QStringLiteral("Mine"));
    // The +tvldescr part supplies the description yet stays in the definition, so the text comes
    // back unaltered.
    EXPECT_EQ(dialog.definition(), QStringLiteral("+proj=utm +zone=32 +ellps=WGS84 +tvldescr=Mine"));
}

TEST_F(DiaImportGeoTest, Proj4TextKeptAsTypedWithItsName)
{
    DiaImportGeo dialog({});
    child<QRadioButton>(dialog, "rbProj4")->click();
    // Empty text keeps OK disabled, and click() on a disabled button does nothing, so the results
    // below also show that entering text enabled it.
    EXPECT_FALSE(okButton(dialog)->isEnabled());
    auto *text = child<QPlainTextEdit>(dialog, "teDefString");
    text->setPlainText(QStringLiteral("+proj=utm +zone=31 +ellps=WGS84"));
    okButton(dialog)->click();
    EXPECT_EQ(dialog.description(), QStringLiteral("from Proj4"));
    EXPECT_EQ(dialog.definition(), QStringLiteral("+proj=utm +zone=31 +ellps=WGS84"));
}

TEST_F(DiaImportGeoTest, WktIsExportedAsProj4)
{
    DiaImportGeo dialog({});
    child<QRadioButton>(dialog, "rbWKT")->click();
    child<QPlainTextEdit>(dialog, "teDefString")
        ->setPlainText(QStringLiteral(
            "PROJCS[\"WGS 84 / UTM zone 31N\",GEOGCS[\"WGS 84\",DATUM[\"WGS_1984\",SPHEROID[\"WGS "
            "84\",6378137,298.257223563]],PRIMEM[\"Greenwich\",0],UNIT[\"degree\",0.0174532925199433]],"
            "PROJECTION[\"Transverse_Mercator\"],PARAMETER[\"latitude_of_origin\",0],PARAMETER["
            "\"central_meridian\",3],PARAMETER[\"scale_factor\",0.9996],PARAMETER[\"false_easting\","
            "500000],PARAMETER[\"false_northing\",0],UNIT[\"metre\",1]]"));
    okButton(dialog)->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.description(), QStringLiteral("from Wkt"));
    // The central meridian is 3, so 4.9 E lies east of it and x must exceed the false easting of
    // 500000.
    const Tvl::Math::Point3D utm = project(dialog.definition(), 4.9, 52.0);
    // cs2cs EPSG:4326 EPSG:32631: 630430.271 5762742.653
    EXPECT_NEAR(utm.x, 630430.271, 0.002);
    EXPECT_NEAR(utm.y, 5762742.653, 0.002);
}
