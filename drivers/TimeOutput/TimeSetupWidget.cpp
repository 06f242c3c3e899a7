#include "TimeSetupWidget.h"

#include "drivers/forms/FormParts.h"

#include "TimeMessageNames.h"

#include "decode/formats/PositionOutputEncoder.h"
#include "surveyconfig/DeviceDriverSettings.h"
#include "surveyconfig/SurveyConfiguration.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <cstdlib>

using Tvl::Decode::Fmt::PositionOutputEncoder;

namespace {

using FormParts::selectData;

} // namespace

TimeSetupWidget::TimeSetupWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TimeSetupWidget"));
    setWindowTitle(tr("Time Output Driver"));

    auto *messageGroup = new QGroupBox(tr("Output Message"), this);
    m_message = new QComboBox(messageGroup);
    m_message->setObjectName(QStringLiteral("cmbMessage"));
    for (int id : { PositionOutputEncoder::formatZda, PositionOutputEncoder::formatGga,
             PositionOutputEncoder::formatRmc, PositionOutputEncoder::formatTrimbleTime,
             PositionOutputEncoder::formatResonTime }) {
        m_message->addItem(TimeMessageNames::setupName(id), id);
    }
    m_information = new QLabel(QStringLiteral("<Message Info>  "), messageGroup);
    m_information->setObjectName(QStringLiteral("lbMessageInfo"));
    m_information->setWordWrap(true);
    auto *messageLayout = new QGridLayout(messageGroup);
    messageLayout->addWidget(new QLabel(tr("Type:"), messageGroup), 0, 0);
    messageLayout->addWidget(m_message, 0, 1);
    messageLayout->addWidget(m_information, 1, 0, 1, 2);

    auto *timingGroup = new QGroupBox(tr("Output Timing"), this);
    m_amount = new QComboBox(timingGroup);
    m_amount->setObjectName(QStringLiteral("cmbDelay"));
    for (int ms = 0; ms <= 950; ms += 50) {
        m_amount->addItem(QString::number(ms), ms);
    }
    m_beforeAfter = new QComboBox(timingGroup);
    m_beforeAfter->setObjectName(QStringLiteral("cmbBeforeAfter"));
    m_beforeAfter->addItem(tr("Before"), true);
    m_beforeAfter->addItem(tr("After"), false);
    m_beforeAfter->setCurrentIndex(1);
    m_timing = new QLabel(tr("pps pulse/second changeover."), timingGroup);
    m_timing->setObjectName(QStringLiteral("lbTiming"));
    m_warning = new QLabel(timingGroup);
    m_warning->setObjectName(QStringLiteral("lbWarning"));
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(tr("Transmit  "), timingGroup));
    row->addWidget(m_amount);
    row->addWidget(new QLabel(tr("milliseconds"), timingGroup));
    row->addWidget(m_beforeAfter);
    row->addWidget(m_timing);
    row->addStretch();
    auto *timingLayout = new QVBoxLayout(timingGroup);
    timingLayout->addLayout(row);
    timingLayout->addWidget(new QLabel(tr("Note: Output rate is fixed to 1 Hz."), timingGroup));
    timingLayout->addWidget(m_warning);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(messageGroup);
    layout->addWidget(timingGroup);
    layout->addStretch();

    connect(m_message, qOverload<int>(&QComboBox::currentIndexChanged), this,
        &TimeSetupWidget::updateInformation);
    connect(m_amount, qOverload<int>(&QComboBox::currentIndexChanged), this,
        &TimeSetupWidget::updateInformation);
    updateInformation();
}

TimeSetupWidget::~TimeSetupWidget() = default;

void TimeSetupWidget::load(int, const Tvl::SurveyConfig::Devices::sDriverSettings *settings,
    const Tvl::SurveyConfig::SurveyConfiguration &configuration)
{
    TimeSetup setup;
    if (settings) {
        setup.readFromMap(settings->detailedSettings);
    }
    selectData(m_message, setup.UsedMessageID);
    selectData(m_beforeAfter, setup.OutputDelay < 0);
    selectData(m_amount, std::abs(setup.OutputDelay));
    m_warning->setText(configuration.clockSettings.syncMode == 0
            ? tr("WARNING:Clock synchronization is not active!")
            : QString());
    updateInformation();
}

TimeSetup TimeSetupWidget::setupFromForm() const
{
    // The rate is fixed to 1 Hz here.
    TimeSetup setup;
    setup.UsedMessageID = m_message->currentData().toInt();
    const int amount = m_amount->currentData().toInt();
    setup.OutputDelay = m_beforeAfter->currentData().toBool() ? -amount : amount;
    return setup;
}

void TimeSetupWidget::store(Tvl::SurveyConfig::Devices::sDriverSettings *settings)
{
    if (settings) {
        settings->detailedSettings = setupFromForm().writeToMap();
    }
}

void TimeSetupWidget::updateInformation()
{
    m_information->setText(TimeMessageNames::information(m_message->currentData().toInt()));
    const bool exact = m_amount->currentData().toInt() == 0;
    m_timing->setText(
        exact ? tr("Exactly on pps pulse/second changeover.") : tr("pps pulse/second changeover."));
    m_beforeAfter->setVisible(!exact);
}
