#include "SetupWidget.h"

#include "PingDSPResources.h"

#include "decode/parsers/SonarDecodeOptions.h"
#include "surveyconfig/DeviceDriverSettings.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QRadioButton>

namespace {

constexpr qint32 ggaId = 10100;
constexpr qint32 rmcId = 10101;
constexpr qint32 ggkId = 10103;

QGridLayout *groupGrid(QGroupBox *group)
{
    auto *grid = new QGridLayout(group);
    grid->setSpacing(6);
    grid->setContentsMargins(11, 11, 11, 11);
    return grid;
}

QRadioButton *radio(const QString &text, const QString &name, QWidget *parent)
{
    auto *button = new QRadioButton(text, parent);
    button->setObjectName(name);
    return button;
}

} // namespace

SetupWidget::SetupWidget(QWidget *parent)
    : QWidget(parent)
{
    registerPingDSPResources();
    if (objectName().isEmpty()) {
        setObjectName(QStringLiteral("SetupWidget"));
    }
    resize(385, 510);
    setWindowIcon(QIcon(QStringLiteral(":/Resources/PingDSP.png")));
    setWindowTitle(tr("PingDSP"));

    auto *outer = new QGridLayout(this);
    outer->setObjectName(QStringLiteral("gridLayout_3"));
    outer->setSpacing(6);
    outer->setContentsMargins(11, 11, 11, 11);
    auto *label = new QLabel(
        tr("Please select below which type of data\n should be decoded by the driver."), this);
    label->setObjectName(QStringLiteral("label"));
    outer->addWidget(label, 0, 1);

    auto *mbe = new QGroupBox(tr("Multibeam Message"), this);
    mbe->setObjectName(QStringLiteral("gbMBE"));
    auto *mbeGrid = groupGrid(mbe);
    m_useBathy = radio(tr("Binned Bathymetry (default)"), QStringLiteral("rbUseBathy"), mbe);
    m_use3DSS = radio(tr("3D Sidescan"), QStringLiteral("rbUse3DSS"), mbe);
    m_useBathy->setChecked(true);
    mbeGrid->addWidget(m_useBathy, 0, 0);
    mbeGrid->addWidget(m_use3DSS, 1, 0);
    outer->addWidget(mbe, 1, 1);

    auto *pos = new QGroupBox(tr("Position Message"), this);
    pos->setObjectName(QStringLiteral("gbPOS"));
    auto *posGrid = groupGrid(pos);
    m_gga = radio(tr("GGA"), QStringLiteral("rbGGA"), pos);
    m_rmc = radio(tr("RMC (Not Advised)"), QStringLiteral("rbRMC"), pos);
    m_ggk = radio(tr("GGK"), QStringLiteral("rbGGK"), pos);
    m_nmeaTimeTag = new QCheckBox(tr("Use NMEA Timetag"), pos);
    m_nmeaTimeTag->setObjectName(QStringLiteral("cbNMEATimeTag"));
    m_gga->setChecked(true);
    m_nmeaTimeTag->setChecked(true);
    posGrid->addWidget(m_gga, 0, 0);
    posGrid->addWidget(m_rmc, 0, 1);
    posGrid->addWidget(m_ggk, 1, 0, 1, 2);
    posGrid->addWidget(m_nmeaTimeTag, 2, 0, 1, 2);
    outer->addWidget(pos, 2, 1);

    auto *mru = new QGroupBox(tr("MRU Message"), this);
    mru->setObjectName(QStringLiteral("gbMRU"));
    auto *mruGrid = groupGrid(mru);
    m_mruExternal = radio(tr("External (TSS)"), QStringLiteral("rbMruExt"), mru);
    m_mruInternal = radio(tr("Internal ($VNYC)"), QStringLiteral("rbMruInt"), mru);
    m_mruExternal->setChecked(true);
    mruGrid->addWidget(m_mruExternal, 0, 0);
    mruGrid->addWidget(m_mruInternal, 1, 0, 1, 2);
    outer->addWidget(mru, 3, 1);

    outer->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 4, 1);
}

SetupWidget::~SetupWidget() = default;

void SetupWidget::load(int, const Tvl::SurveyConfig::Devices::sDriverSettings *settings,
    const Tvl::SurveyConfig::SurveyConfiguration &)
{
    const Tvl::Decode::SonarDecodeOptions options(
        settings ? settings->detailedSettings : QVariantMap());
    (options.useMbeBathy ? m_useBathy : m_use3DSS)->setChecked(true);
    if (options.posNmeaId == ggkId) {
        m_ggk->setChecked(true);
    } else if (options.posNmeaId == rmcId) {
        m_rmc->setChecked(true);
    } else {
        m_gga->setChecked(true);
    }
    m_nmeaTimeTag->setChecked(options.usePosNmeaTimeTag);
    (options.useInternalMru ? m_mruInternal : m_mruExternal)->setChecked(true);
}

void SetupWidget::store(Tvl::SurveyConfig::Devices::sDriverSettings *settings)
{
    if (!settings) {
        return;
    }
    Tvl::Decode::SonarDecodeOptions options;
    options.useMbeBathy = m_useBathy->isChecked();
    options.posNmeaId = m_ggk->isChecked() ? ggkId : (m_rmc->isChecked() ? rmcId : ggaId);
    options.usePosNmeaTimeTag = m_nmeaTimeTag->isChecked();
    options.useInternalMru = m_mruInternal->isChecked();
    QVariantMap map;
    options.toSettings(map);
    settings->detailedSettings = map;
}
