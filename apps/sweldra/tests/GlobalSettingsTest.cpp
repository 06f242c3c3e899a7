#include "shell/GlobalSettings.h"

#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using Tvl::Util::InspectionArea;

// Counts the soundings of an area as a fixed number, as the window counts those of a project.
class FixedCount : public IGlobalSettingsEvaluator
{
public:
    explicit FixedCount(unsigned points)
        : m_points(points)
    { }
    bool evaluateInspectionArea(const InspectionArea &area, unsigned *count) override
    {
        if (count)
            *count = m_points;
        return m_points < area.maxPointCount();
    }
    bool hasReferenceData() const override { return false; }
    bool hasCorrectedConfidenceData() const override { return false; }
    bool hasIntensityData() const override { return false; }

private:
    unsigned m_points;
};

InspectionArea placedArea(uint32_t maxPoints)
{
    InspectionArea area;
    area.setMaxPointCount(maxPoints);
    area.setArea(100.0, 200.0, 50.0, 80.0, false, true);
    return area;
}

class GlobalSettingsTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }
    QTemporaryDir folder;
};

} // namespace

TEST_F(GlobalSettingsTest, AnEmptyStoreGivesTheDefaultsAndAnnouncesEverythingOnce)
{
    GlobalSettings settings;
    QSignalSpy spy(&settings, &GlobalSettings::SettingsChanged);
    QSettings store(folder.filePath(QStringLiteral("empty.ini")), QSettings::IniFormat);
    settings.loadSettings(store);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toUInt(), 4095u);
    EXPECT_EQ(spy.at(0).at(1).toInt(), 0);

    EXPECT_EQ(settings.getView3DProperties(), Tvl::VTKWidgets::View3DProperties());
    EXPECT_EQ(settings.getViewProperties(), Tvl::Grid::ViewProperties());
    EXPECT_EQ(settings.getColorProperties(), Tvl::Sweldra::GlobalColorProperties());
    EXPECT_EQ(settings.getPointVisibility(), Tvl::View::GlobalPointVisibility());
    const Tvl::AppWidgets::SliceViewSettings slice = settings.getSliceViewSettings();
    EXPECT_FALSE(slice.UseDistinctColors);
    EXPECT_TRUE(slice.AutoZoom);
    EXPECT_EQ(slice.PointSize, 3);
    EXPECT_EQ(slice.GridMeanLineWidth, 2);
    EXPECT_EQ(slice.GridMeanColor, QColor(Qt::white));
    EXPECT_EQ(slice.GridRefColor, QColor(Qt::yellow));
    EXPECT_EQ(slice.HeightChangeColor, QColor(0x0000FF));
    // The view colours' defaults: background #C0C0C0, inspection area #FFFFFF, rejects #FF00FF.
    EXPECT_EQ(slice.BackgroundColor, QColor(0xC0C0C0));
    EXPECT_EQ(slice.MeasureCursorColor, QColor(0xFFFFFF));
    EXPECT_EQ(slice.RejectionColor, QColor(0xFF00FF));
    EXPECT_EQ(settings.getInspectionArea().maxPointCount(), 4000000u);
    EXPECT_TRUE(settings.getInspectionArea().autoAzimuth());
    EXPECT_NE(settings.getDistinctColor(0), QColor());
}

TEST_F(GlobalSettingsTest, TheSliceBackgroundFollowsTheViewColours)
{
    QSettings store(folder.filePath(QStringLiteral("slice.ini")), QSettings::IniFormat);
    store.setValue(QStringLiteral("Sliceview/BackgroundColor"), QColor(Qt::green));
    store.setValue(QStringLiteral("Sliceview/PointSize"), 7);
    store.setValue(QStringLiteral("view3D/PointSize"), 5);
    GlobalSettings settings;
    settings.loadSettings(store);
    EXPECT_EQ(settings.getSliceViewSettings().BackgroundColor, QColor(0xC0C0C0));
    EXPECT_EQ(settings.getSliceViewSettings().PointSize, 7);
    EXPECT_EQ(settings.getView3DProperties().PointSize, 5);

    // A save and a load give the same records.
    QSettings copy(folder.filePath(QStringLiteral("copy.ini")), QSettings::IniFormat);
    settings.saveSettings(copy);
    GlobalSettings again;
    again.loadSettings(copy);
    EXPECT_EQ(again.getSliceViewSettings(), settings.getSliceViewSettings());
    EXPECT_EQ(again.getView3DProperties(), settings.getView3DProperties());
}

TEST_F(GlobalSettingsTest, OnlyChangesAreAnnounced)
{
    GlobalSettings settings;
    QSignalSpy spy(&settings, &GlobalSettings::SettingsChanged);
    settings.setPointSize3D(3);
    settings.setVerticalScale3D(3.0);
    settings.setColorMode3D(0);
    settings.setActiveAttribute(1);
    EXPECT_EQ(spy.count(), 0);
    settings.setPointSize3D(4);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toUInt(), 1u);
    settings.setActiveAttribute(6);
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(spy.at(1).at(0).toUInt(), 4u);
    settings.setActiveAttribute(6);
    EXPECT_EQ(spy.count(), 2);
    settings.notifyRefresh();
    ASSERT_EQ(spy.count(), 3);
    EXPECT_EQ(spy.at(2).at(0).toUInt(), 4063u);
}

TEST_F(GlobalSettingsTest, AnAreaHoldingTheMaximumPointCountIsRefused)
{
    struct Case
    {
        unsigned points;
        bool accepted;
    };
    for (const Case &c : { Case { 1000, false }, Case { 999, true } }) {
        GlobalSettings settings;
        FixedCount counter(c.points);
        settings.setOwnEvaluator(&counter);
        QSignalSpy spy(&settings, &GlobalSettings::SettingsChanged);
        EXPECT_EQ(settings.setInspectionArea(placedArea(1000)), c.accepted) << c.points;
        ASSERT_EQ(spy.count(), 1);
        if (c.accepted) {
            EXPECT_EQ(spy.at(0).at(1).toInt(), 0);
            EXPECT_NE(spy.at(0).at(0).toUInt() & 8u, 0u);
            EXPECT_TRUE(settings.getInspectionArea().isShown());
        } else {
            EXPECT_EQ(spy.at(0).at(0).toUInt(), 0u);
            EXPECT_EQ(spy.at(0).at(1).toInt(), 1);
            EXPECT_EQ(spy.at(0).at(2).toInt(), 1000);
            EXPECT_FALSE(settings.getInspectionArea().isShown());
        }
    }
    // Without an evaluator (no project) every area is taken.
    GlobalSettings open;
    EXPECT_TRUE(open.setInspectionArea(placedArea(1)));
}

TEST_F(GlobalSettingsTest, ARefusedAreaInApplyAllStillAppliesTheOtherRecords)
{
    GlobalSettings settings;
    FixedCount counter(5000);
    settings.setOwnEvaluator(&counter);
    QSignalSpy spy(&settings, &GlobalSettings::SettingsChanged);
    Tvl::VTKWidgets::View3DProperties view3d;
    view3d.PointSize = 9;
    Tvl::Sweldra::GlobalColorProperties colors;
    colors.BackgroundColor = QColor(Qt::black);
    Tvl::View::GlobalPointVisibility visibility;
    visibility.showRejectAuto = false;
    settings.applyAll(view3d, settings.getViewProperties(), settings.getSliceViewSettings(), colors,
        visibility, placedArea(1000), false);
    ASSERT_EQ(spy.count(), 1);
    // 3-D, slice (its background follows), colours and visibility; the area refused.
    EXPECT_EQ(spy.at(0).at(0).toUInt(), 1u | 64u | 128u | 256u);
    EXPECT_EQ(spy.at(0).at(1).toInt(), 1);
    EXPECT_EQ(spy.at(0).at(2).toInt(), 5000);
    EXPECT_EQ(settings.getView3DProperties().PointSize, 9);
    EXPECT_EQ(settings.getSliceViewSettings().BackgroundColor, QColor(Qt::black));
    EXPECT_FALSE(settings.getInspectionArea().isShown());

    // Forced, with nothing else changed.
    settings.setOwnEvaluator(nullptr);
    spy.clear();
    settings.applyAll(view3d, settings.getViewProperties(), settings.getSliceViewSettings(), colors,
        visibility, settings.getInspectionArea(), true);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toUInt(), 1024u);
}

TEST_F(GlobalSettingsTest, DistinctColoursLeaveOutTheRejectionColour)
{
    GlobalSettings settings;
    const Tvl::Colors::ColorTable table = settings.getDistinctColors();
    ASSERT_GT(table.colors.size(), 0u);
    const QColor rejection = settings.getColorProperties().RejectionColor;
    for (const QColor &color : table.colors)
        EXPECT_NE(color, rejection);
    // Indexes wrap round the table.
    EXPECT_EQ(settings.getDistinctColor(int(table.colors.size())), table.colors.front());
}
