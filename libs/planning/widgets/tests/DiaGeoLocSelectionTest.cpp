#include "planning/widgets/DiaGeoLocSelection.h"

#include "util/areas/TvlGeometryCollection.h"
#include "testing/WidgetScreenshot.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QRadioButton>
#include <QSettings>

#include <gtest/gtest.h>

using Tvl::AppWidgets::DiaGeoLocSelection;
using Tvl::Util::GeometryEntry;
using Tvl::Util::TvlGeometryCollection;

namespace {

class DiaGeoLocSelectionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QSettings().remove(QStringLiteral("DiaGeoLocSelection"));
        GeometryEntry harbour;
        harbour.name = QStringLiteral("Harbour");
        harbour.id = 4;
        harbour.selected = true;
        areas.append(harbour);
        GeometryEntry channel;
        channel.name = QStringLiteral("Channel");
        channel.id = 7;
        areas.append(channel);
    }
    void TearDown() override { QSettings().remove(QStringLiteral("DiaGeoLocSelection")); }

    template <typename T> static T *child(QWidget &dialog, const char *name)
    {
        T *widget = dialog.findChild<T *>(name);
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    TvlGeometryCollection areas;
};

} // namespace

TEST_F(DiaGeoLocSelectionTest, OpensWithDefaultsAndTheFirstEntry)
{
    DiaGeoLocSelection dialog(areas, 0);
    auto *area = child<QComboBox>(dialog, "cmbSelectedArea");
    ASSERT_EQ(area->count(), 3);
    EXPECT_EQ(area->itemText(0), QStringLiteral("Not Used (Entire Survey)"));
    EXPECT_EQ(area->itemText(1), QStringLiteral("Harbour"));
    EXPECT_FALSE(area->itemIcon(1).isNull());
    EXPECT_EQ(area->itemData(2).toInt(), 7);
    EXPECT_EQ(dialog.areaId(), 0);
    EXPECT_TRUE(dialog.inside());
    EXPECT_TRUE(dialog.upperLimitChecked());
    EXPECT_TRUE(dialog.lowerLimitChecked());
    EXPECT_EQ(dialog.upperLimit(), 0.0);
    EXPECT_EQ(dialog.lowerLimit(), 0.0);
    EXPECT_FALSE(child<QRadioButton>(dialog, "rbInside")->isEnabled());
    Tvl::Testing::screenshot(dialog, QStringLiteral("DiaGeoLocSelection"));
}

TEST_F(DiaGeoLocSelectionTest, PreselectionFollowsKnownIdsOnly)
{
    DiaGeoLocSelection unknown(areas, 99);
    EXPECT_EQ(unknown.areaId(), 0);
    EXPECT_FALSE(child<QRadioButton>(unknown, "rbOutside")->isEnabled());
    DiaGeoLocSelection known(areas, 7);
    EXPECT_EQ(known.areaId(), 7);
    EXPECT_TRUE(child<QRadioButton>(known, "rbOutside")->isEnabled());
    child<QComboBox>(known, "cmbSelectedArea")->setCurrentIndex(1);
    EXPECT_EQ(known.areaId(), 4);
}

TEST_F(DiaGeoLocSelectionTest, LimitChecksEnableTheirValues)
{
    DiaGeoLocSelection dialog(areas, 0);
    auto *upper = child<QCheckBox>(dialog, "cbUpperLimit");
    upper->click();
    EXPECT_FALSE(upper->isChecked());
    EXPECT_FALSE(child<QDoubleSpinBox>(dialog, "spUpperLimit")->isEnabled());
    EXPECT_TRUE(child<QDoubleSpinBox>(dialog, "spLowerLimit")->isEnabled());
}

TEST_F(DiaGeoLocSelectionTest, OkRemembersAndCancelKeepsTheStoredChoice)
{
    {
        DiaGeoLocSelection dialog(areas, 4);
        child<QRadioButton>(dialog, "rbOutside")->setChecked(true);
        child<QDoubleSpinBox>(dialog, "spLowerLimit")->setValue(-12.5);
        child<QCheckBox>(dialog, "cbUpperLimit")->click();
        dialog.accept();
    }
    {
        DiaGeoLocSelection dialog(areas, 4);
        EXPECT_FALSE(dialog.inside());
        EXPECT_FALSE(dialog.upperLimitChecked());
        EXPECT_EQ(dialog.lowerLimit(), -12.5);
        EXPECT_FALSE(child<QDoubleSpinBox>(dialog, "spUpperLimit")->isEnabled());
        child<QRadioButton>(dialog, "rbInside")->setChecked(true);
        dialog.reject();
    }
    DiaGeoLocSelection dialog(areas, 4);
    EXPECT_FALSE(dialog.inside());
}
