#include "DroneControlSetupWidget.h"

#include "DroneControlSetup.h"

#include "surveyconfig/DeviceDriverSettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

DroneControlSetupWidget::DroneControlSetupWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("DroneControlSetupWidget"));
    setWindowIcon(QIcon(QStringLiteral(":/Resources/DroneControl.png")));
    auto *group = new QGroupBox(tr("Setup"), this);
    auto *layout = new QGridLayout(group);
    auto *protocolLabel = new QLabel(tr("Protocol:"), group);
    protocolLabel->setObjectName(QStringLiteral("lbProtocol"));
    m_protocol = new QComboBox(group);
    m_protocol->setObjectName(QStringLiteral("cmbProtocol"));
    // The only protocol with a core.
    m_protocol->addItem(DroneControlSetup::protocolName(DroneControlSetup::ProtocolMavLink),
        DroneControlSetup::ProtocolMavLink);
    m_useInterval = new QCheckBox(tr("Use Transmit Interval between messages:"), group);
    m_useInterval->setObjectName(QStringLiteral("cbTransmitInterval"));
    m_interval = new QDoubleSpinBox(group);
    m_interval->setObjectName(QStringLiteral("spTransmit"));
    m_interval->setDecimals(3);
    m_interval->setRange(0.0, 1.0);
    m_interval->setSingleStep(0.05);
    m_interval->setValue(0.1);
    auto *seconds = new QLabel(tr("seconds"), group);
    seconds->setObjectName(QStringLiteral("lbSec"));
    layout->addWidget(protocolLabel, 0, 0);
    layout->addWidget(m_protocol, 0, 1, 1, 2);
    layout->addWidget(m_useInterval, 1, 0);
    layout->addWidget(m_interval, 1, 1);
    layout->addWidget(seconds, 1, 2);
    auto *outer = new QVBoxLayout(this);
    outer->addWidget(group);
    outer->addStretch();
    m_interval->setEnabled(false);
    connect(m_useInterval, &QCheckBox::clicked, this,
        [this] { m_interval->setEnabled(m_useInterval->isChecked()); });
}

DroneControlSetupWidget::~DroneControlSetupWidget() = default;

void DroneControlSetupWidget::load(int, const Tvl::SurveyConfig::Devices::sDriverSettings *settings,
    const Tvl::SurveyConfig::SurveyConfiguration &)
{
    DroneControlSetup setup;
    if (settings) {
        setup.fromMap(settings->detailedSettings);
    }
    m_useInterval->setChecked(setup.UseSendInterval);
    m_interval->setValue(setup.SendInterval / 1000.0);
    const int index = m_protocol->findData(setup.Protocol);
    m_protocol->setCurrentIndex(index < 0 ? 0 : index);
    m_interval->setEnabled(m_useInterval->isChecked());
}

void DroneControlSetupWidget::store(Tvl::SurveyConfig::Devices::sDriverSettings *settings)
{
    if (!settings) {
        return;
    }
    DroneControlSetup setup;
    // Rounded to whole milliseconds: 0.125 s is 125, not 124 by the binary fraction.
    setup.SendInterval = static_cast<qint32>(m_interval->value() * 1000.0 + 1e-6);
    setup.UseSendInterval = m_useInterval->isChecked();
    setup.Protocol = m_protocol->currentData().toInt();
    settings->detailedSettings = setup.toMap();
}
