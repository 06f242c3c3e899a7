/*
 * Lets the user edit the Z+F offline set-up in a form. load() turns the stored map into a ZFSetup
 * and show() puts that into the controls; store() goes the opposite way, from the controls through
 * a new ZFSetup to the map. The Default button refills the form after a confirmation, and the
 * stored settings stay as they are until store() is called.
 */
#include "ZFSetupWidget.h"

#include "drivers/scanner/ScannerSetupParts.h"

#include "ZFResources.h"
#include "ZFSetup.h"

#include "surveyconfig/DeviceDriverSettings.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

ZFSetupWidget::ZFSetupWidget(QWidget *parent)
    : QWidget(parent)
{
    // Has to come before the icon path below is used, since the icon lives in these resources.
    registerZFResources();
    setObjectName(QStringLiteral("ZFSetupWidget"));
    setWindowTitle(tr("Z+F Offline Settings"));
    setWindowIcon(QIcon(QStringLiteral(":/Resources/Z+F.png")));
    resize(584, 289);
    auto *outer = new QGridLayout(this);
    auto *group = new QGroupBox(tr("General Setup"), this);
    group->setObjectName(QStringLiteral("groupBox"));
    auto *grid = new QGridLayout(group);
    m_usePps = ScannerSetupParts::usePpsBox(group);
    m_filtering = new QCheckBox(tr("Use  Z+F filtering on data"), group);
    m_filtering->setObjectName(QStringLiteral("cbUseFiltering"));
    m_filtering->setChecked(true);
    m_lowLatency
        = new QCheckBox(tr("Use Low Latency Processing (Only use when missing lines)"), group);
    m_lowLatency->setObjectName(QStringLiteral("cbLowLatency"));
    m_lowLatency->setChecked(true);
    auto *addressLabel = new QLabel(tr("Scanner IP Address:"), group);
    addressLabel->setObjectName(QStringLiteral("lbIP"));
    m_address = new QLineEdit(group);
    m_address->setObjectName(QStringLiteral("edtIP"));
    m_address->setInputMethodHints(Qt::ImhDigitsOnly);
    grid->addWidget(m_usePps, 0, 0, 1, 2);
    grid->addWidget(m_filtering, 1, 0, 1, 2);
    grid->addWidget(m_lowLatency, 2, 0, 1, 2);
    grid->addWidget(addressLabel, 3, 0);
    grid->addWidget(m_address, 3, 1);
    m_default = new QPushButton(tr("Default..."), this);
    m_default->setObjectName(QStringLiteral("btnDefault"));
    outer->addWidget(group, 0, 0, 1, 2);
    outer->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 0);
    outer->addWidget(m_default, 1, 1);
    outer->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 2, 0);
    // Each call puts its second widget right after its first, so the calls must follow the visual
    // order from top to bottom.
    setTabOrder(m_usePps, m_filtering);
    setTabOrder(m_filtering, m_lowLatency);
    setTabOrder(m_lowLatency, m_address);
    setTabOrder(m_address, m_default);
    // A fresh ZFSetup carries the defaults from its member initialisers, the same ones load()
    // falls back to.
    connect(m_default, &QPushButton::clicked, this, [this] {
        if (askLoadDefaults())
            show(ZFSetup());
    });
}

ZFSetupWidget::~ZFSetupWidget() = default;

void ZFSetupWidget::load(int, const Tvl::SurveyConfig::Devices::sDriverSettings *settings,
    const Tvl::SurveyConfig::SurveyConfiguration &)
{
    // Keeps its defaults when settings is null or fromMap() refuses the map, as it does for the
    // empty map of a new device.
    ZFSetup setup;
    if (settings)
        setup.fromMap(settings->detailedSettings);
    show(setup);
}

void ZFSetupWidget::store(Tvl::SurveyConfig::Devices::sDriverSettings *settings)
{
    if (!settings)
        return;
    ZFSetup setup;
    setup.usePps = m_usePps->isChecked();
    setup.useScannerFiltering = m_filtering->isChecked();
    setup.scannerAddress = m_address->text();
    setup.lowLatencyProcessing = m_lowLatency->isChecked();
    settings->detailedSettings = setup.toMap();
}

// Virtual so that a subclass can answer without the modal box, which blocks until the user clicks.
bool ZFSetupWidget::askLoadDefaults()
{
    return QMessageBox::question(this, QString(), tr("load the defaults?"),
               QMessageBox::Yes | QMessageBox::No)
        == QMessageBox::Yes;
}

// Hides QWidget::show() in this class, so making the form visible takes a call through a QWidget
// pointer or setVisible(true).
void ZFSetupWidget::show(const ZFSetup &setup)
{
    m_usePps->setChecked(setup.usePps);
    m_filtering->setChecked(setup.useScannerFiltering);
    m_address->setText(setup.scannerAddress);
    m_lowLatency->setChecked(setup.lowLatencyProcessing);
}
