#include "drivers/LeicaIcon/LeicaIconSetupWidget.h"

#include "drivers/LeicaIcon/LeicaIconControlSetup.h"

#include "surveyconfig/DeviceDriverSettings.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QIcon>
#include <QVBoxLayout>

LeicaIconSetupWidget::LeicaIconSetupWidget(QWidget *parent)
    : QWidget(parent)
    , m_rate(new QComboBox(this))
{
    setWindowTitle(tr("Leica Icon Setup"));
    setWindowIcon(QIcon(QStringLiteral(":/Resources/Leica.png")));
    auto *group = new QGroupBox(tr("Settings"), this);
    auto *form = new QFormLayout(group);
    m_rate->setObjectName(QStringLiteral("cmbRate"));
    m_rate->addItem(tr("<Disabled>"), 0.0);
    for (double rate : { 1.0, 2.0, 5.0, 10.0, 20.0, 25.0 })
        m_rate->addItem(QString::number(rate, 'g', 6) + QStringLiteral(" Hz"), rate);
    form->addRow(tr("Request Rate:"), m_rate);
    form->labelForField(m_rate)->setObjectName(QStringLiteral("lbPos"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addStretch();
}

LeicaIconSetupWidget::~LeicaIconSetupWidget() = default;

void LeicaIconSetupWidget::load(int, const Tvl::SurveyConfig::Devices::sDriverSettings *settings,
    const Tvl::SurveyConfig::SurveyConfiguration &)
{
    LeicaIconControlSetup setup;
    if (settings)
        setup.fromMap(settings->detailedSettings);
    const int index = m_rate->findData(setup.requestRate);
    m_rate->setCurrentIndex(index < 0 ? 0 : index);
}

void LeicaIconSetupWidget::store(Tvl::SurveyConfig::Devices::sDriverSettings *settings)
{
    if (!settings)
        return;
    LeicaIconControlSetup setup;
    setup.requestRate = m_rate->currentData().toDouble();
    settings->detailedSettings = setup.toMap();
}
