#include "lineplanning/DiaClipLines.h"
#include "lineplanning/DiaCrossLines.h"
#include "lineplanning/DiaWingLines.h"
#include "lineplanning/GeoLocatorHandling.h"
#include "lineplanning/LinePlanningHandling.h"

#include "MessageBoxWatcher.h"
#include "PlanningDialogTestSupport.h"
#include "testing/TestLines.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>

#include <gtest/gtest.h>

using PlanningDialogTestSupport::forgetSettings;
using Tvl::GL::GeoLocator;
using Tvl::Math::Point3D;
using Tvl::Planning::PlannedLine;
using Tvl::Planning::PlannedLineList;
using Tvl::Testing::lineOf;

namespace {

PlannedLine lineOfLength100(const QString &name)
{
    PlannedLine line;
    line.setId(4);
    line.setName(name);
    line.setVertices(lineOf({ { 0, 0 }, { 100, 0 } }), 500.0);
    return line;
}

QStringList namesOf(const PlannedLineList &list)
{
    QStringList names;
    for (int k = 0; k < list.count(); ++k)
        names << list.lineAt(k)->name();
    return names;
}

template <typename T> T *child(QWidget &dialog, const char *name)
{
    T *widget = dialog.findChild<T *>(name);
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

} // namespace

TEST(DiaWingLinesTest, GeneratesPortThenStarboardAndKeepsItsChoices)
{
    forgetSettings("DiaWingLines");
    {
        DiaWingLines dialog(lineOfLength100("A"));
        EXPECT_EQ(dialog.windowTitle(), "Create Wing Lines");
        EXPECT_DOUBLE_EQ(child<QDoubleSpinBox>(dialog, "spInterval")->value(), 20.0);
        EXPECT_EQ(child<QSpinBox>(dialog, "spPort")->value(), 1);
        EXPECT_TRUE(dialog.lines().isEmpty());
        child<QSpinBox>(dialog, "spPort")->setValue(2);
        child<QSpinBox>(dialog, "spStarboard")->setValue(0);
        Tvl::Testing::screenshot(dialog, "wing_lines");
        dialog.accept();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        const PlannedLineList lines = dialog.lines();
        EXPECT_EQ(namesOf(lines), QStringList({ "A_P_-20", "A_P_-40" }));
        EXPECT_EQ(lines.lineAt(0)->id(), 1);
        EXPECT_EQ(lines.lineAt(1)->id(), 2);
        // Port is left of travel: north of an eastward line.
        EXPECT_NEAR(lines.lineAt(1)->geometry().firstPoint().y, 40.0, 1e-9);
    }
    QSettings settings;
    EXPECT_EQ(settings.value("DiaWingLines/PortCount").toInt(), 2);
    settings.setValue("DiaWingLines/PortCount", 5000);
    settings.setValue("DiaWingLines/StbdCount", 5000);
    DiaWingLines again(lineOfLength100("A"));
    EXPECT_EQ(child<QSpinBox>(again, "spPort")->value(), 999);
    EXPECT_EQ(child<QSpinBox>(again, "spStarboard")->value(), 5000);
    child<QDoubleSpinBox>(again, "spInterval")->setValue(7.5);
    again.reject();
    EXPECT_DOUBLE_EQ(QSettings().value("DiaWingLines/Interval").toDouble(), 7.5);
}

TEST(DiaCrossLinesTest, DefaultsReferenceTextAndGeneration)
{
    forgetSettings("DiaCrossLines");
    DiaCrossLines dialog(lineOfLength100("L4"));
    EXPECT_EQ(child<QLabel>(dialog, "lbRefLine")->text(), "L4, length:100.0, 2 points.");
    const Tvl::Planning::CrossLineParameters p = dialog.parameters();
    EXPECT_FALSE(p.useStartDistance);
    EXPECT_DOUBLE_EQ(p.endDistance, 100.0);
    EXPECT_TRUE(p.byInterval);
    EXPECT_EQ(p.lineCount, 10);
    EXPECT_DOUBLE_EQ(p.lineInterval, 20.0);
    EXPECT_DOUBLE_EQ(p.portSideLength, 100.0);
    EXPECT_FALSE(child<QDoubleSpinBox>(dialog, "spStartDOL")->isEnabled());
    EXPECT_FALSE(child<QSpinBox>(dialog, "spLineCount")->isEnabled());
    EXPECT_TRUE(child<QDoubleSpinBox>(dialog, "spInterval")->isEnabled());
    Tvl::Testing::screenshot(dialog, "cross_lines");

    dialog.accept();
    EXPECT_EQ(namesOf(dialog.lines()),
        QStringList({ "L4_X_0", "L4_X_20", "L4_X_40", "L4_X_60", "L4_X_80", "L4_X_100" }));
    EXPECT_NEAR(dialog.lines().lineAt(0)->geometry().totalLength(), 200.0, 1e-9);

    // The next use starts from what was accepted.
    DiaCrossLines again(lineOfLength100("L4"));
    child<QRadioButton>(again, "rbByFixedNumber")->click();
    EXPECT_TRUE(child<QSpinBox>(again, "spLineCount")->isEnabled());
    EXPECT_FALSE(child<QDoubleSpinBox>(again, "spInterval")->isEnabled());
    child<QSpinBox>(again, "spLineCount")->setValue(4);
    again.accept();
    EXPECT_EQ(namesOf(again.lines()), QStringList({ "L4_X_0", "L4_X_33", "L4_X_67", "L4_X_100" }));
    EXPECT_FALSE(QSettings().value("DiaCrossLines/UseInterval").toBool());
}

TEST(DiaCrossLinesTest, TooManyLinesAreRefused)
{
    forgetSettings("DiaCrossLines");
    PlannedLine longLine = lineOfLength100("Long");
    longLine.setVertices(lineOf({ { 0, 0 }, { 1e8, 0 } }), 0.0);
    DiaCrossLines dialog(longLine);
    child<QDoubleSpinBox>(dialog, "spInterval")->setValue(0.01);
    MessageBoxWatcher watcher;
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    ASSERT_EQ(watcher.seen().size(), 1);
    EXPECT_EQ(watcher.seen()[0].icon, QMessageBox::Critical);
    EXPECT_TRUE(dialog.lines().isEmpty());
}

namespace {

class DiaClipLinesTest : public testing::Test
{
protected:
    void SetUp() override
    {
        forgetSettings("DiaClipLines");
        auto *collection = geoLocators.collectionWrapper()->lockCollection(false);
        GeoLocator point("Point", 2, Point3D(1, 1));
        collection->add(point);
        GeoLocator box("Box", 2, Point3D(0, 0));
        box.setVertices(lineOf({ { 10, -10 }, { 70, -10 }, { 70, 10 }, { 10, 10 } }));
        collection->add(box);
        geoLocators.collectionWrapper()->unlockQuietly();
        lines.addLine(lineOfLength100("L1"), false);
        PlannedLine area;
        area.setId(9);
        area.setName("Area");
        area.setVertices(lineOf({ { 0, 0 }, { 1, 0 } }), 0.0);
        lines.addLine(area, false);
    }

    LinePlanningHandling planning;
    GeoLocatorHandling geoLocators { &planning };
    PlannedLineList lines;
};

} // namespace

TEST_F(DiaClipLinesTest, OffersShapesAndLinesWithTheirDefaults)
{
    DiaClipLines dialog(0, lines, nullptr, &geoLocators);
    auto *geo = child<QComboBox>(dialog, "cmbGeoLocator");
    ASSERT_EQ(geo->count(), 1);
    EXPECT_EQ(geo->itemText(0), "Box (4 pts)");
    auto *planned = child<QComboBox>(dialog, "cmbPlannedLine");
    ASSERT_EQ(planned->count(), 2);
    EXPECT_EQ(planned->itemData(1).toInt(), 9);
    EXPECT_EQ(child<QRadioButton>(dialog, "rbSelectedLines")->text(), "Only Selected Lines (0)");
    EXPECT_FALSE(child<QRadioButton>(dialog, "rbSelectedLines")->isEnabled());
    EXPECT_TRUE(dialog.allLines());
    EXPECT_TRUE(child<QRadioButton>(dialog, "rbPlannedLine")->isChecked());
    EXPECT_TRUE(dialog.makeCopy());
    EXPECT_EQ(dialog.nameSuffix(), "_Clipped");
    EXPECT_EQ(dialog.clipMode(), 1);
    EXPECT_EQ(dialog.clipArea().count(), 2u);
    Tvl::Testing::screenshot(dialog, "area_clip");

    child<QRadioButton>(dialog, "rbGeoLoc")->click();
    EXPECT_TRUE(geo->isEnabled());
    EXPECT_FALSE(planned->isEnabled());
    EXPECT_EQ(dialog.clipArea().count(), 4u);
    child<QRadioButton>(dialog, "rbClipInside")->click();
    EXPECT_EQ(dialog.clipMode(), 0);
    EXPECT_FALSE(child<QCheckBox>(dialog, "cbRemoveAll")->isEnabled());
}

TEST_F(DiaClipLinesTest, RefusalsAndKeptChoices)
{
    MessageBoxWatcher watcher;
    {
        DiaClipLines dialog(2, lines, nullptr, &geoLocators);
        child<QRadioButton>(dialog, "rbGeoLoc")->click();
        child<QCheckBox>(dialog, "cbRemoveAll")->setChecked(true);
        EXPECT_EQ(dialog.clipMode(), 2);
        dialog.accept();
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        ASSERT_EQ(watcher.seen().size(), 1);
        EXPECT_EQ(watcher.seen()[0].title, "Clip Area");
        EXPECT_EQ(watcher.lastText(),
            "You have selected to remove lines that lie completely outside the area AND making a "
            "copy.\nThis combination is not possible.");
        child<QCheckBox>(dialog, "cbMakeCopy")->setChecked(false);
        child<QRadioButton>(dialog, "rbSelectedLines")->click();
        dialog.accept();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    DiaClipLines again(2, lines, nullptr, &geoLocators);
    EXPECT_TRUE(child<QRadioButton>(again, "rbGeoLoc")->isChecked());
    EXPECT_FALSE(again.allLines());
    EXPECT_FALSE(again.makeCopy());
    EXPECT_EQ(again.clipMode(), 2);

    PlannedLineList none;
    DiaClipLines empty(0, none, nullptr, &geoLocators);
    child<QRadioButton>(empty, "rbPlannedLine")->click();
    EXPECT_EQ(child<QComboBox>(empty, "cmbPlannedLine")->itemText(0), "<none>");
    empty.accept();
    EXPECT_EQ(watcher.lastText(), "No valid area selection. Please change selection.");
    EXPECT_EQ(empty.result(), QDialog::Rejected);
}
