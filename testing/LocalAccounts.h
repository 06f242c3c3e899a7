#pragma once

// Ordinary accounts of one group on this computer, made for a test and removed with it, as
// surveyors share an office computer: each acts with its own rights alone (no root, no
// capabilities), so that a lease of another account's file is refused and another account's
// process cannot be inspected. Needs root and useradd; missing() tells what is lacking.
//
// ActingAs runs the test's own code as one of them for a scope (the effective ids of the whole
// process, given back at its end); commandAs() starts a program as one of them.

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

namespace Tvl::Testing {

class LocalAccounts
{
public:
    struct Account
    {
        QString name;
        uid_t uid = 0;
    };

    explicit LocalAccounts(int count = 2)
    {
        m_missing = ::geteuid() != 0 ? QStringLiteral("root")
            : QStandardPaths::findExecutable(QStringLiteral("useradd")).isEmpty() ? QStringLiteral("useradd")
            : QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty() ? QStringLiteral("setpriv")
            : QString();
        if (!m_missing.isEmpty())
            return;
        // The process id keeps parallel test runs apart.
        const QString stem = QStringLiteral("tvl%1").arg(QCoreApplication::applicationPid() % 1000000);
        m_group = stem + QLatin1Char('g');
        if (!run(QStringLiteral("groupadd"), { m_group })) {
            m_missing = QStringLiteral("groupadd");
            m_group.clear();
            return;
        }
        for (int i = 0; i < count; ++i) {
            const QString name = stem + QLatin1Char(char('a' + i));
            if (!run(QStringLiteral("useradd"),
                    { QStringLiteral("-M"), QStringLiteral("-N"), QStringLiteral("-g"), m_group,
                        QStringLiteral("-s"), QStringLiteral("/usr/sbin/nologin"), name })) {
                m_missing = QStringLiteral("useradd");
                return;
            }
            const struct passwd *entry = ::getpwnam(QFile::encodeName(name).constData());
            m_accounts.push_back({ name, entry ? entry->pw_uid : 0 });
        }
        const struct group *entry = ::getgrnam(QFile::encodeName(m_group).constData());
        m_gid = entry ? entry->gr_gid : 0;
        if (m_gid == 0)
            m_missing = QStringLiteral("the group's id");
    }
    ~LocalAccounts()
    {
        // Forced: a process the test started as the account may still be ending.
        for (const Account &account : m_accounts)
            run(QStringLiteral("userdel"), { QStringLiteral("-f"), account.name });
        if (!m_group.isEmpty())
            run(QStringLiteral("groupdel"), { m_group });
    }
    LocalAccounts(const LocalAccounts &) = delete;
    LocalAccounts &operator=(const LocalAccounts &) = delete;

    QString missing() const { return m_missing; }
    QString skipNote() const
    {
        return QStringLiteral("no ordinary accounts can be made here: no %1 (needs root, useradd, "
                              "setpriv)")
            .arg(m_missing);
    }
    const Account &operator[](int i) const { return m_accounts[size_t(i)]; }
    gid_t group() const { return m_gid; }

    // A folder of the group, as a team's project folder: group-writable, new entries of the group.
    bool makeGroupFolder(const QString &path) const
    {
        const QByteArray native = QFile::encodeName(path);
        return (::mkdir(native.constData(), 0775) == 0 || errno == EEXIST)
            && ::chown(native.constData(), 0, m_gid) == 0 && ::chmod(native.constData(), 02775) == 0;
    }
    // A folder every account may write, each its own entries alone, as the temporary folder.
    static bool makeStickyFolder(const QString &path)
    {
        const QByteArray native = QFile::encodeName(path);
        return (::mkdir(native.constData(), 0777) == 0 || errno == EEXIST)
            && ::chmod(native.constData(), 01777) == 0;
    }
    // The test's folder opened for the accounts to pass through, and a temporary folder of
    // every account's in it; its path, or empty.
    static QString makeTemporaryFolderIn(const QString &testFolder)
    {
        const QString temp = testFolder + QStringLiteral("/tmp");
        return ::chmod(QFile::encodeName(testFolder).constData(), 0755) == 0 && makeStickyFolder(temp)
            ? temp
            : QString();
    }
    // A folder of the account's own, as a home.
    bool makeOwnFolder(int i, const QString &path) const
    {
        const QByteArray native = QFile::encodeName(path);
        return (::mkdir(native.constData(), 0700) == 0 || errno == EEXIST)
            && ::chown(native.constData(), m_accounts[size_t(i)].uid, m_gid) == 0;
    }

    // The program and its arguments started as account i, with the group's files writable by
    // the group (umask 002), as in a team's folder, or under the umask given (Debian's default
    // 022, say).
    QStringList commandAs(int i, const QString &program, const QStringList &arguments,
        mode_t mask = 002) const
    {
        return QStringList { QStringLiteral("--reuid"), QString::number(m_accounts[size_t(i)].uid),
                   QStringLiteral("--regid"), QString::number(m_gid), QStringLiteral("--clear-groups"),
                   QStringLiteral("--"), QStringLiteral("sh"),
                   QStringLiteral("-c"),
                   QStringLiteral("umask %1; exec \"$0\" \"$@\"").arg(uint(mask), 3, 8, QLatin1Char('0')),
                   program }
            + arguments;
    }
    // Whether account i may run the program: a build in a folder closed to other accounts (a
    // private temporary folder) is out of its reach.
    bool mayRun(int i, const QString &program) const
    {
        return run(QStringLiteral("setpriv"), commandAs(i, QStringLiteral("test"), { QStringLiteral("-x"), program }));
    }
    // Starts the program as account i (through setpriv).
    void startAs(QProcess &process, int i, const QString &program, const QStringList &arguments,
        mode_t mask = 002) const
    {
        process.start(QStringLiteral("setpriv"), commandAs(i, program, arguments, mask));
    }

private:
    static bool run(const QString &program, const QStringList &arguments)
    {
        QProcess process;
        process.setProcessChannelMode(QProcess::ForwardedChannels);
        process.start(program, arguments);
        return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit
            && process.exitCode() == 0;
    }

    QString m_missing;
    QString m_group;
    gid_t m_gid = 0;
    std::vector<Account> m_accounts;
};

// The process acts as the account (effective user and group, the group alone as its groups)
// until the scope ends; root's own ids are given back then. Its capabilities go with root's
// effective id, so nothing is allowed that the account itself may not do.
class ActingAs
{
public:
    ActingAs(uid_t uid, gid_t gid)
    {
        m_groups.resize(size_t(std::max(::getgroups(0, nullptr), 0)));
        if (!m_groups.empty())
            m_groups.resize(size_t(std::max(::getgroups(int(m_groups.size()), m_groups.data()), 0)));
        m_umask = ::umask(002);
        m_acting = ::setgroups(1, &gid) == 0 && ::setegid(gid) == 0 && ::seteuid(uid) == 0;
    }
    ~ActingAs()
    {
        if (::seteuid(0) != 0 || ::setegid(0) != 0)
            return;
        ::setgroups(m_groups.size(), m_groups.data());
        ::umask(m_umask);
    }
    ActingAs(const ActingAs &) = delete;
    ActingAs &operator=(const ActingAs &) = delete;

    bool acting() const { return m_acting; }

private:
    std::vector<gid_t> m_groups;
    mode_t m_umask = 022;
    bool m_acting = false;
};

// fs.protected_symlinks set for the scope, its value before given back at the end.
class ProtectedSymlinks
{
public:
    explicit ProtectedSymlinks(int value)
    {
        QFile file(path());
        if (!file.open(QIODevice::ReadOnly))
            return;
        m_before = file.readAll().trimmed();
        file.close();
        m_set = write(QByteArray::number(value)) || m_before == QByteArray::number(value);
    }
    ~ProtectedSymlinks()
    {
        if (!m_before.isEmpty())
            write(m_before);
    }
    ProtectedSymlinks(const ProtectedSymlinks &) = delete;
    ProtectedSymlinks &operator=(const ProtectedSymlinks &) = delete;

    bool set() const { return m_set; }

private:
    static QString path() { return QStringLiteral("/proc/sys/fs/protected_symlinks"); }
    static bool write(const QByteArray &value)
    {
        QFile file(path());
        return file.open(QIODevice::WriteOnly) && file.write(value + '\n') > 0 && file.flush();
    }

    QByteArray m_before;
    bool m_set = false;
};

} // namespace Tvl::Testing
