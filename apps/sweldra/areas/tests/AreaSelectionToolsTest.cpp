#include "areas/AreaDivider.h"
#include "areas/AreaOverlapSelection.h"
#include "areas/DiaSelAreaAdvancedSelection.h"
#include "areas/DiaSplitArea.h"

#include "math/OrientedBox2D.h"
#include "util/areas/TvlGeometryCollection.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace {

Tvl::Math::PolyLine3D rect(double x0, double y0, double x1, double y1)
{
    Tvl::Math::PolyLine3D line;
    for (const auto &[x, y] : { std::pair { x0, y0 }, { x1, y0 }, { x1, y1 }, { x0, y1 } })
        line.addPoint(Tvl::Math::Point3D(x, y, 0.0));
    return line;
}

Tvl::Util::GeometryEntry area(int32_t id, const QString &name, const Tvl::Math::PolyLine3D &line)
{
    Tvl::Util::GeometryEntry e;
    e.id = id;
    e.name = name;
    e.line = line;
    return e;
}

class SettingsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QCoreApplication::setOrganizationName(QStringLiteral("TvlTest"));
        QCoreApplication::setApplicationName(QStringLiteral("AreaSelectionToolsTest"));
        QSettings::setDefaultFormat(QSettings::IniFormat);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
        QSettings().clear();
    }
    QTemporaryDir dir;
};

} // namespace

TEST(AreaOverlapSelection, SharesAgainstTheReference)
{
    EXPECT_TRUE(AreaOverlapSelection::sharePasses(0.9999995, 100.0));
    EXPECT_FALSE(AreaOverlapSelection::sharePasses(0.9999985, 100.0));
    EXPECT_TRUE(AreaOverlapSelection::sharePasses(0.6, 60.0));
    EXPECT_FALSE(AreaOverlapSelection::sharePasses(0.59, 60.0));

    Tvl::Util::TvlGeometryCollection areas;
    areas.append(area(1, "Reference", rect(0, 0, 100, 100)));
    areas.append(area(2, "Inside", rect(10, 10, 20, 20)));
    areas.append(area(3, "Half", rect(90, 0, 110, 10))); // half of it inside
    areas.append(area(4, "Flat", rect(10, 10, 20, 10))); // no plane area
    areas.append(area(5, "Outside", rect(200, 200, 210, 210)));
    EXPECT_EQ(AreaOverlapSelection::select(areas, 1, 100.0), (std::vector<int32_t> { 2 }));
    EXPECT_EQ(AreaOverlapSelection::select(areas, 1, 50.0), (std::vector<int32_t> { 2, 3 }));
    EXPECT_EQ(AreaOverlapSelection::select(areas, 1, 0.0), (std::vector<int32_t> { 2, 3, 5 }));
    EXPECT_TRUE(AreaOverlapSelection::select(areas, 99, 0.0).empty());
}

TEST(AreaDivider, NorthAndBestFitCellsOfARectangle)
{
    for (int mode : { AreaDivider::NorthOriented, AreaDivider::BestFit }) {
        Tvl::Util::TvlGeometryCollection areas;
        areas.append(area(1, "Quay", rect(0, 0, 100, 50)));
        EXPECT_EQ(AreaDivider::divide(areas, 1, 2, 4, mode, true), 8) << mode;
        ASSERT_EQ(areas.count(), 9u);
        const Tvl::Util::GeometryEntry &first = areas.entries()[1];
        EXPECT_EQ(first.name, "Split QuayR1C1");
        EXPECT_TRUE(first.selected);
        const Tvl::Math::Rect2D box = first.line.boundingRect();
        EXPECT_NEAR(box.left, 0.0, 1e-9) << mode; // the western column
        EXPECT_NEAR(box.right, 25.0, 1e-9);
        EXPECT_NEAR(std::min(box.top, box.bottom), 0.0, 1e-9); // the southern row
        EXPECT_NEAR(std::fabs(box.top - box.bottom), 25.0, 1e-9);
        EXPECT_EQ(areas.entries()[8].name, "Split QuayR2C4");
        EXPECT_GT(areas.entries()[8].id, 1);
    }
}

TEST(AreaDivider, ConcaveAreaDropsTheCellsItMisses)
{
    // An L: the upper right quarter of the 20 x 20 square is missing.
    Tvl::Math::PolyLine3D l;
    for (const auto &[x, y] : { std::pair { 0.0, 0.0 }, { 20.0, 0.0 }, { 20.0, 10.0 }, { 10.0, 10.0 }, { 10.0, 20.0 }, { 0.0, 20.0 } })
        l.addPoint(Tvl::Math::Point3D(x, y, 0.0));
    Tvl::Util::TvlGeometryCollection areas;
    areas.append(area(1, "L", l));
    EXPECT_EQ(AreaDivider::divide(areas, 1, 4, 4, AreaDivider::NorthOriented, true), 12);
    EXPECT_EQ(AreaDivider::divide(areas, 1, 4, 4, AreaDivider::NorthOriented, false), 16);

    areas.append(area(50, "North Pier", rect(5, 5, 15, 8)));
    EXPECT_EQ(AreaDivider::divide(areas, 50, 1, 1, AreaDivider::NorthOriented, true), 1);
    EXPECT_EQ(areas.entries().back().name, "Split North PierR1C1");
    const Tvl::Math::Rect2D box = areas.entries().back().line.boundingRect();
    EXPECT_NEAR(box.left, 5.0, 1e-9);
    EXPECT_NEAR(box.right, 15.0, 1e-9);
    EXPECT_NEAR(std::min(box.top, box.bottom), 5.0, 1e-9);
    EXPECT_NEAR(std::max(box.top, box.bottom), 8.0, 1e-9);
}

TEST(AreaDivider, BestFitOfATiltedRectangleIsWiderThanLong)
{
    // 40 x 10 turned by 30 degrees.
    const Tvl::Math::OrientedBox2D tilted(Tvl::Math::Point3D(100, 200), 40.0, 10.0, 30.0);
    const Tvl::Math::OrientedBox2D box = AreaDivider::enclosingBox(tilted.toPolyLine(), AreaDivider::BestFit);
    EXPECT_NEAR(box.width(), 40.0, 1e-6);
    EXPECT_NEAR(box.length(), 10.0, 1e-6);
    EXPECT_NEAR(std::fmod(box.heading(), 180.0), 30.0, 1e-6);
    EXPECT_FALSE(box.heading() > 90.0 && box.heading() < 270.0);
}

TEST_F(SettingsTest, AdvancedSelectionDialogDefaultsAndStoredShare)
{
    Tvl::Util::TvlGeometryCollection areas;
    areas.append(area(4, "A", rect(0, 0, 1, 1)));
    areas.append(area(7, "B", rect(0, 0, 1, 1)));
    {
        DiaSelAreaAdvancedSelection dialog(areas, 7);
        EXPECT_EQ(dialog.areaId(), 7);
        EXPECT_EQ(dialog.overlapPercent(), 60.0);
        dialog.findChild<QDoubleSpinBox *>("spOverlapPerc")->setValue(100.0);
        dialog.accept();
    }
    DiaSelAreaAdvancedSelection unknown(areas, -1);
    EXPECT_EQ(unknown.areaId(), 4);
    EXPECT_EQ(unknown.overlapPercent(), 100.0);
    DiaSelAreaAdvancedSelection empty(Tvl::Util::TvlGeometryCollection(), 3);
    EXPECT_EQ(empty.areaId(), -1);
}

TEST_F(SettingsTest, SplitDialogDefaultsAndStoredValues)
{
    {
        DiaSplitArea dialog;
        EXPECT_EQ(dialog.rows(), 2);
        EXPECT_EQ(dialog.columns(), 2);
        EXPECT_EQ(dialog.mode(), 1);
        EXPECT_TRUE(dialog.removeNonOverlapping());
        dialog.findChild<QComboBox *>("cmbMode")->setCurrentIndex(0);
        dialog.reject(); // only the geometry
    }
    EXPECT_FALSE(QSettings().contains("DiaSplitArea/Mode"));
    EXPECT_TRUE(QSettings().contains("DiaSplitArea/geometry"));
    QSettings().setValue("DiaSplitArea/Mode", 7);
    DiaSplitArea unknown;
    EXPECT_EQ(unknown.mode(), 0); // the first item when none has the stored mode
}
