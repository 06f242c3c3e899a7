#include "drivers/ManualInput/ManualInputOnlineWidget.h"

#include "acquisition/drivers/DriverConfigBuilder.h"
#include "acquisition/drivers/FolderDriverSource.h"
#include "data/ObservationTypes.h"
#include "surveyconfig/Creator.h"
#include "surveyconfig/SurveyConfiguration.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>

#include <gtest/gtest.h>

using namespace Tvl::OrvixShared;
using Tvl::SurveyConfig::SurveyConfiguration;
using Tvl::SurveyConfig::Devices::sDriverSettings;

namespace {

// A vessel with one manual-input device and the driver's systems.
struct ManualInputDevice
{
    ManualInputDevice()
    {
        configuration = Tvl::SurveyConfig::Creator().createConfiguration(QStringLiteral("Vessel"));
        const FolderDriverSource drivers;
        const DriverConfigBuilder builder(drivers);
        int32_t nextDeviceId = configuration.getMaxDeviceId();
        int32_t nextSystemId = configuration.getMaxSystemId();
        EXPECT_TRUE(builder.addDeviceForDriver(configuration, nextDeviceId, nextSystemId,
            QStringLiteral("OrvixDrv_ManualInput.dll"), true));
        deviceId = nextDeviceId;
    }

    SurveyConfiguration configuration;
    int deviceId = 0;
};

QVariantMap lastSent(const QSignalSpy &spy)
{
    return spy.isEmpty() ? QVariantMap() : spy.last().at(0).value<DriverMessage>().payload();
}

QString key(const Tvl::SurveyConfig::ObservationDef &item)
{
    return QStringLiteral("S%1_%2")
        .arg(item.getSlotId())
        .arg(Tvl::SurveyConfig::obsTypeToString(item.getObsType()));
}

int rowOfType(const ManualInputOnlineWidget &widget, qint32 type)
{
    for (int row = 0; row < widget.items().size(); ++row)
        if (widget.items()[row].getObsType() == type)
            return row;
    return -1;
}

} // namespace

TEST(ManualInputOnlineWidgetTest, RowsAreSentAtOnceAndEditsAreRounded)
{
    ManualInputDevice device;
    ManualInputOnlineWidget widget;
    QSignalSpy sent(&widget, &OnlineWidget::sendWorkerMessage);
    widget.applyConfiguration(device.deviceId, sDriverSettings(), {}, device.configuration);
    ASSERT_FALSE(widget.items().isEmpty());
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent.last().at(0).value<DriverMessage>().type(), device.deviceId);
    EXPECT_FALSE(widget.applyButton()->isVisibleTo(&widget));

    const int draft = rowOfType(widget, 6);
    ASSERT_GE(draft, 0);
    QTableWidgetItem *cell = widget.table()->item(draft, 1);
    EXPECT_EQ(cell->text(), QStringLiteral("0.00"));
    cell->setText(QStringLiteral("12.3456"));
    EXPECT_EQ(cell->text(), QStringLiteral("12.35"));
    EXPECT_EQ(lastSent(sent).value(key(widget.items()[draft])).toString(), QStringLiteral("12.35"));

    // No number: the cell keeps its value and nothing goes out.
    const int before = sent.size();
    cell->setText(QStringLiteral("abc"));
    EXPECT_EQ(cell->text(), QStringLiteral("12.35"));
    EXPECT_EQ(sent.size(), before);

    // Angles keep their decimals: two would be over half a kilometre of latitude.
    EXPECT_EQ(ManualInputOnlineWidget::decimalsOf(14), 8);
    EXPECT_EQ(ManualInputOnlineWidget::decimalsOf(3), 8);
    EXPECT_EQ(ManualInputOnlineWidget::decimalsOf(15), 2);
    const int heading = rowOfType(widget, 3);
    if (heading >= 0) {
        widget.table()->item(heading, 1)->setText(QStringLiteral("52.354819"));
        EXPECT_EQ(widget.table()->item(heading, 1)->text(), QStringLiteral("52.35481900"));
    }
    EXPECT_EQ(widget.getOnlineSettings().value(key(widget.items()[draft])).toString(),
        QStringLiteral("12.35"));
}

TEST(ManualInputOnlineWidgetTest, ASelectionLineShowsTheStoredState)
{
    ManualInputDevice device;
    ManualInputOnlineWidget widget;
    ManualInputSettings selection;
    selection.useValueComboBox1 = true;
    selection.valueList1 = ManualInputSettings::defaultValueList();
    sDriverSettings settings;
    settings.detailedSettings = selection.toSettingsMap();
    widget.applyConfiguration(device.deviceId, settings, {}, device.configuration);
    ASSERT_FALSE(widget.items().isEmpty());
    const QString firstKey = key(widget.items()[0]);

    QSignalSpy sent(&widget, &OnlineWidget::sendWorkerMessage);
    widget.applyConfiguration(
        device.deviceId, settings, { { firstKey, QStringLiteral("90") } }, device.configuration);
    auto *combo = qobject_cast<QComboBox *>(widget.table()->cellWidget(0, 1));
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->currentText(), QStringLiteral("Picked By Barge"));
    EXPECT_EQ(lastSent(sent).value(firstKey).toString(), QStringLiteral("90"));
    EXPECT_TRUE(widget.table()->horizontalHeader()->isHidden());

    widget.applyConfiguration(
        device.deviceId, settings, { { firstKey, QStringLiteral("7") } }, device.configuration);
    combo = qobject_cast<QComboBox *>(widget.table()->cellWidget(0, 1));
    EXPECT_EQ(combo->currentText(), QStringLiteral("Racked"));
    EXPECT_EQ(lastSent(sent).value(firstKey).toString(), QStringLiteral("0"));

    combo->setCurrentIndex(4);
    EXPECT_EQ(lastSent(sent).value(firstKey).toString(), QStringLiteral("100"));
}

TEST(ManualInputOnlineWidgetTest, ApplyModeSendsOnApplyOnly)
{
    ManualInputDevice device;
    ManualInputOnlineWidget widget;
    ManualInputSettings apply;
    apply.useApplyButton = true;
    sDriverSettings settings;
    settings.detailedSettings = apply.toSettingsMap();
    QSignalSpy sent(&widget, &OnlineWidget::sendWorkerMessage);
    widget.applyConfiguration(device.deviceId, settings, {}, device.configuration);
    EXPECT_TRUE(widget.applyButton()->isVisibleTo(&widget));
    ASSERT_EQ(sent.size(), 1);
    const int draft = rowOfType(widget, 6);
    ASSERT_GE(draft, 0);
    widget.table()->item(draft, 1)->setText(QStringLiteral("2.35"));
    EXPECT_EQ(sent.size(), 1);
    EXPECT_TRUE(widget.applyButton()->isEnabled());
    widget.applyButton()->click();
    EXPECT_FALSE(widget.applyButton()->isEnabled());
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(lastSent(sent).value(key(widget.items()[draft])).toString(), QStringLiteral("2.35"));
}

TEST(ManualInputOnlineWidgetTest, StatusLineFollowsTheWorker)
{
    ManualInputDevice device;
    ManualInputOnlineWidget widget;
    widget.applyConfiguration(device.deviceId, sDriverSettings(), {}, device.configuration);
    QSignalSpy sent(&widget, &OnlineWidget::sendWorkerMessage);
    DriverMessage message(device.deviceId);
    message.payload().insert(QStringLiteral("ONLINE"), true);
    widget.receiveWorkerMessage(message);
    EXPECT_EQ(widget.statusLabel()->text(), QStringLiteral("Last Update:00:00:00.000"));
    DriverMessage tx(device.deviceId);
    // date -u -d @1709294400.25 gives 12:00:00.250
    tx.payload() = { { QStringLiteral("ONLINE"), true }, { QStringLiteral("TX"), 1709294400.25 } };
    widget.receiveWorkerMessage(tx);
    EXPECT_EQ(widget.statusLabel()->text(), QStringLiteral("Last Update:12:00:00.250"));
    EXPECT_TRUE(sent.isEmpty());
    DriverMessage init(device.deviceId);
    init.payload() = { { QStringLiteral("WORKER_INIT"), true }, { QStringLiteral("ONLINE"), false } };
    widget.receiveWorkerMessage(init);
    EXPECT_EQ(widget.statusLabel()->text(), QStringLiteral("<offline>"));
    EXPECT_EQ(sent.size(), 1);
}
