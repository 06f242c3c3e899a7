#include "EdgeTechSetupWidget.h"

#include "surveyconfig/DeviceDriverSettings.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>

namespace {

const QString syncKey = QStringLiteral("SynchronizeLogging");

} // namespace

EdgeTechSetupWidget::EdgeTechSetupWidget(QWidget *parent)
    : QWidget(parent)
{
    setWindowTitle(tr("EdgeTech"));
    auto *outer = new QGridLayout(this);
    outer->setObjectName(QStringLiteral("gridLayout_2"));
    outer->setSpacing(6);
    outer->setContentsMargins(11, 11, 11, 11);
    auto *group = new QGroupBox(tr("EdgeTech Control Options"), this);
    group->setObjectName(QStringLiteral("groupBox"));
    auto *inner = new QGridLayout(group);
    inner->setObjectName(QStringLiteral("gridLayout"));
    inner->setSpacing(6);
    inner->setContentsMargins(11, 11, 11, 11);
    m_syncLogging = new QCheckBox(tr("Synchronize Discover Logging with Orvix"), group);
    m_syncLogging->setObjectName(QStringLiteral("cbSyncLogging"));
    m_syncLogging->setToolTip(
        tr("When enabled EdgeTech Discover program is commanded to start and stop logging at the "
           "same time as Orvix and also uses the same logfile names."));
    m_syncLogging->setChecked(true);
    inner->addWidget(m_syncLogging, 0, 0);
    outer->addWidget(group, 0, 0, 1, 2);
    outer->addItem(new QSpacerItem(20, 71, QSizePolicy::Minimum, QSizePolicy::Expanding), 1, 1);
}

EdgeTechSetupWidget::~EdgeTechSetupWidget() = default;

void EdgeTechSetupWidget::load(int, const Tvl::SurveyConfig::Devices::sDriverSettings *settings,
    const Tvl::SurveyConfig::SurveyConfiguration &)
{
    m_syncLogging->setChecked(settings && settings->detailedSettings.value(syncKey).toBool());
}

void EdgeTechSetupWidget::store(Tvl::SurveyConfig::Devices::sDriverSettings *settings)
{
    if (settings) {
        settings->detailedSettings.insert(syncKey, m_syncLogging->isChecked());
    }
}
