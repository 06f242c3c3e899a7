#pragma once

// One folder of this machine served by an smbd of its own on 127.0.0.1 and mounted twice
// through smbnetfs, as two client computers see one Samba share: the server's own programs
// write into server(), each client reaches the share only through smbd, and no client's leases
// or locks see another's open files or the server's. Needs samba and smbnetfs; mounted() tells
// whether it took. Each client has its own host name and Samba state; the first talks SMB1,
// with which libsmbclient can append to a file opened for writing only (its SMB2 handle for
// writing cannot ask the file's size, so such an append fails there), the second the default
// protocol. The smbd and both mounts end with the object, or with the process when it dies.

#include "testing/ShareMounts.h"
#include "testing/ToolRun.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QThread>

#include <string>

#include <unistd.h>

namespace Tvl::Testing {

class SambaShare
{
public:
    explicit SambaShare(const QString &folder)
        : m_folder(folder)
    {
        const QString smbd = QStringLiteral("/usr/sbin/smbd");
        m_missing = ::geteuid() != 0 ? QStringLiteral("root")
            : !QFile::exists(QStringLiteral("/dev/fuse")) ? QStringLiteral("/dev/fuse")
            : !QFile::exists(smbd) ? QStringLiteral("samba")
            : QStandardPaths::findExecutable(QStringLiteral("pdbedit")).isEmpty() ? QStringLiteral("samba")
            : QStandardPaths::findExecutable(QStringLiteral("smbnetfs")).isEmpty() ? QStringLiteral("smbnetfs")
            : QStandardPaths::findExecutable(QStringLiteral("fusermount")).isEmpty() ? QStringLiteral("fuse3")
            : QString();
        if (!m_missing.isEmpty())
            return;
        for (const char *sub : { "export", "state", "mount1", "mount2", "client1/.smb", "client2/.smb" })
            QDir().mkpath(folder + QLatin1Char('/') + QLatin1String(sub));
        // A port of its own for each share: the test's process id keeps parallel runs apart, and
        // a port another program holds is passed over.
        for (int attempt = 0; attempt < 5 && !m_listening; ++attempt) {
            m_port = 40000 + int((QCoreApplication::applicationPid() + 3989 * attempt) % 20000);
            if (!listening(m_port) && !startServer(smbd))
                return;
        }
        // The smbd ends by itself once this process is gone (its input closes); the mounts are
        // ended then by a watcher that waits for the same, and outlives a kill of the test's
        // whole process group (a timeout's) but for SIGKILL.
        m_watcher.start(QStringLiteral("sh"),
            { QStringLiteral("-c"),
                QStringLiteral("trap '' HUP INT TERM; cat >/dev/null; "
                               "for m in \"$@\"; do fusermount -u -z \"$m\"; done"),
                QStringLiteral("sh"), mountPoint(1), mountPoint(2) });
        m_mounted = m_listening && m_watcher.waitForStarted() && addUser() && mount(1) && mount(2);
    }
    ~SambaShare()
    {
        for (const int client : { 2, 1 })
            run(QStringLiteral("fusermount"),
                { QStringLiteral("-u"), QStringLiteral("-z"), mountPoint(client) });
        stopServer();
        m_watcher.closeWriteChannel();
        m_watcher.waitForFinished(30000);
    }
    SambaShare(const SambaShare &) = delete;
    SambaShare &operator=(const SambaShare &) = delete;

    // What this machine lacks for a share, or empty; with nothing missing, a share that is not
    // mounted is a fault, told by what the smbd and the clients logged.
    QString missing() const { return m_missing; }
    std::string skipNote() const
    {
        return "no Samba share can be made here: no " + m_missing.toStdString()
            + " (needs root, FUSE, samba, smbnetfs)";
    }
    bool mounted() const { return m_mounted; }
    QByteArray serverLog() const
    {
        QByteArray text;
        for (const char *name : { "smbd.log", "client1/smbnetfs.log", "client2/smbnetfs.log" }) {
            QFile log(file(name));
            if (log.open(QIODevice::ReadOnly))
                text += QByteArray("--- ") + name + "\n" + log.readAll();
        }
        return text;
    }
    // The shared folder on the server's own disk, and the share as each client mounts it.
    QString server() const { return file("export"); }
    QString first() const { return sharePath(1); }
    QString second() const { return sharePath(2); }

private:
    static constexpr const char *password = "survey-share";

    QString file(const char *name) const
    {
        return m_folder + QLatin1Char('/') + QLatin1String(name);
    }
    QString clientHome(int client) const { return m_folder + QStringLiteral("/client%1").arg(client); }
    QString mountPoint(int client) const { return m_folder + QStringLiteral("/mount%1").arg(client); }
    // smbnetfs shows every server as a folder; the port goes with the server's name.
    QString sharePath(int client) const
    {
        return mountPoint(client) + QStringLiteral("/127.0.0.1:%1/survey").arg(m_port);
    }

    static bool writeFile(const QString &path, const QString &text)
    {
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        out.write(text.toUtf8());
        out.close();
        // smbnetfs reads its password only from a file no one else may read.
        return out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    // The smbd's own places, so that nothing of the machine's Samba is read or written.
    QString serverConfig() const
    {
        const QString state = file("state");
        return QStringLiteral("[global]\n"
                              "netbios name = SURVEY-SERVER\nworkgroup = SURVEY\n"
                              "server role = standalone server\nserver min protocol = NT1\n"
                              "smb ports = %1\ninterfaces = 127.0.0.1\nbind interfaces only = yes\n"
                              "private dir = %2\nlock directory = %2\nstate directory = %2\n"
                              "cache directory = %2\npid directory = %2\nncalrpc dir = %2/ncalrpc\n"
                              "passdb backend = tdbsam:%2/passdb.tdb\n"
                              "log file = %3\nmax log size = 0\n"
                              "load printers = no\nprinting = bsd\nprintcap name = /dev/null\n"
                              "disable spoolss = yes\n"
                              // Its RPC helpers would outlive it and log into the machine's
                              // Samba log folder.
                              "rpc start on demand helpers = no\n"
                              "[survey]\npath = %4\nread only = no\n")
            .arg(m_port)
            .arg(state, file("smbd.log"), server());
    }
    bool startServer(const QString &smbd)
    {
        stopServer();
        QFile::remove(file("smbd.log"));
        if (!writeFile(file("smb.conf"), serverConfig()))
            return false;
        m_smbd.start(smbd,
            { QStringLiteral("--foreground"),
                QStringLiteral("--debuglevel=1"), QStringLiteral("--configfile=") + file("smb.conf") });
        if (!m_smbd.waitForStarted())
            return false;
        for (int i = 0; i < 100 && m_smbd.state() == QProcess::Running; ++i) {
            if (listening(m_port)) {
                m_listening = true;
                return true;
            }
            QThread::msleep(100);
        }
        return true;
    }
    void stopServer()
    {
        if (m_smbd.state() == QProcess::NotRunning)
            return;
        m_smbd.terminate();
        if (!m_smbd.waitForFinished(5000)) {
            m_smbd.kill();
            m_smbd.waitForFinished();
        }
    }
    // Whether some program listens on the port of 127.0.0.1, as the kernel lists it.
    static bool listening(int port)
    {
        QFile table(QStringLiteral("/proc/net/tcp"));
        if (!table.open(QIODevice::ReadOnly))
            return false;
        const QByteArray local = QStringLiteral("0100007F:%1").arg(port, 4, 16, QLatin1Char('0')).toUpper().toLatin1();
        for (const QByteArray &line : table.readAll().split('\n')) {
            const QList<QByteArray> fields = line.simplified().split(' ');
            if (fields.size() > 3 && fields[1] == local && fields[3] == "0A")
                return true;
        }
        return false;
    }
    // The share's user is root, known to this smbd's own password database only.
    bool addUser() const
    {
        QProcess process;
        process.start(QStringLiteral("pdbedit"),
            { QStringLiteral("--configfile=") + file("smb.conf"), QStringLiteral("-a"),
                QStringLiteral("-u"), QStringLiteral("root"), QStringLiteral("-t") });
        process.write(QByteArray(password) + '\n' + password + '\n');
        process.closeWriteChannel();
        return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit
            && process.exitCode() == 0;
    }
    bool mount(int client)
    {
        const QString home = clientHome(client);
        const QString protocol = client == 1
            ? QStringLiteral("client min protocol = NT1\nclient max protocol = NT1\n")
            : QString();
        if (!writeFile(home + QStringLiteral("/.smb/smb.conf"),
                QStringLiteral("[global]\nnetbios name = SURVEY-PC-%1\nworkgroup = SURVEY\n"
                               "private dir = %2\nlock directory = %2\nstate directory = %2\n"
                               "cache directory = %2\n%3")
                    .arg(client)
                    .arg(home, protocol))
            || !writeFile(home + QStringLiteral("/.smb/smbnetfs.conf"),
                QStringLiteral("auth \"root\" \"%1\"\nsmb_query_browsers \"false\"\n")
                    .arg(QLatin1String(password))))
            return false;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), home);
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral("smbnetfs"),
            { mountPoint(client), QStringLiteral("-o"),
                QStringLiteral("log_file=") + home + QStringLiteral("/smbnetfs.log") });
        if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit
            || process.exitCode() != 0 || !isFuse(mountPoint(client)))
            return false;
        // The mount takes whatever server it is asked for; the share is there once smbd let in.
        for (int i = 0; i < 50; ++i) {
            if (QFileInfo(sharePath(client)).isDir())
                return true;
            QThread::msleep(100);
        }
        return false;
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
    QProcess m_smbd;
    QProcess m_watcher;
};

} // namespace Tvl::Testing
