#include "APOOnlineWidget.h"

#include "APOSetup.h"
#include "AutoPilotMessageEncoder.h"

#include "acquisition/widgets/output/OutputMessageTable.h"
#include "surveyconfig/DeviceDriverSettings.h"
#include "surveyconfig/SurveyConfiguration.h"

#include <QGroupBox>
#include <QVBoxLayout>

using Tvl::OrvixShared::OutputMessageTable;

APOOnlineWidget::APOOnlineWidget(QWidget *parent)
    : OnlineWidget(parent)
{
    setObjectName(QStringLiteral("APOOnlineWidget"));
    setWindowTitle(tr("AutoPilot Output Driver"));
    m_group = new QGroupBox(tr("Outputs"), this);
    m_group->setObjectName(QStringLiteral("gbOutputs"));
    m_table = new OutputMessageTable({ tr("ID"), tr("Time"), tr("Message") }, m_group);
    m_table->setObjectName(QStringLiteral("tableWidget"));
    auto *groupLayout = new QVBoxLayout(m_group);
    groupLayout->addWidget(m_table);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_group);
}

APOOnlineWidget::~APOOnlineWidget() = default;

void APOOnlineWidget::applyConfiguration(int deviceId,
    const Tvl::SurveyConfig::Devices::sDriverSettings &settings, const QVariantMap &,
    const Tvl::SurveyConfig::SurveyConfiguration &configuration)
{
    APOSetup setup;
    setup.readFromMap(settings.detailedSettings);
    m_deviceId = deviceId;
    const auto *device = configuration.devices.getDevice(deviceId);
    const QString port
        = device ? device->getPortProperties().toDisplayString() : QStringLiteral("UNKNOWN");
    QString location = tr("Active Offset Location");
    if (setup.LocationID != 0) {
        const auto *offset = configuration.getOffsetLocation(setup.LocationID);
        location = offset ? offset->getName() : QStringLiteral("NOT SET");
    }
    m_group->setTitle(tr("Output to ") + port + QStringLiteral(" [") + location + QLatin1Char(']'));

    m_table->setRowCountCleared(0);
    for (qint32 id : setup.UsedMessages) {
        const QString name = AutoPilotMessageEncoder::messageName(id);
        if (name.isEmpty()) {
            continue;
        }
        const int row = m_table->rowCount();
        m_table->setRowCount(row + 1);
        m_table->setCellText(row, ColumnId, name);
        m_table->item(row, ColumnId)->setData(Qt::UserRole, id);
        m_table->setCellText(row, ColumnTime, QStringLiteral("---"));
        m_table->setCellText(row, ColumnMessage, QStringLiteral("---"));
    }
}

void APOOnlineWidget::receiveWorkerMessage(const Tvl::OrvixShared::DriverMessage &message)
{
    const QVariantMap &payload = message.payload();
    const int id = payload.value(QStringLiteral("MsgID")).toInt();
    for (int row = 0; row < m_table->rowCount(); ++row) {
        const QTableWidgetItem *cell = m_table->item(row, ColumnId);
        if (cell && cell->data(Qt::UserRole).toInt() == id) {
            m_table->setCellText(
                row, ColumnMessage, payload.value(QStringLiteral("Message")).toString());
            m_table->setCellText(row, ColumnTime,
                OutputMessageTable::timeText(payload.value(QStringLiteral("TxTime")).toDouble()));
            return;
        }
    }
}
