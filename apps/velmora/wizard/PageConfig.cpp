#include "wizard/PageConfig.h"

#include "mbeproc/widgets/SurveyConfigFileWidget.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/settings/HeightSettings.h"
#include "util/ListText.h"
#include "wizard/CreateFromRawData.h"

#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

constexpr int32_t heightFromSensors = 3;

} // namespace

PageConfig::PageConfig(sCreateFromRawData *data, QWidget *parent)
    : QWizardPage(parent)
    , m_data(data)
{
    setTitle(tr("Processing Settings"));
    setSubTitle(tr("Define how to process the raw data files."));
    auto *layout = new QVBoxLayout(this);

    auto *config = new QGroupBox(tr("Survey Configuration "), this);
    auto *configLayout = new QFormLayout(config);
    m_chooser = new Tvl::ProcWidgets::SurveyConfigFileWidget(config);
    configLayout->addRow(m_chooser);
    m_lbHeightMode = new QLabel(config);
    m_lbHeightMode->setObjectName(QStringLiteral("lbHeightMode"));
    configLayout->addRow(tr("Height Mode:"), m_lbHeightMode);
    layout->addWidget(config);

    m_gbVehicle = new QGroupBox(tr("Vehicle Selection"), this);
    m_gbVehicle->setObjectName(QStringLiteral("gbVehicle"));
    auto *vehicleLayout = new QFormLayout(m_gbVehicle);
    auto *note = new QLabel(tr("Multiple vehicles found in configuration. Select a vehicle to "
                               "generate the trajectory from."),
        m_gbVehicle);
    note->setWordWrap(true);
    vehicleLayout->addRow(note);
    m_cmbVehicle = new QComboBox(m_gbVehicle);
    m_cmbVehicle->setObjectName(QStringLiteral("cmbVehicle"));
    vehicleLayout->addRow(tr("Vehicle:"), m_cmbVehicle);
    layout->addWidget(m_gbVehicle);

    m_gbVTide = new QGroupBox(tr("Virtual Tide Settings"), this);
    m_gbVTide->setObjectName(QStringLiteral("gbVTide"));
    auto *tideLayout = new QFormLayout(m_gbVTide);
    m_spFilterPeriod = new QSpinBox(m_gbVTide);
    m_spFilterPeriod->setObjectName(QStringLiteral("spFilterPeriod"));
    m_spFilterPeriod->setRange(10, 999);
    m_spFilterPeriod->setValue(30);
    auto *periodRow = new QHBoxLayout;
    periodRow->addWidget(m_spFilterPeriod);
    periodRow->addWidget(new QLabel(tr("seconds"), m_gbVTide));
    periodRow->addStretch(1);
    tideLayout->addRow(tr("Filter Period:"), periodRow);
    m_edtQuality = new QLineEdit(QStringLiteral("4"), m_gbVTide);
    m_edtQuality->setObjectName(QStringLiteral("edtQuality"));
    m_edtQuality->setToolTip(tr("Enter one or more Pos Quality Indicators that are vertically "
                                "accurate e.g. use commas or dashes to enter a range"));
    tideLayout->addRow(tr("Accepted Position Quality:"), m_edtQuality);
    layout->addWidget(m_gbVTide);
    layout->addStretch(1);
    setTabOrder(m_cmbVehicle, m_spFilterPeriod);
    setTabOrder(m_spFilterPeriod, m_edtQuality);

    const auto refresh = [this] {
        refreshVehicles();
        emit completeChanged();
    };
    connect(m_chooser, &Tvl::ProcWidgets::SurveyConfigFileWidget::isModified, this, refresh);
    connect(m_cmbVehicle, qOverload<int>(&QComboBox::currentIndexChanged), this, refresh);
}

PageConfig::~PageConfig() = default;

void PageConfig::initializePage()
{
    m_chooser->setDefaultFolder(QFileInfo(m_data->surveyConfigFile).absolutePath());
    m_chooser->setFileName(m_data->surveyConfigFile);
    if (!m_data->files.isEmpty())
        m_chooser->setRawDataFolder(QFileInfo(m_data->files.front()).absolutePath());
    refreshVehicles();
}

void PageConfig::refreshVehicles()
{
    const QSignalBlocker blocker(m_cmbVehicle);
    if (m_cmbVehicle->count() > 0)
        m_data->vehicleId = m_cmbVehicle->currentData().toInt();
    m_cmbVehicle->clear();
    int heightMode = 1;
    Tvl::SurveyConfig::SurveyConfiguration configuration;
    if (configuration.loadFromFile(m_chooser->fileName())) {
        for (const auto &vehicle : configuration.vehicles)
            m_cmbVehicle->addItem(vehicle.getName(), vehicle.getId());
        if (const auto *settings
            = configuration.getComputationSettingsForVehicle(m_data->vehicleId)) {
            heightMode = settings->height.HeightMode;
            m_lbHeightMode->setText(
                Tvl::SurveyConfig::HeightSettings::heightModeText(heightMode, false));
        }
    }
    const int index = m_cmbVehicle->findData(m_data->vehicleId);
    m_cmbVehicle->setCurrentIndex(index >= 0 ? index : 0);
    m_gbVehicle->setVisible(m_cmbVehicle->count() > 1);
    m_gbVTide->setVisible(heightMode != heightFromSensors);
    m_spFilterPeriod->setValue(m_data->filterPeriod);
    m_edtQuality->setText(Tvl::Util::intSetToRangeText(m_data->acceptedQualities));
}

bool PageConfig::isComplete() const
{
    const QString file = m_chooser->fileName();
    return !file.isEmpty() && QFileInfo::exists(file);
}

void PageConfig::storeCommon()
{
    m_data->surveyConfigFile = m_chooser->fileName();
    m_data->filterPeriod = m_spFilterPeriod->value();
    m_data->acceptedQualities = Tvl::Util::rangeTextToIntSet(m_edtQuality->text());
}

bool PageConfig::validatePage()
{
    m_data->vehicleId = m_cmbVehicle->count() > 0 ? m_cmbVehicle->currentData().toInt() : 0;
    storeCommon();
    return QFileInfo::exists(m_data->surveyConfigFile);
}

void PageConfig::cleanupPage()
{
    storeCommon();
}
