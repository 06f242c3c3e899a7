#include "drivers/DredgeHead/DredgeHeadSetupWidget.h"

#include "drivers/DredgeHead/DredgeHeadSettings.h"

#include "surveyconfig/DeviceDriverSettings.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/systems/SystemBase.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

constexpr qint32 multibeamKind = 4;

void selectData(QComboBox *box, int value)
{
    const int index = box->findData(value);
    box->setCurrentIndex(index < 0 ? 0 : index);
}

} // namespace

DredgeHeadSetupWidget::DredgeHeadSetupWidget(QWidget *parent)
    : QWidget(parent)
    , m_multibeam(new QComboBox(this))
    , m_swaths(new QSpinBox(this))
    , m_despike(new QSpinBox(this))
{
    setWindowTitle(tr("Dredge Head Driver"));
    auto *layout = new QVBoxLayout(this);
    auto *intro
        = new QLabel(tr("DredgeHead Positioning Driver. Please select the various inputs."), this);
    intro->setWordWrap(true);
    layout->addWidget(intro);

    auto *general = new QGroupBox(tr("General Setup"), this);
    auto *generalForm = new QFormLayout(general);
    m_multibeam->setObjectName(QStringLiteral("cmbMultibeamSystem"));
    generalForm->addRow(tr("Multibeam System:"), m_multibeam);
    layout->addWidget(general);

    auto *dredge = new QGroupBox(tr("Dredge Setup"), this);
    auto *grid = new QGridLayout(dredge);
    grid->addWidget(new QLabel(tr("Head:"), dredge), 0, 0);
    grid->addWidget(new QLabel(tr("Offset Location:"), dredge), 0, 1);
    grid->addWidget(new QLabel(tr("Width:"), dredge), 0, 2);
    for (int i = 0; i < 4; ++i) {
        auto *location = new QComboBox(dredge);
        location->setObjectName(QStringLiteral("cmbHead%1Location").arg(i + 1));
        auto *width = new QDoubleSpinBox(dredge);
        width->setObjectName(QStringLiteral("spHead%1Width").arg(i + 1));
        width->setRange(0.1, 999.99);
        width->setDecimals(2);
        width->setValue(1.0);
        grid->addWidget(new QLabel(QStringLiteral("%1:").arg(i + 1), dredge), i + 1, 0);
        grid->addWidget(location, i + 1, 1);
        grid->addWidget(width, i + 1, 2);
        m_locations[static_cast<size_t>(i)] = location;
        m_widths[static_cast<size_t>(i)] = width;
    }
    grid->setColumnStretch(1, 1);
    layout->addWidget(dredge);

    auto *calculation = new QGroupBox(tr("Calculation Setup"), this);
    auto *calculationForm = new QFormLayout(calculation);
    m_swaths->setObjectName(QStringLiteral("spSwathAveraging"));
    m_swaths->setRange(1, 20);
    m_despike->setObjectName(QStringLiteral("spDespiking"));
    m_despike->setRange(0, 100);
    m_despike->setSingleStep(10);
    m_despike->setValue(50);
    m_despike->setSuffix(QStringLiteral("%"));
    calculationForm->addRow(tr("Average Swath Count:"), m_swaths);
    calculationForm->addRow(tr("Despike Percentage:"), m_despike);
    layout->addWidget(calculation);
    layout->addStretch();
}

DredgeHeadSetupWidget::~DredgeHeadSetupWidget() = default;

void DredgeHeadSetupWidget::load(int, const Tvl::SurveyConfig::Devices::sDriverSettings *settings,
    const Tvl::SurveyConfig::SurveyConfiguration &configuration)
{
    DredgeHeadSettings values;
    if (settings)
        values.fromMap(settings->detailedSettings);

    m_multibeam->clear();
    for (const Tvl::SurveyConfig::SystemBase *system : configuration.getSystems(multibeamKind))
        m_multibeam->addItem(system->getName(), system->getId());
    selectData(m_multibeam, values.multibeamSystemId);

    const Tvl::SurveyConfig::OffsetLocationList locations = configuration.getAllOffsetLocations();
    for (int i = 0; i < 4; ++i) {
        QComboBox *box = m_locations[static_cast<size_t>(i)];
        const DredgeHeadSettings::Head &head = values.heads[static_cast<size_t>(i)];
        box->clear();
        for (const Tvl::SurveyConfig::OffsetLocation &location : locations)
            box->addItem(location.getName(), location.getId());
        selectData(box, head.locationId);
        m_widths[static_cast<size_t>(i)]->setValue(head.width);
    }
    m_swaths->setValue(values.swathAverageCount);
    m_despike->setValue(values.despikeStrength);
}

void DredgeHeadSetupWidget::store(Tvl::SurveyConfig::Devices::sDriverSettings *settings)
{
    if (!settings)
        return;
    DredgeHeadSettings values;
    values.multibeamSystemId = m_multibeam->currentData().toInt();
    for (int i = 0; i < 4; ++i) {
        DredgeHeadSettings::Head &head = values.heads[static_cast<size_t>(i)];
        head.enabled = true;
        head.locationId = m_locations[static_cast<size_t>(i)]->currentData().toInt();
        head.width = m_widths[static_cast<size_t>(i)]->value();
    }
    values.swathAverageCount = m_swaths->value();
    values.despikeStrength = m_despike->value();
    values.outputFormat = 1;
    settings->detailedSettings = values.toMap();
}
