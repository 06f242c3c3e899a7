#include "platform/systemclock/SystemTimeSetting.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cmath>
#include <ctime>
#include <limits>
#include <thread>

using namespace Tvl::Platform;

namespace {

// CAP_SYS_TIME in the effective set, as the kernel lists it for the process.
bool processHasTimeCapability()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    const QRegularExpression capEff(
        QStringLiteral("^CapEff:\\s*([0-9a-fA-F]+)"), QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = capEff.match(QString::fromLatin1(status.readAll()));
    if (!match.hasMatch())
        return false;
    const qulonglong mask = match.captured(1).toULongLong(nullptr, 16);
    return (mask >> 25) & 1ULL;
}

// Clears CAP_SYS_TIME from the calling thread's effective set; true when it is gone.
bool dropTimeCapabilityOfThisThread()
{
    __user_cap_header_struct header {};
    header.version = _LINUX_CAPABILITY_VERSION_3;
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
    if (syscall(SYS_capget, &header, data) != 0)
        return false;
    data[CAP_TO_INDEX(CAP_SYS_TIME)].effective &= ~CAP_TO_MASK(CAP_SYS_TIME);
    if (syscall(SYS_capset, &header, data) != 0)
        return false;
    if (syscall(SYS_capget, &header, data) != 0)
        return false;
    return (data[CAP_TO_INDEX(CAP_SYS_TIME)].effective & CAP_TO_MASK(CAP_SYS_TIME)) == 0;
}

double systemSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

} // namespace

TEST(SystemTimeSettingTest, AdministratorIsRootOrMaySetTheClock)
{
    EXPECT_EQ(isAdministrator(), geteuid() == 0 || processHasTimeCapability());
}

TEST(SystemTimeSettingTest, TimesTheClockCannotHoldAreRefused)
{
    for (double seconds : { std::numeric_limits<double>::quiet_NaN(),
             std::numeric_limits<double>::infinity(), -1.0, 1e300 }) {
        SCOPED_TRACE(seconds);
        EXPECT_EQ(setSystemTime(seconds), SetSystemTimeResult::Failed);
    }
}

TEST(SystemTimeSettingTest, MissingPrivilegeIsReportedApart)
{
    // Capabilities belong to a thread: the right is taken from a helper
    // thread alone, so the clock cannot change whoever runs the test.
    bool dropped = false;
    SetSystemTimeResult result = SetSystemTimeResult::Done;
    std::thread helper([&] {
        dropped = dropTimeCapabilityOfThisThread();
        if (dropped)
            result = setSystemTime(systemSeconds());
    });
    helper.join();
    if (!dropped)
        GTEST_SKIP() << "the right to set the clock could not be taken from a thread";
    EXPECT_EQ(result, SetSystemTimeResult::NotPermitted);
}
