#include "drivers/USDigitalSEI/USDigitalSEISetupWidget.h"

#include "decode/parsers/USDigitalSEISetup.h"
#include "surveyconfig/DeviceDriverSettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

using Tvl::Decode::USDigitalSEISetup;

USDigitalSEISetupWidget::USDigitalSEISetupWidget(QWidget *parent)
    : QWidget(parent)
    , m_rate(new QComboBox(this))
    , m_wait(new QSpinBox(this))
    , m_extra(new QGroupBox(tr("Extra Debug Command"), this))
    , m_interval(new QSpinBox(m_extra))
    , m_command(new QLineEdit(QStringLiteral("F0 0A 0E E0"), m_extra))
{
    setWindowTitle(tr("US Digital SEI"));
    setWindowIcon(QIcon(QStringLiteral(":/Resources/USDigitalLogo.png")));
    auto *layout = new QVBoxLayout(this);

    auto *general = new QGroupBox(tr("General Settings"), this);
    auto *form = new QFormLayout(general);
    m_rate->setObjectName(QStringLiteral("cmbRate"));
    m_rate->addItem(tr("<Disabled>"), 0.0);
    for (double rate : { 1, 2, 3, 4, 5, 10, 15, 20, 25, 30, 35, 40, 45, 50 })
        m_rate->addItem(QString::number(rate, 'g', 6) + QStringLiteral(" Hz"), rate);
    m_wait->setObjectName(QStringLiteral("spWait"));
    m_wait->setRange(0, 999);
    m_wait->setSuffix(QStringLiteral(" msec"));
    m_wait->setValue(5);
    form->addRow(tr("Request Rate:"), m_rate);
    form->labelForField(m_rate)->setObjectName(QStringLiteral("lbPos"));
    form->addRow(tr("Wait After Sending:"), m_wait);
    form->labelForField(m_wait)->setObjectName(QStringLiteral("label_6"));
    layout->addWidget(general);

    auto *usage = new QGroupBox(tr("Channel Usage"), this);
    usage->setObjectName(QStringLiteral("groupBox_2"));
    auto *grid = new QGridLayout(usage);
    grid->addWidget(new QLabel(tr("Use Channel:"), usage), 0, 0);
    grid->addWidget(new QLabel(tr("Function:"), usage), 0, 1);
    for (int i = 0; i < ChannelCount; ++i) {
        auto *use = new QCheckBox(tr("Channel %1:").arg(i, 2, 10, QLatin1Char('0')), usage);
        use->setObjectName(QStringLiteral("cbCH%1").arg(i));
        auto *function = new QComboBox(usage);
        function->setObjectName(QStringLiteral("cmbCH%1").arg(i));
        for (int f = 1; f <= USDigitalSEISetup::Auxiliary; ++f)
            function->addItem(USDigitalSEISetup::channelFunctionName(f), f);
        connect(use, &QCheckBox::clicked, this, &USDigitalSEISetupWidget::enableFunctions);
        grid->addWidget(use, i + 1, 0);
        grid->addWidget(function, i + 1, 1);
        m_use[static_cast<size_t>(i)] = use;
        m_function[static_cast<size_t>(i)] = function;
    }
    layout->addWidget(usage);

    m_extra->setObjectName(QStringLiteral("gbExtraCommand"));
    m_extra->setCheckable(true);
    m_extra->setChecked(false);
    auto *extra = new QFormLayout(m_extra);
    auto *every = new QHBoxLayout();
    m_interval->setObjectName(QStringLiteral("spExtraInterval"));
    m_interval->setRange(1, 7200);
    every->addWidget(m_interval);
    every->addWidget(new QLabel(tr("[sec]"), m_extra));
    extra->addRow(tr("Send Every:"), every);
    m_command->setObjectName(QStringLiteral("edtExtraCommand"));
    extra->addRow(tr("Hex Command:"), m_command);
    layout->addWidget(m_extra);
    layout->addStretch();
    enableFunctions();
}

USDigitalSEISetupWidget::~USDigitalSEISetupWidget() = default;

void USDigitalSEISetupWidget::enableFunctions()
{
    for (int i = 0; i < ChannelCount; ++i)
        m_function[static_cast<size_t>(i)]->setEnabled(m_use[static_cast<size_t>(i)]->isChecked());
}

void USDigitalSEISetupWidget::load(int, const Tvl::SurveyConfig::Devices::sDriverSettings *settings,
    const Tvl::SurveyConfig::SurveyConfiguration &)
{
    USDigitalSEISetup setup;
    if (settings)
        setup.fromSettings(settings->detailedSettings);
    const int rate = m_rate->findData(setup.requestRate);
    m_rate->setCurrentIndex(rate < 0 ? 0 : rate);
    m_wait->setValue(setup.waitAfterSending);
    m_extra->setChecked(setup.extraCommandEnabled);
    m_interval->setValue(setup.extraCommandIntervalSec);
    m_command->setText(setup.extraCommand);
    for (int i = 0; i < ChannelCount; ++i) {
        const int function = setup.functionOf(i);
        m_use[static_cast<size_t>(i)]->setChecked(function != USDigitalSEISetup::NotUsed);
        QComboBox *box = m_function[static_cast<size_t>(i)];
        const int index = box->findData(function);
        box->setCurrentIndex(index < 0 ? 0 : index);
    }
    enableFunctions();
}

void USDigitalSEISetupWidget::store(Tvl::SurveyConfig::Devices::sDriverSettings *settings)
{
    if (!settings)
        return;
    USDigitalSEISetup setup;
    setup.requestRate = m_rate->currentData().toDouble();
    setup.waitAfterSending = m_wait->value();
    // A command without bytes could only ever send nothing.
    setup.extraCommandEnabled = m_extra->isChecked() && !m_command->text().isEmpty();
    setup.extraCommandIntervalSec = m_interval->value();
    setup.extraCommand = m_command->text();
    setup.clearFunctions();
    for (int i = 0; i < ChannelCount; ++i) {
        if (m_use[static_cast<size_t>(i)]->isChecked())
            setup.setFunction(i, m_function[static_cast<size_t>(i)]->currentData().toInt());
    }
    settings->detailedSettings = setup.toSettings();
}
