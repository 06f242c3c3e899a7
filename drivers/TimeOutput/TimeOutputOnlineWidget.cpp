#include "TimeOutputOnlineWidget.h"

#include "TimeMessageNames.h"
#include "TimeSetup.h"

#include "acquisition/widgets/output/OutputMessageTable.h"
#include "surveyconfig/DeviceDriverSettings.h"
#include "surveyconfig/SurveyConfiguration.h"

#include <QGroupBox>

using Tvl::OrvixShared::OutputMessageTable;

namespace {

enum Column
{
    ColumnId,
    ColumnTime,
    ColumnMessage
};

} // namespace

TimeOutputOnlineWidget::TimeOutputOnlineWidget(QWidget *parent)
    : OutputPanel({ tr("ID"), tr("Time"), tr("Message") }, parent)
{
    setObjectName(QStringLiteral("TimeOutputOnlineWidget"));
    setWindowTitle(tr("Time Output Driver"));
}

TimeOutputOnlineWidget::~TimeOutputOnlineWidget() = default;

void TimeOutputOnlineWidget::applyConfiguration(int deviceId,
    const Tvl::SurveyConfig::Devices::sDriverSettings &settings, const QVariantMap &,
    const Tvl::SurveyConfig::SurveyConfiguration &configuration)
{
    TimeSetup setup;
    setup.readFromMap(settings.detailedSettings);
    group()->setTitle(tr("Output to ") + portText(configuration, deviceId));
    table()->setRowCountCleared(1);
    table()->setCellText(0, ColumnId, TimeMessageNames::onlineName(setup.UsedMessageID));
    table()->item(0, ColumnId)->setData(Qt::UserRole, setup.UsedMessageID);
    table()->setCellText(0, ColumnTime, QStringLiteral("---"));
    table()->setCellText(0, ColumnMessage, QStringLiteral("---"));
}

void TimeOutputOnlineWidget::receiveWorkerMessage(const Tvl::OrvixShared::DriverMessage &message)
{
    if (table()->rowCount() == 0) {
        return;
    }
    const QVariantMap &payload = message.payload();
    table()->setCellText(0, ColumnMessage, payload.value(QStringLiteral("Message")).toString());
    table()->setCellText(0, ColumnTime,
        OutputMessageTable::timeText(payload.value(QStringLiteral("TxTime")).toDouble()));
}
