#include "drivers/GenericCombiner/GenericCombinerSetupWidget.h"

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

Tvl::SurveyConfig::SurveyConfiguration configuration()
{
    return Tvl::SurveyConfig::Creator().createConfiguration(QStringLiteral("Vessel"));
}

// The key of the first configuration item the page offers.
QString firstItemKey(const Tvl::SurveyConfig::SurveyConfiguration &config)
{
    const auto links = Tvl::Decode::Fmt::ConfigLinkProviderSC(config).links();
    return links.isEmpty() ? QString() : links.front().key;
}

void choose(Tvl::Widgets::GridCtrl *table, int row, const QString &key)
{
    table->model()->setData(table->model()->index(row, GenericCombinerSetupWidget::SourceColumn), key);
}

} // namespace

TEST(GenericCombinerSetupWidgetTest, ADeviceWithoutSettingsShowsMotionOnTime)
{
    GenericCombinerSetupWidget widget;
    sDriverSettings settings;
    widget.load(1, &settings, configuration());
    EXPECT_EQ(widget.systemTypeBox()->currentText(), QStringLiteral("Motion"));
    ASSERT_EQ(widget.table()->rowCount(), 4);
    EXPECT_EQ(widget.table()->cellUserData(0, 0).toInt(), 1);
    EXPECT_EQ(widget.table()->cellUserData(3, 0).toInt(), 4);
    EXPECT_EQ(widget.table()->cellText(0, GenericCombinerSetupWidget::ManualColumn),
        QStringLiteral("N/A"));
    EXPECT_EQ(widget.triggerBox()->currentText(), QStringLiteral("<On Time>"));
    EXPECT_EQ(widget.frequencyBox()->currentText(), QStringLiteral("1.0 Hz"));
    EXPECT_FALSE(widget.frequencyLabel()->isHidden());
}

TEST(GenericCombinerSetupWidgetTest, SourcesTriggerAndStoredSettings)
{
    const auto config = configuration();
    const QString item = firstItemKey(config);
    ASSERT_FALSE(item.isEmpty());
    GenericCombinerSettings stored;
    stored.triggerFrequency = 3.0;
    sDriverSettings settings;
    settings.detailedSettings = writeGenericCombinerSettings(stored);
    GenericCombinerSetupWidget widget;
    widget.load(1, &settings, config);
    EXPECT_EQ(widget.frequencyBox()->currentText(), QStringLiteral("0.1 Hz"));

    choose(widget.table(), 0, QStringLiteral("-1"));
    EXPECT_FALSE(widget.table()->isCellReadOnly(0, GenericCombinerSetupWidget::ManualColumn));
    EXPECT_EQ(widget.table()->cellText(0, GenericCombinerSetupWidget::ScaleColumn), QStringLiteral("N/A"));
    choose(widget.table(), 2, item);
    EXPECT_FALSE(widget.table()->isCellReadOnly(2, GenericCombinerSetupWidget::ScaleColumn));
    ASSERT_EQ(widget.triggerBox()->count(), 2);
    EXPECT_EQ(widget.triggerBox()->itemData(1).toInt(), 3);
    widget.triggerBox()->setCurrentIndex(1);
    EXPECT_TRUE(widget.frequencyLabel()->isHidden());

    sDriverSettings written;
    widget.store(&written);
    const GenericCombinerSettings read = readGenericCombinerSettings(written.detailedSettings);
    EXPECT_EQ(read.triggerType, 3);
    EXPECT_EQ(read.triggerFrequency, 0.1);
    EXPECT_EQ(read.observations.at(1).sourceKey, QStringLiteral("-1"));
    EXPECT_EQ(read.observations.at(3).sourceKey, item);
    EXPECT_EQ(read.observations.at(3).scaleFactor, 1.0);

    // The trigger row back to zero: on time again.
    choose(widget.table(), 2, QString());
    EXPECT_EQ(widget.triggerBox()->count(), 1);
    EXPECT_EQ(widget.triggerBox()->currentText(), QStringLiteral("<On Time>"));
    EXPECT_FALSE(widget.frequencyLabel()->isHidden());

    // Motion and position share no type.
    widget.systemTypeBox()->setCurrentIndex(widget.systemTypeBox()->findData(1));
    ASSERT_EQ(widget.table()->rowCount(), 5);
    widget.store(&written);
    const GenericCombinerSettings position = readGenericCombinerSettings(written.detailedSettings);
    EXPECT_EQ(position.systemType, 1);
    EXPECT_EQ(position.observations.count(1), 0u);
    EXPECT_EQ(position.observations.count(13), 1u);
}
