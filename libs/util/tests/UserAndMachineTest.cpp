#include "util/UserAndMachine.h"

#include <QSysInfo>

#include <gtest/gtest.h>

#include <unistd.h>

using namespace Tvl::Util;

namespace {

// Sets or unsets an environment variable for the life of the object.
class ScopedEnv
{
public:
    ScopedEnv(const char *name, const char *value)
        : m_name(name)
        , m_old(qgetenv(name))
        , m_wasSet(qEnvironmentVariableIsSet(name))
    {
        if (value)
            qputenv(name, value);
        else
            qunsetenv(name);
    }
    ~ScopedEnv()
    {
        if (m_wasSet)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    const char *m_name;
    QByteArray m_old;
    bool m_wasSet;
};

} // namespace

TEST(UserAndMachineTest, UserNameFallsBackToUsername)
{
    {
        const ScopedEnv user("USER", "ann");
        const ScopedEnv other("USERNAME", "bob");
        EXPECT_EQ(userName(), "ann");
    }
    const ScopedEnv user("USER", nullptr);
    const ScopedEnv other("USERNAME", "bob");
    EXPECT_EQ(userName(), "bob");
}

TEST(UserAndMachineTest, ComputerName)
{
    {
        const ScopedEnv name("COMPUTERNAME", "SURVEY-PC");
        EXPECT_EQ(computerName(), "SURVEY-PC");
    }
    const ScopedEnv name("COMPUTERNAME", nullptr);
    EXPECT_EQ(computerName(), QSysInfo::machineHostName());
}

TEST(UserAndMachineTest, RootIsAnAdministrator)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root";
    EXPECT_TRUE(isUserAdmin());
}
