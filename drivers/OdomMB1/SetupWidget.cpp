#include "SetupWidget.h"

#include "OdomMB1Resources.h"

#include "surveyconfig/DeviceDriverSettings.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QIcon>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

const QString nmeaTimeKey = QStringLiteral("UseNmeaTime");

} // namespace

SetupWidget::SetupWidget(QWidget *parent)
    : QWidget(parent)
{
    registerOdomMB1Resources();
    if (objectName().isEmpty()) {
        setObjectName(QStringLiteral("SetupWidget"));
    }
    resize(547, 540);
    setWindowIcon(QIcon(QStringLiteral(":/Resources/Teledyne.png")));
    auto *outer = new QVBoxLayout(this);
    auto *group = new QGroupBox(tr("Positioning - Decoded Time Source"), this);
    group->setObjectName(QStringLiteral("groupBox"));
    auto *grid = new QGridLayout(group);
    m_fromNmea = new QRadioButton(tr("From NMEA Message"), group);
    m_fromNmea->setObjectName(QStringLiteral("rbTimeFromNMEA"));
    m_fromRta = new QRadioButton(tr("From RTA Timetag"), group);
    m_fromRta->setObjectName(QStringLiteral("rbTimeFromRTA"));
    m_fromNmea->setChecked(true);
    grid->addWidget(m_fromNmea, 0, 0);
    grid->addWidget(m_fromRta, 1, 0);
    outer->addWidget(group);
    outer->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
}

SetupWidget::~SetupWidget() = default;

void SetupWidget::load(int, const Tvl::SurveyConfig::Devices::sDriverSettings *settings,
    const Tvl::SurveyConfig::SurveyConfiguration &)
{
    const bool fromNmea = !settings || settings->detailedSettings.value(nmeaTimeKey, true).toBool();
    (fromNmea ? m_fromNmea : m_fromRta)->setChecked(true);
}

void SetupWidget::store(Tvl::SurveyConfig::Devices::sDriverSettings *settings)
{
    if (settings) {
        settings->detailedSettings = { { nmeaTimeKey, m_fromNmea->isChecked() } };
    }
}
