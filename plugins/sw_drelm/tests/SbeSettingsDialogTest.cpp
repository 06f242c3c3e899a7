#include "ChildByText.h"
#include "DiaSbeSettings.h"
#include "SbeRenderingWidget.h"

#include "math/PolyLine3D.h"
#include "math/StationedLine.h"
#include "view/colormaps/ColorMapCollection.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>

#include "widgets/slider/QSpanSlider.h"

using namespace Tvl;
using namespace Tvl::Drelm;

TEST(SbeRenderingWidgetTest, ColorRangeInHundredthsOfAPercent)
{
    SbeRenderingWidget page;
    QSignalSpy changed(&page, &SbeRenderingWidget::settingsChanged);
    Sbe::sChannelVP entry;
    entry.mappingStart = 12.345;
    page.setChannelProperties(entry);
    EXPECT_EQ(changed.count(), 0);
    auto *span = page.findChild<Widgets::QSpanSlider *>();
    ASSERT_NE(span, nullptr);
    EXPECT_EQ(span->lowerValue(), 1234);
    EXPECT_DOUBLE_EQ(page.channelProperties().mappingStart, 12.34);
}

TEST(SbeRenderingWidgetTest, TransparencyCheckAndFilterControls)
{
    SbeRenderingWidget page;
    Sbe::sChannelVP entry;
    entry.transparency = 30;
    page.setChannelProperties(entry);
    QSignalSpy changed(&page, &SbeRenderingWidget::settingsChanged);
    auto *transparency = childByText<QCheckBox>(page, "Transparency:");
    ASSERT_NE(transparency, nullptr);
    transparency->click();
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.last().first().value<Sbe::sChannelVP>().transparency, 0);
    transparency->click();
    ASSERT_EQ(changed.count(), 2);
    EXPECT_EQ(changed.last().first().value<Sbe::sChannelVP>().transparency, 30);

    auto *smoothing = childByText<QCheckBox>(page, "Smoothing Filter Window:");
    ASSERT_NE(smoothing, nullptr);
    smoothing->click();
    EXPECT_EQ(changed.count(), 2); // filters are read on acceptance only
    EXPECT_FALSE(page.filterSettings().smoothingEnabled);
    EXPECT_TRUE(page.filterSettings().despikingEnabled);
}

TEST(DiaSbeSettingsTest, WithoutSurveyLineTheTimeAxisStandsInAndTheRangeCanBeOff)
{
    sSbeViewProperties view;
    view.dolMethod = 3;
    view.channels[0].systemId = 7;
    SbeAppSettings app;
    const View::ColorMapCollection maps;
    DiaSbeSettings dialog(view, app, maps, { { 7, QStringLiteral("[1] - Echo") } }, Math::StationedLine());
    auto *tabs = dialog.findChild<QTabWidget *>();
    ASSERT_EQ(tabs->count(), 3);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("General"));
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("Drawing"));
    EXPECT_EQ(tabs->tabText(2), QStringLiteral("[1] - Echo"));
    auto *planned = childByText<QRadioButton>(dialog, "(Planned) Survey Line");
    ASSERT_NE(planned, nullptr);
    EXPECT_FALSE(planned->isEnabled());
    EXPECT_TRUE(childByText<QRadioButton>(dialog, "Time")->isChecked());
    EXPECT_EQ(dialog.viewProperties().dolMethod, 2);

    auto *range = childByText<QCheckBox>(dialog, "Max. Range:");
    ASSERT_TRUE(range->isChecked());
    range->setChecked(false);
    const sSbeViewProperties stored = dialog.viewProperties();
    EXPECT_DOUBLE_EQ(stored.maxRefSearchRange, 0.0);

    DiaSbeSettings again(stored, dialog.appSettings(), maps, {}, Math::StationedLine());
    EXPECT_FALSE(childByText<QCheckBox>(again, "Max. Range:")->isChecked());
    EXPECT_EQ(again.findChild<QTabWidget *>()->tabText(2), QStringLiteral("?????"));
    const auto spins = again.findChildren<QDoubleSpinBox *>();
    const bool formValueKept = std::any_of(spins.begin(), spins.end(),
        [](QDoubleSpinBox *s) { return s->decimals() == 2 && s->maximum() == 100.0 && s->value() == 5.0; });
    EXPECT_TRUE(formValueKept);
}

TEST(DiaSbeSettingsTest, ASurveyLineIsOfferedByName)
{
    Math::PolyLine3D vertices;
    vertices.addPoint(Math::Point3D { 0.0, 0.0, 0.0 });
    vertices.addPoint(Math::Point3D { 10.0, 0.0, 0.0 });
    Math::StationedLine line;
    line.setLine(vertices, 0.0);
    line.setName(L"L12");
    sSbeViewProperties view;
    view.dolMethod = 3;
    DiaSbeSettings dialog(view, SbeAppSettings(), View::ColorMapCollection(), {}, line);
    auto *planned = childByText<QRadioButton>(dialog, "(Planned) Survey Line [L12]");
    ASSERT_NE(planned, nullptr);
    EXPECT_TRUE(planned->isEnabled());
    EXPECT_TRUE(planned->isChecked());
    EXPECT_EQ(dialog.viewProperties().dolMethod, 3);
}
