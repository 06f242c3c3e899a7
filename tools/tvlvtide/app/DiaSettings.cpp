#include "tvlvtide/app/DiaSettings.h"

#include "widgets/network/IPAddressComboBox.h"

#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

using Tvl::IO::Widgets::IPAddressComboBox;

namespace {

QSpinBox *portBox(QWidget *parent, const char *name)
{
    auto *box = new QSpinBox(parent);
    box->setRange(1, 65535);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

} // namespace

DiaSettings::DiaSettings(const VTideSettings &settings, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("DiaSettings"));
    setWindowTitle(QStringLiteral("Settings"));
    resize(397, 410);
    auto *layout = new QVBoxLayout(this);
    auto *tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("tabWidget"));

    auto *io = new QWidget(tabs);
    io->setObjectName(QStringLiteral("tabIO"));
    auto *ioLayout = new QVBoxLayout(io);
    auto *input = new QGroupBox(QStringLiteral("Position Input (UDP)"), io);
    auto *inputForm = new QFormLayout(input);
    m_cmbIPIn = new IPAddressComboBox(true, true, input);
    m_cmbIPIn->setObjectName(QStringLiteral("cmbIPIn"));
    m_spPortIn = portBox(input, "spPortIn");
    inputForm->addRow(QStringLiteral("IP Address:"), m_cmbIPIn);
    inputForm->addRow(QStringLiteral("Port Number:"), m_spPortIn);
    auto *output = new QGroupBox(QStringLiteral("Tide Output (UDP)"), io);
    auto *outputForm = new QFormLayout(output);
    m_cmbIPOut = new IPAddressComboBox(true, true, output);
    m_cmbIPOut->setObjectName(QStringLiteral("cmbIPOut"));
    m_spPortOut = portBox(output, "spPortOut");
    m_spOutputRate = new QDoubleSpinBox(output);
    m_spOutputRate->setObjectName(QStringLiteral("spOutputRate"));
    m_spOutputRate->setDecimals(1);
    m_spOutputRate->setMinimum(1.0);
    m_spOutputRate->setSuffix(QStringLiteral(" Hz"));
    outputForm->addRow(QStringLiteral("IP Address:"), m_cmbIPOut);
    outputForm->addRow(QStringLiteral("Port Number:"), m_spPortOut);
    outputForm->addRow(QStringLiteral("Output Rate:"), m_spOutputRate);
    ioLayout->addWidget(input);
    ioLayout->addWidget(output);
    ioLayout->addStretch(1);
    tabs->addTab(io, QStringLiteral("I/O"));

    auto *calc = new QWidget(tabs);
    calc->setObjectName(QStringLiteral("tabCalc"));
    auto *calcLayout = new QVBoxLayout(calc);
    auto *group = new QGroupBox(QStringLiteral("Calculation Settings:"), calc);
    auto *form = new QFormLayout(group);
    m_spAveragingPeriod = new QSpinBox(group);
    m_spAveragingPeriod->setObjectName(QStringLiteral("spAveragingPeriod"));
    m_spAveragingPeriod->setRange(1, 9999);
    m_spAveragingPeriod->setSuffix(QStringLiteral(" sec"));
    m_spPosMode = new QSpinBox(group);
    m_spPosMode->setObjectName(QStringLiteral("spPosMode"));
    m_spPosMode->setRange(0, 99);
    form->addRow(QStringLiteral("Averaging Period:"), m_spAveragingPeriod);
    form->addRow(new QLabel(QStringLiteral("Accept new height data when:"), group));
    form->addRow(QStringLiteral("Position Mode  is equal to "), m_spPosMode);
    calcLayout->addWidget(group);
    calcLayout->addStretch(1);
    tabs->addTab(calc, QStringLiteral("Calculation"));
    tabs->setCurrentIndex(1);
    layout->addWidget(tabs);
    layout->addStretch(1);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    m_cmbIPIn->setAddress(settings.inputIPAddress);
    m_cmbIPOut->setAddress(settings.outputIPAddress);
    m_spPortIn->setValue(settings.inputPortNumber);
    m_spPortOut->setValue(settings.outputPortNumber);
    m_spAveragingPeriod->setValue(settings.averageTime);
    m_spPosMode->setValue(settings.minPosMode);
    m_spOutputRate->setValue(settings.outputRate);
}

DiaSettings::~DiaSettings() = default;

VTideSettings DiaSettings::settings() const
{
    VTideSettings settings;
    settings.inputIPAddress = m_cmbIPIn->address();
    settings.outputIPAddress = m_cmbIPOut->address();
    settings.inputPortNumber = m_spPortIn->value();
    settings.outputPortNumber = m_spPortOut->value();
    settings.averageTime = m_spAveragingPeriod->value();
    settings.outputRate = m_spOutputRate->value();
    settings.minPosMode = m_spPosMode->value();
    settings.maxPosMode = m_spPosMode->value();
    return settings;
}
