#include "WasspSetupWidget.h"

#include "surveyconfig/DeviceDriverSettings.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int noteIndent = 30;
const QString manualKey = QStringLiteral("EnterManualSS");
const QString timeKey = QStringLiteral("UseMessageTimeTags");
const QString correctedKey = QStringLiteral("UseCorrectedIntensities");

QLabel *note(const QString &text, const char *name, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setIndent(noteIndent);
    return label;
}

} // namespace

WasspSetupWidget::WasspSetupWidget(QWidget *parent)
    : QWidget(parent)
{
    buildForm();
}

WasspSetupWidget::~WasspSetupWidget() = default;

void WasspSetupWidget::buildForm()
{
    setWindowTitle(tr("WASSP Options"));
    auto *group = new QGroupBox(tr("Wassp Options"), this);
    m_manualSS = new QCheckBox(tr("Set manual sound speed in online controls."), group);
    m_manualSS->setObjectName(QStringLiteral("cbOnlineManualSV"));
    m_decodedTime
        = new QCheckBox(tr("Use decoded time from message when available (e.g. GPGGA)."), group);
    m_decodedTime->setObjectName(QStringLiteral("cbUseDecodedTime"));
    m_decodedTime->setToolTip(
        tr("Use this option if you would like to use the internal nmea message time tags. Only "
           "use when the DRX is UTC/PPS synchronised!"));
    m_decodedTime->setChecked(true);
    m_corrected = new QCheckBox(
        tr("Decode Backscatter Intensities (better quality) from \"Corrected Bathy\" Message."),
        group);
    m_corrected->setObjectName(QStringLiteral("cbCorrectedIntensities"));
    m_corrected->setToolTip(
        tr("Use this option if you need quality backscatter at the cost of larger tvlraw logging "
           "files. If you do not care about backscatter just leave unchecked!"));
    m_default = new QPushButton(tr("Default"), group);
    m_default->setObjectName(QStringLiteral("btnDefault"));

    auto *column = new QVBoxLayout(group);
    column->addWidget(m_manualSS);
    column->addWidget(note(
        tr("Note: disable this option when a sensor is used or prefer to enter in DRX."), "label_2",
        group));
    column->addWidget(m_decodedTime);
    column->addWidget(note(tr("Note: when disabled the DRX arrival time is used."), "label", group));
    column->addWidget(m_corrected);
    column->addWidget(
        note(tr("Note: this option will increase the Tvl Raw file size!"), "lbOption", group));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_default);
    column->addLayout(buttons);

    auto *outer = new QVBoxLayout(this);
    outer->addWidget(group);
    outer->addStretch(1);

    setTabOrder(m_manualSS, m_decodedTime);
    setTabOrder(m_decodedTime, m_corrected);
    setTabOrder(m_corrected, m_default);
    connect(m_default, &QPushButton::clicked, this, &WasspSetupWidget::askForDefaults);
}

void WasspSetupWidget::askForDefaults()
{
    if (QMessageBox::question(this, QString(), tr("load the defaults?"),
            QMessageBox::Yes | QMessageBox::No)
        == QMessageBox::Yes) {
        loadDefaults();
    }
}

void WasspSetupWidget::loadDefaults()
{
    m_decodedTime->setChecked(true);
    m_corrected->setChecked(false);
    m_manualSS->setChecked(true);
}

void WasspSetupWidget::load(int, const Tvl::SurveyConfig::Devices::sDriverSettings *settings,
    const Tvl::SurveyConfig::SurveyConfiguration &)
{
    const QVariantMap map = settings ? settings->detailedSettings : QVariantMap();
    m_corrected->setChecked(map.value(correctedKey).toBool());
    m_decodedTime->setChecked(map.value(timeKey).toBool());
    m_manualSS->setChecked(map.value(manualKey).toBool());
}

void WasspSetupWidget::store(Tvl::SurveyConfig::Devices::sDriverSettings *settings)
{
    if (!settings) {
        return;
    }
    settings->detailedSettings.insert(timeKey, m_decodedTime->isChecked());
    settings->detailedSettings.insert(correctedKey, m_corrected->isChecked());
    settings->detailedSettings.insert(manualKey, m_manualSS->isChecked());
}
