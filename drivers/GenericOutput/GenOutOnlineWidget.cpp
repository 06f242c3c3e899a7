#include "GenOutOnlineWidget.h"

#include "acquisition/widgets/output/OutputMessageTable.h"
#include "surveyconfig/SurveyConfiguration.h"

#include <QGroupBox>

using Tvl::OrvixShared::OutputMessageTable;

namespace {

enum Column
{
    ColumnUpdate,
    ColumnMessage
};

} // namespace

GenOutOnlineWidget::GenOutOnlineWidget(QWidget *parent)
    : OutputPanel({ tr("Update"), tr("Message") }, parent)
{
    setObjectName(QStringLiteral("GenOutOnlineWidget"));
    setWindowTitle(tr("Generic Output Driver"));
}

GenOutOnlineWidget::~GenOutOnlineWidget() = default;

void GenOutOnlineWidget::applyConfiguration(int deviceId,
    const Tvl::SurveyConfig::Devices::sDriverSettings &, const QVariantMap &,
    const Tvl::SurveyConfig::SurveyConfiguration &configuration)
{
    if (const auto *device = configuration.devices.getDevice(deviceId)) {
        group()->setTitle(tr("Output to ") + device->getPortProperties().toDisplayString());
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
    table()->setRowCountCleared(count);
    for (int n = 1; n <= count; ++n) {
        const bool active
            = payload
                  .value(QStringLiteral("Stream") + QString::number(n) + QStringLiteral("-Active"))
                  .toBool();
        table()->setCellText(n - 1, ColumnUpdate, active ? tr("Wait") : tr("Not Active"));
        table()->setCellText(n - 1, ColumnMessage, QStringLiteral("---"));
    }
}

void GenOutOnlineWidget::showLine(const QVariantMap &payload)
{
    QString text = payload.value(QStringLiteral("StreamMessage")).toString();
    text.replace(QLatin1Char('\r'), QStringLiteral("<CR>"));
    text.replace(QLatin1Char('\n'), QStringLiteral("<LF>"));
    const int index = payload.value(QStringLiteral("StreamIndex")).toInt();
    if (index < 0 || index >= table()->rowCount()) {
        return;
    }
    table()->setCellText(index, ColumnMessage, text);
    table()->setCellText(index, ColumnUpdate,
        OutputMessageTable::timeText(payload.value(QStringLiteral("StreamTxTime")).toDouble()));
}
