#include "SetupWidget.h"

#include "ui_SetupWidget.h"

#include "Reson7KResources.h"
#include "drivers/seabat7k/Seabat7KSettings.h"

#include "surveyconfig/DeviceDriverSettings.h"
#include "surveyconfig/SurveyConfiguration.h"

#include <utility>

namespace {

constexpr int systemEnumeratorCount = 6;

} // namespace

SetupWidget::SetupWidget(QWidget *parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::SetupWidget>())
{
    registerReson7KResources();
    m_ui->setupUi(this);
    fillChoices();
}

SetupWidget::~SetupWidget() = default;

void SetupWidget::fillChoices()
{
    QComboBox &device = *m_ui->cmbDevice;
    device.addItem(tr("<Auto>"), Seabat7KSettings::AutoDeviceId);
    // Model names as the sonars' maker writes them; four end in a blank.
    const std::pair<const char *, int> named[] = { { "SeaBat T20 - Single head", 20 },
        { "SeaBat T20 - Integrated dual head ", 22 }, { "SeaBat T50 - Single head ", 50 },
        { "SeaBat T51 - Single head ", 51 }, { "SeaBat T50 - Integrated dual head ", 52 } };
    for (const auto &[text, id] : named) {
        device.addItem(QString::fromLatin1(text), id);
    }
    for (const int id :
        { 7012, 7100, 7101, 7102, 7111, 7112, 7123, 7125, 7128, 7130, 7150, 7160, 8101, 8125 }) {
        device.addItem(QStringLiteral("SeaBat ") + QString::number(id), id);
    }
    device.addItem(QStringLiteral("Odom MB1"), 1000);
    device.addItem(QStringLiteral("Odom MB2"), 1002);
    device.setCurrentIndex(0);

    QComboBox &enumerator = *m_ui->cmbSystemEnumerator;
    for (int i = 0; i < systemEnumeratorCount; ++i) {
        enumerator.addItem(QStringLiteral("System Enumerator ") + QString::number(i), i);
    }
    enumerator.setCurrentIndex(0);
}

void SetupWidget::selectData(QComboBox &combo, qint32 value)
{
    combo.setCurrentIndex(combo.findData(value));
}

void SetupWidget::load(int deviceId, const Tvl::SurveyConfig::Devices::sDriverSettings *settings,
    const Tvl::SurveyConfig::SurveyConfiguration &configuration)
{
    if (!settings) {
        return;
    }
    const Seabat7KSettings seabat = Seabat7KSettings::fromMap(
        settings->detailedSettings, configuration.getDeviceDecodeSetup(deviceId));
    selectData(*m_ui->cmbDevice, seabat.deviceId);
    selectData(*m_ui->cmbSystemEnumerator, seabat.systemEnumerator);
    m_ui->cb1017->setChecked(seabat.hasExtra(1017));
    m_ui->cb7028->setChecked(seabat.hasExtra(7028));
    m_ui->cb7058->setChecked(seabat.hasExtra(7058));
    m_ui->cb7042->setChecked(seabat.hasExtra(7042));
    m_ui->cb7007->setChecked(seabat.hasExtra(7007));
}

void SetupWidget::store(Tvl::SurveyConfig::Devices::sDriverSettings *settings)
{
    if (!settings) {
        return;
    }
    Seabat7KSettings seabat;
    seabat.deviceId = m_ui->cmbDevice->currentData().toInt();
    seabat.systemEnumerator = m_ui->cmbSystemEnumerator->currentData().toInt();
    const std::pair<QCheckBox *, qint32> boxes[] = { { m_ui->cb1017, 1017 }, { m_ui->cb7007, 7007 },
        { m_ui->cb7028, 7028 }, { m_ui->cb7042, 7042 }, { m_ui->cb7058, 7058 } };
    for (const auto &[box, record] : boxes) {
        if (box->isChecked()) {
            seabat.extraRecords.append(record);
        }
    }
    settings->detailedSettings = seabat.toMap();
}
