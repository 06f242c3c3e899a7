#include "drivers/MoxaIoLogik/MoxaIoLogikSetupWidget.h"

#include "decode/formats/ConfigLinkProviderSC.h"
#include "surveyconfig/Creator.h"
#include "surveyconfig/DeviceDriverSettings.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "widgets/grid/GridCtrl.h"

#include <QComboBox>
#include <QLabel>

#include <gtest/gtest.h>

using Tvl::SurveyConfig::Devices::sDriverSettings;

namespace {

void edit(Tvl::Widgets::GridCtrl *table, int row, int column, const QVariant &value)
{
    table->model()->setData(table->model()->index(row, column), value);
}

} // namespace

TEST(MoxaIoLogikSetupWidgetTest, ModelInfoTexts)
{
    EXPECT_EQ(MoxaIoLogikSetupWidget::modelInfo(1242),
        QStringLiteral("Analog in:4 channels,Digital in:4 channels,Digital Out:4 channels"));
    EXPECT_EQ(MoxaIoLogikSetupWidget::modelInfo(1214),
        QStringLiteral("Digital in:6 channels,Relay Out:6 channels"));
    EXPECT_EQ(MoxaIoLogikSetupWidget::modelInfo(1241), QStringLiteral("Analog Out:4 channels"));
    EXPECT_TRUE(MoxaIoLogikSetupWidget::modelInfo(1999).isEmpty());
}

TEST(MoxaIoLogikSetupWidgetTest, ChannelRowsFollowTheModelAndRangesAreOrdered)
{
    const auto config = Tvl::SurveyConfig::Creator().createConfiguration(QStringLiteral("Vessel"));
    const auto links = Tvl::Decode::Fmt::ConfigLinkProviderSC(config).links();
    ASSERT_FALSE(links.isEmpty());
    MoxaIoLogikSetupWidget widget;
    sDriverSettings settings;
    widget.load(1, &settings, config);
    EXPECT_EQ(widget.modelBox()->currentText(), QStringLiteral("Moxa IoLogik E1212"));
    EXPECT_EQ(widget.inputRateBox()->currentText(), QStringLiteral("10.0 Hz (Default)"));
    EXPECT_EQ(widget.inputRateBox()->itemText(0), QStringLiteral("0.1 Hz"));
    auto *table = widget.table();
    ASSERT_EQ(table->rowCount(), 8);
    EXPECT_EQ(table->cellText(3, MoxaIoLogikSetupWidget::ChannelColumn), QStringLiteral("Dig Out Ch3"));
    EXPECT_EQ(table->cellText(0, MoxaIoLogikSetupWidget::MinimumColumn), QStringLiteral("N/A"));

    edit(table, 0, MoxaIoLogikSetupWidget::InputColumn, links.front().key);
    EXPECT_FALSE(table->isCellReadOnly(0, MoxaIoLogikSetupWidget::MinimumColumn));
    edit(table, 0, MoxaIoLogikSetupWidget::MinimumColumn, 5.0);
    edit(table, 0, MoxaIoLogikSetupWidget::MaximumColumn, 3.0);
    edit(table, 0, MoxaIoLogikSetupWidget::InvertColumn, true);
    edit(table, 1, MoxaIoLogikSetupWidget::InputColumn, QStringLiteral("-1"));
    EXPECT_EQ(table->cellText(1, MoxaIoLogikSetupWidget::MaximumColumn), QStringLiteral("N/A"));
    sDriverSettings written;
    widget.store(&written);
    const MoxaIoLogikSettings read = readMoxaIoLogikSettings(written.detailedSettings);
    ASSERT_EQ(read.channels.size(), 8u);
    EXPECT_EQ(read.channels.at(4000).activeRangeMin, 3.0);
    EXPECT_EQ(read.channels.at(4000).activeRangeMax, 5.0);
    EXPECT_TRUE(read.channels.at(4000).inverted);
    EXPECT_EQ(read.channels.at(4000).sourceKey, links.front().key);
    EXPECT_EQ(read.channels.at(4001).sourceKey, QStringLiteral("-1"));
    EXPECT_EQ(read.channels.at(4002).sourceKey, QString());

    // 1214: six relays with defaults; back to 1212 gives defaults again.
    widget.modelBox()->setCurrentIndex(widget.modelBox()->findData(1214));
    ASSERT_EQ(table->rowCount(), 6);
    EXPECT_EQ(table->cellText(0, MoxaIoLogikSetupWidget::ChannelColumn), QStringLiteral("Relay Ch0"));
    EXPECT_EQ(widget.modelInfoLabel()->text(), MoxaIoLogikSetupWidget::modelInfo(1214));
    widget.modelBox()->setCurrentIndex(widget.modelBox()->findData(1212));
    widget.store(&written);
    EXPECT_EQ(readMoxaIoLogikSettings(written.detailedSettings).channels.at(4000).sourceKey, QString());

    // An analog output has no range or inversion; 1240 has no outputs at all.
    widget.modelBox()->setCurrentIndex(widget.modelBox()->findData(1241));
    EXPECT_EQ(table->cellText(0, MoxaIoLogikSetupWidget::InvertColumn), QStringLiteral("N/A"));
    widget.modelBox()->setCurrentIndex(widget.modelBox()->findData(1240));
    EXPECT_EQ(table->rowCount(), 0);
}

TEST(MoxaIoLogikSetupWidgetTest, AMissingItemKeyShowsAlwaysLow)
{
    MoxaIoLogikSettings settings;
    settings.channels[4000].channelCode = 4000;
    settings.channels[4000].sourceKey = QStringLiteral("T9999O0");
    settings.inputRate = 2.5;
    sDriverSettings driver;
    driver.detailedSettings = writeMoxaIoLogikSettings(settings);
    MoxaIoLogikSetupWidget widget;
    widget.load(1, &driver, Tvl::SurveyConfig::SurveyConfiguration());
    EXPECT_EQ(widget.table()->cellText(0, MoxaIoLogikSetupWidget::InputColumn),
        QStringLiteral("<Always Low>"));
    EXPECT_EQ(widget.inputRateBox()->currentData().toDouble(), 10.0);
    sDriverSettings written;
    widget.store(&written);
    EXPECT_EQ(readMoxaIoLogikSettings(written.detailedSettings).channels.at(4000).sourceKey, QString());
}
