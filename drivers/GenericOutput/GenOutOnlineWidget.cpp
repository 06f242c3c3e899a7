#include "GenOutOnlineWidget.h"

#include "acquisition/widgets/output/OutputMessageTable.h"
#include "surveyconfig/SurveyConfiguration.h"

#include <QGroupBox>
#include <QVBoxLayout>

using Tvl::OrvixShared::OutputMessageTable;

namespace {

enum Column
{
    ColumnUpdate,
    ColumnMessage
};

} // namespace

GenOutOnlineWidget::GenOutOnlineWidget(QWidget *parent)
    : OnlineWidget(parent)
{
    setObjectName(QStringLiteral("GenOutOnlineWidget"));
    setWindowTitle(tr("Generic Output Driver"));
    m_group = new QGroupBox(tr("Outputs"), this);
    m_group->setObjectName(QStringLiteral("gbOutputs"));
    m_table = new OutputMessageTable({ tr("Update"), tr("Message") }, m_group);
    m_table->setObjectName(QStringLiteral("tableWidget"));
    (new QVBoxLayout(m_group))->addWidget(m_table);
    (new QVBoxLayout(this))->addWidget(m_group);
}

GenOutOnlineWidget::~GenOutOnlineWidget() = default;

void GenOutOnlineWidget::applyConfiguration(int deviceId,
    const Tvl::SurveyConfig::Devices::sDriverSettings &, const QVariantMap &,
    const Tvl::SurveyConfig::SurveyConfiguration &configuration)
{
    m_deviceId = deviceId;
    if (const auto *device = configuration.devices.getDevice(deviceId)) {
        m_group->setTitle(tr("Output to ") + device->getPortProperties().toDisplayString());
    }
}

void GenOutOnlineWidget::receiveWorkerMessage(const Tvl::OrvixShared::DriverMessage &message)
{
    if (message.payload().value(QStringLiteral("IsSetup")).toBool()) {
        showStreamList(message.payload());
    } else {
        showLine(message.payload());
    }
}

void GenOutOnlineWidget::showStreamList(const QVariantMap &payload)
{
    const int count = payload.value(QStringLiteral("StreamCount")).toInt();
    m_table->setRowCountCleared(count);
    for (int n = 1; n <= count; ++n) {
        const bool active
            = payload
                  .value(QStringLiteral("Stream") + QString::number(n) + QStringLiteral("-Active"))
                  .toBool();
        m_table->setCellText(n - 1, ColumnUpdate, active ? tr("Wait") : tr("Not Active"));
        m_table->setCellText(n - 1, ColumnMessage, QStringLiteral("---"));
    }
}

void GenOutOnlineWidget::showLine(const QVariantMap &payload)
{
    QString text = payload.value(QStringLiteral("StreamMessage")).toString();
    text.replace(QLatin1Char('\r'), QStringLiteral("<CR>"));
    text.replace(QLatin1Char('\n'), QStringLiteral("<LF>"));
    const int index = payload.value(QStringLiteral("StreamIndex")).toInt();
    if (index < 0 || index >= m_table->rowCount()) {
        return;
    }
    m_table->setCellText(index, ColumnMessage, text);
    m_table->setCellText(index, ColumnUpdate,
        OutputMessageTable::timeText(payload.value(QStringLiteral("StreamTxTime")).toDouble()));
}
