#include "APOOnlineWidget.h"

#include "APOSetup.h"
#include "AutoPilotMessageEncoder.h"

#include "acquisition/widgets/output/OutputMessageTable.h"
#include "surveyconfig/DeviceDriverSettings.h"
#include "surveyconfig/SurveyConfiguration.h"

#include <QGroupBox>

using Tvl::OrvixShared::OutputMessageTable;

APOOnlineWidget::APOOnlineWidget(QWidget *parent)
    : OutputPanel({ tr("ID"), tr("Time"), tr("Message") }, parent)
{
    setObjectName(QStringLiteral("APOOnlineWidget"));
    setWindowTitle(tr("AutoPilot Output Driver"));
}

APOOnlineWidget::~APOOnlineWidget() = default;

void APOOnlineWidget::applyConfiguration(int deviceId,
    const Tvl::SurveyConfig::Devices::sDriverSettings &settings, const QVariantMap &,
    const Tvl::SurveyConfig::SurveyConfiguration &configuration)
{
    APOSetup setup;
    setup.readFromMap(settings.detailedSettings);
    const QString port = portText(configuration, deviceId);
    QString location = tr("Active Offset Location");
    if (setup.LocationID != 0) {
        const auto *offset = configuration.getOffsetLocation(setup.LocationID);
        location = offset ? offset->getName() : QStringLiteral("NOT SET");
    }
    group()->setTitle(tr("Output to ") + port + QStringLiteral(" [") + location + QLatin1Char(']'));

    table()->setRowCountCleared(0);
    for (qint32 id : setup.UsedMessages) {
        const QString name = AutoPilotMessageEncoder::messageName(id);
        if (name.isEmpty()) {
            continue;
        }
        const int row = table()->rowCount();
        table()->setRowCount(row + 1);
        table()->setCellText(row, ColumnId, name);
        table()->item(row, ColumnId)->setData(Qt::UserRole, id);
        table()->setCellText(row, ColumnTime, QStringLiteral("---"));
        table()->setCellText(row, ColumnMessage, QStringLiteral("---"));
    }
}

void APOOnlineWidget::receiveWorkerMessage(const Tvl::OrvixShared::DriverMessage &message)
{
    const QVariantMap &payload = message.payload();
    const int id = payload.value(QStringLiteral("MsgID")).toInt();
    for (int row = 0; row < table()->rowCount(); ++row) {
        const QTableWidgetItem *cell = table()->item(row, ColumnId);
        if (cell && cell->data(Qt::UserRole).toInt() == id) {
            table()->setCellText(
                row, ColumnMessage, payload.value(QStringLiteral("Message")).toString());
            table()->setCellText(row, ColumnTime,
                OutputMessageTable::timeText(payload.value(QStringLiteral("TxTime")).toDouble()));
            return;
        }
    }
}
