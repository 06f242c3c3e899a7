#include "drivers/WireCranePos/WireCraneWidget.h"

#include "drivers/forms/FormParts.h"

#include "drivers/WireCranePos/WireCraneSettings.h"

#include "surveyconfig/DeviceDriverSettings.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/systems/SystemBase.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr qint32 rangeType = 26;

using FormParts::selectData;

} // namespace

WireCraneWidget::WireCraneWidget(QWidget *parent)
    : QWidget(parent)
    , m_laser(new QComboBox(this))
    , m_top(new QComboBox(this))
    , m_wireLength(new QComboBox(this))
{
    setWindowTitle(tr("WireCraneWidget"));
    auto *layout = new QVBoxLayout(this);
    auto *intro
        = new QLabel(tr("Welcome to the wire crane position setup. Select the correct offset "
                        "location and systems below. A pseudo USBL output is created and "
                        "output on the UDP port."),
            this);
    intro->setWordWrap(true);
    layout->addWidget(intro);
    auto *group = new QGroupBox(tr("Wire Calculation Setup"), this);
    auto *form = new QFormLayout(group);
    m_laser->setObjectName(QStringLiteral("cmbLaser"));
    m_top->setObjectName(QStringLiteral("cmbTopNode"));
    m_wireLength->setObjectName(QStringLiteral("cmbWireLengthObs"));
    form->addRow(tr("Laser System for Cable Detection:"), m_laser);
    form->addRow(tr("Top Position Offset Location:"), m_top);
    form->addRow(tr("Wire Length Observation:"), m_wireLength);
    layout->addWidget(group);
    layout->addStretch();
}

WireCraneWidget::~WireCraneWidget() = default;

void WireCraneWidget::load(int, const Tvl::SurveyConfig::Devices::sDriverSettings *settings,
    const Tvl::SurveyConfig::SurveyConfiguration &configuration)
{
    WireCraneSettings values;
    if (settings)
        values.fromMap(settings->detailedSettings);

    m_laser->clear();
    for (const auto &detection : configuration.objectDetectionSettings) {
        if (const auto *system = configuration.getSystem(detection.SystemID1))
            m_laser->addItem(system->getName(), system->getId());
    }
    selectData(m_laser, values.laserSystemId);

    m_top->clear();
    for (const auto &location : configuration.getAllOffsetLocations())
        m_top->addItem(location.getName(), location.getId());
    selectData(m_top, values.topLocationId);

    m_wireLength->clear();
    for (const auto *observation : configuration.getObservations(true)) {
        if (observation->getObsType() == rangeType)
            m_wireLength->addItem(observation->getName(), observation->getId());
    }
    selectData(m_wireLength, values.wireLengthObservationId);
}

void WireCraneWidget::store(Tvl::SurveyConfig::Devices::sDriverSettings *settings)
{
    if (!settings)
        return;
    WireCraneSettings values;
    values.laserSystemId = m_laser->currentData().toInt();
    values.topLocationId = m_top->currentData().toInt();
    values.wireLengthObservationId = m_wireLength->currentData().toInt();
    settings->detailedSettings = values.toMap();
}
