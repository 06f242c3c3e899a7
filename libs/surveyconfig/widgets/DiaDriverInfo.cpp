#include "surveyconfig/widgets/DiaDriverInfo.h"

#include "acquisition/drivers/DeviceTypeFlags.h"
#include "acquisition/drivers/DriverFolder.h"
#include "acquisition/drivers/DriverInterface.h"
#include "acquisition/drivers/DriverPlugin.h"

#include <QGroupBox>
#include <QTextEdit>
#include <QVBoxLayout>

namespace Tvl::SurveyConfigWidgets {

using namespace OrvixShared;

DiaDriverInfo::DiaDriverInfo(const QString &driverKey, QWidget *parent)
    : DiaDriverInfo(driverKey, DriverFolder::programFolder(), parent)
{
}

DiaDriverInfo::DiaDriverInfo(const QString &driverKey, const DriverFolder &folder, QWidget *parent)
    : QDialog(parent)
{
    buildForm();
    fill(driverKey, folder);
}

DiaDriverInfo::~DiaDriverInfo() = default;

void DiaDriverInfo::buildForm()
{
    setObjectName(QStringLiteral("DiaDriverInfo"));
    setWindowTitle(tr("Driver Information"));
    setWindowIcon(QIcon(QStringLiteral(":/images/device.png")));
    auto *layout = new QVBoxLayout(this);
    auto *group = new QGroupBox(tr("Driver Information"), this);
    group->setObjectName(QStringLiteral("groupBox"));
    auto *groupLayout = new QVBoxLayout(group);
    m_teInfo = new QTextEdit(group);
    m_teInfo->setObjectName(QStringLiteral("teInfo"));
    groupLayout->addWidget(m_teInfo);
    layout->addWidget(group);
}

QString DiaDriverInfo::infoText() const
{
    return m_teInfo->toPlainText();
}

void DiaDriverInfo::fill(const QString &driverKey, const DriverFolder &folder)
{
    m_teInfo->clear();
    const DriverPlugin plugin(driverKey, folder);
    const DriverInterface *driver = plugin.driverInterface();
    if (!driver) {
        m_teInfo->append(tr("ERROR:Driver not found or could not be loaded"));
        return;
    }
    const auto yesNo = [](bool yes) { return yes ? tr("YES") : tr("No"); };
    const int deviceType = driver->getDeviceType();
    m_teInfo->append(tr("DLL Name = ") + driverKey);
    m_teInfo->append(tr("Name = ") + driver->getName());
    m_teInfo->append(tr("Description = ") + driver->getDescription());
    m_teInfo->append(tr("Supports Setup Dialog = ") + yesNo(deviceType & DeviceTypeFlags::AdvancedSettings));
    m_teInfo->append(tr("Supports Online Display = ") + yesNo(deviceType & DeviceTypeFlags::OnlineDisplay));
    m_teInfo->append(QString(39, QLatin1Char('-')));
    const QList<DriverSystemDef> systems = driver->getSystemDefinitions(driver->getDefaultDeviceSettings());
    m_teInfo->append(tr("Number of Supported Systems = ") + QString::number(systems.size()));
    for (int i = 0; i < systems.size(); ++i) {
        const DriverSystemDef &system = systems.at(i);
        m_teInfo->append(tr("System %1:%2 - type:%3").arg(i + 1).arg(system.name).arg(system.systemKind)
            + (system.primary ? tr("(Primary)") : QString()));
    }
}

} // namespace Tvl::SurveyConfigWidgets
