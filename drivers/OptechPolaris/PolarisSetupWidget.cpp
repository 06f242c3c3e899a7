#include "PolarisSetupWidget.h"

#include "drivers/scanner/ScannerSetupParts.h"

#include "PolarisResources.h"
#include "PolarisSetup.h"

#include "math/ScalarMath.h"
#include "surveyconfig/DeviceDriverSettings.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSlider>

#include <algorithm>

PolarisSetupWidget::PolarisSetupWidget(QWidget *parent)
    : QWidget(parent)
{
    registerPolarisResources();
    setWindowTitle(tr("Polaris Device"));
    setWindowIcon(QIcon(QStringLiteral(":/Resources/Teledyne.png")));
    resize(540, 261);
    auto *outer = new QGridLayout(this);
    auto *group = new QGroupBox(tr("Teledyne Optech Polaris Scan Setup"), this);
    auto *grid = new QGridLayout(group);
    m_usePps = ScannerSetupParts::usePpsBox(group);
    m_removeSurvey = new QCheckBox(tr("Remove Survey from Internal Data after Survey"), group);
    m_removeSurvey->setObjectName(QStringLiteral("cbRemoveSurvey"));
    m_removeSurvey->setToolTip(
        tr("The Scanner always stores scan data in its internal memory. When this option is "
           "enabled the scanner will automatically remove the data after scanning is stopped."));
    m_removeSurvey->setChecked(true);
    auto *threadLabel = new QLabel(tr("Thread Usage for Decoding:"), group);
    threadLabel->setToolTip(
        tr("The decoding of laser data is cpu intensive, this option determines how many cpu "
           "cores are assigned to the decoding, min=20%, max = 100%"));
    m_threadUsage = new QSlider(Qt::Horizontal, group);
    m_threadUsage->setObjectName(QStringLiteral("slThreadUsage"));
    m_threadUsage->setRange(20, 100);
    m_threadUsage->setValue(75);
    grid->addWidget(m_usePps, 0, 0, 1, 4);
    grid->addWidget(m_removeSurvey, 1, 0, 1, 4);
    grid->addWidget(threadLabel, 2, 0);
    grid->addWidget(new QLabel(tr("Min"), group), 2, 1);
    grid->addWidget(m_threadUsage, 2, 2);
    grid->addWidget(new QLabel(tr("Max"), group), 2, 3);
    grid->setColumnStretch(2, 1);
    m_default = new QPushButton(tr("Default"), this);
    m_default->setObjectName(QStringLiteral("btnDefault"));
    outer->addWidget(group, 0, 0, 1, 2);
    outer->addWidget(m_default, 1, 0);
    outer->setColumnStretch(1, 1);
    outer->setRowStretch(2, 1);
    connect(m_default, &QPushButton::clicked, this, &PolarisSetupWidget::onDefault);
}

PolarisSetupWidget::~PolarisSetupWidget() = default;

void PolarisSetupWidget::load(int, const Tvl::SurveyConfig::Devices::sDriverSettings *settings,
    const Tvl::SurveyConfig::SurveyConfiguration &)
{
    PolarisSetup setup;
    if (settings)
        setup.fromMap(settings->detailedSettings);
    show(setup);
}

void PolarisSetupWidget::store(Tvl::SurveyConfig::Devices::sDriverSettings *settings)
{
    if (!settings)
        return;
    PolarisSetup setup;
    setup.usePps = m_usePps->isChecked();
    setup.removeSurveyFromMemory = m_removeSurvey->isChecked();
    setup.threadUsage = std::clamp(m_threadUsage->value() * 0.01, 0.0, 1.0);
    settings->detailedSettings = setup.toMap();
}

bool PolarisSetupWidget::askLoadDefaults()
{
    QMessageBox box(QMessageBox::Question, QString(), tr("load the defaults?"),
        QMessageBox::Yes | QMessageBox::No, this);
    box.setDefaultButton(static_cast<QPushButton *>(nullptr));
    return box.exec() == QMessageBox::Yes;
}

void PolarisSetupWidget::show(const PolarisSetup &setup)
{
    m_usePps->setChecked(setup.usePps);
    m_removeSurvey->setChecked(setup.removeSurveyFromMemory);
    // The slider keeps values outside its range at its ends.
    m_threadUsage->setValue(int(Tvl::Math::roundToDecimals(setup.threadUsage * 100.0, 0)));
}

void PolarisSetupWidget::onDefault()
{
    if (askLoadDefaults())
        show(PolarisSetup());
}
