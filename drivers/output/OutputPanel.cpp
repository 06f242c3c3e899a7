#include "drivers/output/OutputPanel.h"

#include "acquisition/widgets/output/OutputMessageTable.h"
#include "surveyconfig/SurveyConfiguration.h"

#include <QGroupBox>
#include <QVBoxLayout>

OutputPanel::OutputPanel(const QStringList &columnTitles, QWidget *parent)
    : OnlineWidget(parent)
{
    m_group = new QGroupBox(tr("Outputs"), this);
    m_group->setObjectName(QStringLiteral("gbOutputs"));
    m_table = new Tvl::OrvixShared::OutputMessageTable(columnTitles, m_group);
    m_table->setObjectName(QStringLiteral("tableWidget"));
    (new QVBoxLayout(m_group))->addWidget(m_table);
    (new QVBoxLayout(this))->addWidget(m_group);
}

OutputPanel::~OutputPanel() = default;

QString OutputPanel::portText(
    const Tvl::SurveyConfig::SurveyConfiguration &configuration, int deviceId)
{
    const auto *device = configuration.devices.getDevice(deviceId);
    return device ? device->getPortProperties().toDisplayString() : QStringLiteral("UNKNOWN");
}
