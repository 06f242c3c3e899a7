#include "TimeOutputOnlineWidget.h"

#include "TimeMessageNames.h"
#include "TimeSetup.h"

#include "acquisition/widgets/output/OutputMessageTable.h"
#include "surveyconfig/DeviceDriverSettings.h"
#include "surveyconfig/SurveyConfiguration.h"

#include <QGroupBox>
#include <QVBoxLayout>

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
    : OnlineWidget(parent)
{
    setObjectName(QStringLiteral("TimeOutputOnlineWidget"));
    setWindowTitle(tr("Time Output Driver"));
    m_group = new QGroupBox(tr("Outputs"), this);
    m_group->setObjectName(QStringLiteral("gbOutputs"));
    m_table = new OutputMessageTable({ tr("ID"), tr("Time"), tr("Message") }, m_group);
    m_table->setObjectName(QStringLiteral("tableWidget"));
    (new QVBoxLayout(m_group))->addWidget(m_table);
    (new QVBoxLayout(this))->addWidget(m_group);
}

TimeOutputOnlineWidget::~TimeOutputOnlineWidget() = default;

void TimeOutputOnlineWidget::applyConfiguration(int deviceId,
    const Tvl::SurveyConfig::Devices::sDriverSettings &settings, const QVariantMap &,
    const Tvl::SurveyConfig::SurveyConfiguration &configuration)
{
    TimeSetup setup;
    setup.readFromMap(settings.detailedSettings);
    m_deviceId = deviceId;
    const auto *device = configuration.devices.getDevice(deviceId);
    m_group->setTitle(tr("Output to ")
        + (device ? device->getPortProperties().toDisplayString() : QStringLiteral("UNKNOWN")));
    m_table->setRowCountCleared(1);
    m_table->setCellText(0, ColumnId, TimeMessageNames::onlineName(setup.UsedMessageID));
    m_table->item(0, ColumnId)->setData(Qt::UserRole, setup.UsedMessageID);
    m_table->setCellText(0, ColumnTime, QStringLiteral("---"));
    m_table->setCellText(0, ColumnMessage, QStringLiteral("---"));
}

void TimeOutputOnlineWidget::receiveWorkerMessage(const Tvl::OrvixShared::DriverMessage &message)
{
    if (m_table->rowCount() == 0) {
        return;
    }
    const QVariantMap &payload = message.payload();
    m_table->setCellText(0, ColumnMessage, payload.value(QStringLiteral("Message")).toString());
    m_table->setCellText(0, ColumnTime,
        OutputMessageTable::timeText(payload.value(QStringLiteral("TxTime")).toDouble()));
}
