#include "util/UserAndMachine.h"

#include "platform/systemclock/SystemTimeSetting.h"

#include <QSysInfo>

namespace Tvl::Util {

namespace {

QString environmentText(const char *name)
{
    return QString::fromLocal8Bit(qgetenv(name));
}

} // namespace

QString userName()
{
    const QString user = environmentText("USER");
    return user.isEmpty() ? environmentText("USERNAME") : user;
}

QString computerName()
{
    const QString name = environmentText("COMPUTERNAME");
    return name.isEmpty() ? QSysInfo::machineHostName() : name;
}

bool isUserAdmin()
{
    return Tvl::Platform::isAdministrator();
}

} // namespace Tvl::Util
