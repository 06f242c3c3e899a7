#include "drivers/AdvantechAdam/AdvantechAdamSetupWidget.h"

#include "drivers/AdvantechAdam/AdvantechAdamControlSetup.h"

#include "surveyconfig/DeviceDriverSettings.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QIcon>
#include <QLineEdit>
#include <QVBoxLayout>

AdvantechAdamSetupWidget::AdvantechAdamSetupWidget(QWidget *parent)
    : QWidget(parent)
    , m_rate(new QComboBox(this))
    , m_address(new QLineEdit(QStringLiteral("01"), this))
{
    setWindowTitle(tr("Advantech ADAM Setup"));
    setWindowIcon(QIcon(QStringLiteral(":/Resources/Advantech.png")));
    resize(389, 187);
    auto *group = new QGroupBox(tr("Settings"), this);
    auto *form = new QFormLayout(group);
    m_rate->setObjectName(QStringLiteral("cmbRate"));
    for (double rate : { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 15, 20, 25, 30 })
        m_rate->addItem(QString::number(rate, 'g', 6) + QStringLiteral(" Hz"), rate);
    m_address->setObjectName(QStringLiteral("edtModuleID"));
    m_address->setMaxLength(2);
    m_address->setToolTip(tr("Fill i n the two digit hexadecimal address of module (01-FF)"));
    form->addRow(tr("Request Rate:"), m_rate);
    form->addRow(tr("Module Address:"), m_address);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addStretch();
}

AdvantechAdamSetupWidget::~AdvantechAdamSetupWidget() = default;

void AdvantechAdamSetupWidget::load(int, const Tvl::SurveyConfig::Devices::sDriverSettings *settings,
    const Tvl::SurveyConfig::SurveyConfiguration &)
{
    AdvantechAdamControlSetup setup;
    if (settings)
        setup.fromMap(settings->detailedSettings);
    const int index = m_rate->findData(setup.requestRate);
    m_rate->setCurrentIndex(index < 0 ? 0 : index);
    m_address->setText(setup.moduleAddress);
}

void AdvantechAdamSetupWidget::store(Tvl::SurveyConfig::Devices::sDriverSettings *settings)
{
    if (!settings)
        return;
    AdvantechAdamControlSetup setup;
    setup.requestRate = m_rate->currentData().toDouble();
    QString address = m_address->text();
    if (address.isEmpty())
        address = QStringLiteral("01");
    else if (address.size() == 1)
        address.prepend(QLatin1Char('0'));
    setup.moduleAddress = address;
    settings->detailedSettings = setup.toMap();
}
