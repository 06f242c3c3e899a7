#pragma once

// One folder served by an sshd of its own on this machine and mounted twice through sshfs, as two
// client computers see one share: what one mount writes the other reads only through the server,
// and neither's leases or locks see the other's open files. Needs openssh-server, openssh-client
// and sshfs; mounted() tells whether it took. sshfs's own cache of sizes and times is off, so that
// a change reaches the other client within the kernel's second, not 20 s later. The sshd and both
// mounts end with the object.

#include "testing/ShareMounts.h"
#include "testing/ToolRun.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QThread>

#include <unistd.h>

namespace Tvl::Testing {

class SshfsShare
{
public:
    explicit SshfsShare(const QString &folder)
        : m_folder(folder)
    {
        const QString sshd = QStringLiteral("/usr/sbin/sshd");
        m_missing = ::geteuid() != 0 ? QStringLiteral("root")
            : !QFile::exists(QStringLiteral("/dev/fuse")) ? QStringLiteral("/dev/fuse")
            : !QFile::exists(sshd) ? QStringLiteral("openssh-server")
            : QStandardPaths::findExecutable(QStringLiteral("sshfs")).isEmpty() ? QStringLiteral("sshfs")
            : QStandardPaths::findExecutable(QStringLiteral("ssh-keygen")).isEmpty() ? QStringLiteral("openssh-client")
            : QString();
        if (!m_missing.isEmpty())
            return;
        for (const char *sub : { "export", "first", "second" })
            QDir().mkpath(folder + QLatin1Char('/') + QLatin1String(sub));
        QDir().mkpath(QStringLiteral("/run/sshd"));
        for (const char *key : { "host_key", "client_key" })
            if (!run(QStringLiteral("ssh-keygen"),
                    { QStringLiteral("-q"), QStringLiteral("-t"), QStringLiteral("ed25519"),
                        QStringLiteral("-N"), QString(), QStringLiteral("-f"), file(key) }))
                return;
        QFile::copy(file("client_key.pub"), file("authorized_keys"));
        // A port of its own for each share: the test's process id keeps parallel runs apart, and
        // a port another program holds is passed over.
        for (int attempt = 0; attempt < 5 && !m_listening; ++attempt) {
            m_port = 20000 + int((QCoreApplication::applicationPid() + 3989 * attempt) % 20000);
            if (!startServer(sshd))
                return;
        }
        m_mounted = m_listening && mount(first()) && mount(second());
    }
    ~SshfsShare()
    {
        for (const QString &mountPoint : { second(), first() })
            run(QStringLiteral("fusermount"),
                { QStringLiteral("-u"), QStringLiteral("-z"), mountPoint });
        if (m_sshd.state() != QProcess::NotRunning) {
            m_sshd.terminate();
            if (!m_sshd.waitForFinished(5000)) {
                m_sshd.kill();
                m_sshd.waitForFinished();
            }
        }
    }
    SshfsShare(const SshfsShare &) = delete;
    SshfsShare &operator=(const SshfsShare &) = delete;

    // What this machine lacks for a share, or empty; with nothing missing, a share that is not
    // mounted is a fault, told by what the sshd logged.
    QString missing() const { return m_missing; }
    bool mounted() const { return m_mounted; }
    QByteArray serverLog() const
    {
        QFile log(file("sshd.log"));
        return log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
    }
    // The share as the first client and as the second client mount it.
    QString first() const { return m_folder + QStringLiteral("/first"); }
    QString second() const { return m_folder + QStringLiteral("/second"); }

private:
    // False when no sshd could be started at all; m_listening tells whether it took the port.
    bool startServer(const QString &sshd)
    {
        if (m_sshd.state() != QProcess::NotRunning) {
            m_sshd.kill();
            m_sshd.waitForFinished();
        }
        QFile::remove(file("sshd.log"));
        QFile config(file("sshd_config"));
        if (!config.open(QIODevice::WriteOnly))
            return false;
        config.write(
            QStringLiteral("Port %1\nListenAddress 127.0.0.1\nHostKey %2\nAuthorizedKeysFile %3\n"
                           "PermitRootLogin prohibit-password\nPasswordAuthentication no\n"
                           "StrictModes no\nSubsystem sftp internal-sftp\n")
                .arg(m_port)
                .arg(file("host_key"), file("authorized_keys"))
                .toUtf8());
        config.close();
        m_sshd.start(sshd,
            { QStringLiteral("-D"), QStringLiteral("-f"), file("sshd_config"), QStringLiteral("-E"),
                file("sshd.log") });
        if (!m_sshd.waitForStarted())
            return false;
        for (int i = 0; i < 50; ++i) {
            QFile log(file("sshd.log"));
            if (log.open(QIODevice::ReadOnly) && log.readAll().contains("listening")) {
                m_listening = true;
                return true;
            }
            if (m_sshd.state() == QProcess::NotRunning)
                return true;
            QThread::msleep(100);
        }
        return true;
    }
    QString file(const char *name) const
    {
        return m_folder + QLatin1Char('/') + QLatin1String(name);
    }
    bool mount(const QString &mountPoint)
    {
        return run(QStringLiteral("sshfs"),
                   { QStringLiteral("-o"), QStringLiteral("IdentityFile=") + file("client_key"),
                       QStringLiteral("-o"), QStringLiteral("StrictHostKeyChecking=no"),
                       QStringLiteral("-o"), QStringLiteral("UserKnownHostsFile=/dev/null"),
                       QStringLiteral("-o"), QStringLiteral("port=%1").arg(m_port),
                       QStringLiteral("-o"), QStringLiteral("dir_cache=no"),
                       QStringLiteral("root@127.0.0.1:") + file("export"), mountPoint })
            && isFuse(mountPoint);
    }
    static bool isFuse(const QString &path) { return ShareMounts::isFuse(path); }
    static bool run(const QString &program, const QStringList &arguments)
    {
        return runTool(program, arguments);
    }

    QString m_folder;
    int m_port = 0;
    QString m_missing;
    bool m_listening = false;
    bool m_mounted = false;
    QProcess m_sshd;
};

} // namespace Tvl::Testing
