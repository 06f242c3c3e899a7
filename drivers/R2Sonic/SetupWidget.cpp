#include "SetupWidget.h"

#include "R2SonicResources.h"

#include "surveyconfig/DeviceDriverSettings.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>

namespace {

const QString truePixKey = QStringLiteral("BathyFromTruePix");

} // namespace

SetupWidget::SetupWidget(QWidget *parent)
    : QWidget(parent)
{
    registerR2SonicResources();
    if (objectName().isEmpty()) {
        setObjectName(QStringLiteral("SetupWidget"));
    }
    resize(508, 146);
    setWindowIcon(QIcon(QStringLiteral(":/Resources/R2SonicLogo.png")));
    setWindowTitle(tr("R2Sonic"));

    auto *outer = new QGridLayout(this);
    outer->setObjectName(QStringLiteral("gridLayout_5"));
    outer->setSpacing(6);
    outer->setContentsMargins(11, 11, 11, 11);
    auto *group = new QGroupBox(tr("R2Sonic Settings"), this);
    group->setObjectName(QStringLiteral("groupBox"));
    auto *groupGrid = new QGridLayout(group);
    groupGrid->setObjectName(QStringLiteral("gridLayout_3"));
    groupGrid->setSpacing(6);
    groupGrid->setContentsMargins(11, 11, 11, 11);
    auto *grid = new QGridLayout;
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(6);
    auto *label = new QLabel(tr("Decode bathymetry from:"), group);
    label->setObjectName(QStringLiteral("label_2"));
    m_bathySource = new QComboBox(group);
    m_bathySource->setObjectName(QStringLiteral("cmbBathySource"));
    m_bathySource->addItem(tr("Bathymetry Packet [Default]"), false);
    m_bathySource->addItem(tr("TruePix Packet"), true);
    m_bathySource->setCurrentIndex(0);
    m_bathySource->setMaxVisibleItems(25);
    m_bathySource->setToolTip(
        tr("The Truepix packet can contain raw range and angle information. This can be decoded "
           "as bathymetry. This allows for much more data points per ping. "));
    grid->addWidget(label, 0, 0);
    grid->addWidget(m_bathySource, 0, 1);
    groupGrid->addLayout(grid, 0, 0);
    outer->addWidget(group, 0, 0);
    outer->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 1, 0);
}

SetupWidget::~SetupWidget() = default;

void SetupWidget::load(int, const Tvl::SurveyConfig::Devices::sDriverSettings *settings,
    const Tvl::SurveyConfig::SurveyConfiguration &)
{
    const bool truePix = settings && settings->detailedSettings.value(truePixKey, false).toBool();
    m_bathySource->setCurrentIndex(m_bathySource->findData(truePix));
}

void SetupWidget::store(Tvl::SurveyConfig::Devices::sDriverSettings *settings)
{
    if (settings) {
        settings->detailedSettings = { { truePixKey, m_bathySource->currentData().toBool() } };
    }
}
