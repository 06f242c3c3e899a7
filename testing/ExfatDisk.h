#pragma once

// An exFAT disk through FUSE for one test: it finds "Line001.SHP" when "Line001.shp" is there,
// as USB sticks, FAT disks and SMB shares do, and refuses the characters Windows refuses in a
// name (? : * " < > |). Made on a sparse image, attached to a loop device
// and mounted on a folder; needs root, exfatprogs and exfat-fuse. mounted() tells whether it took.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <csignal>

#include <sys/mount.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace Tvl::Testing {

class ExfatDisk
{
public:
    explicit ExfatDisk(const QString &folder, qint64 bytes = 64 * 1024 * 1024)
        : m_mountPoint(folder + QStringLiteral("/disk"))
        , m_image(folder + QStringLiteral("/exfat.img"))
    {
        const QString &image = m_image;
        QDir().mkpath(m_mountPoint);
        QFile file(image);
        if (!file.open(QIODevice::WriteOnly) || !file.resize(bytes))
            return;
        file.close();
        if (!run(QStringLiteral("mkfs.exfat"), { image }))
            return;
        QString device;
        if (!run(QStringLiteral("losetup"), { QStringLiteral("-f"), QStringLiteral("--show"), image }, &device))
            return;
        m_device = device.trimmed();
        m_mounted = run(QStringLiteral("mount.exfat-fuse"), { m_device, m_mountPoint });
    }
    ~ExfatDisk()
    {
        if (m_mounted)
            ::umount2(QFile::encodeName(m_mountPoint).constData(), MNT_DETACH);
        // Detached once FUSE lets the device go.
        if (!m_device.isEmpty())
            run(QStringLiteral("losetup"), { QStringLiteral("-d"), m_device });
    }
    ExfatDisk(const ExfatDisk &) = delete;
    ExfatDisk &operator=(const ExfatDisk &) = delete;

    bool mounted() const { return m_mounted; }
    QString path() const { return m_mountPoint; }

    // The disk drops as a share does: its FUSE daemon (found by its device and folder) is ended,
    // and every call on the folder fails (ENOTCONN). False when no daemon was found.
    bool drop()
    {
        const QStringList pids = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
        for (const QString &pid : pids) {
            QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
            if (pid.toLongLong() <= 0 || !cmdline.open(QIODevice::ReadOnly))
                continue;
            const QList<QByteArray> arguments = cmdline.readAll().split('\0');
            if (arguments.contains(QFile::encodeName(m_device))
                && arguments.contains(QFile::encodeName(m_mountPoint))) {
                ::kill(pid_t(pid.toLongLong()), SIGKILL);
                // Gone once the disk answers no more (a stat the kernel answers from memory).
                const QByteArray mountPoint = QFile::encodeName(m_mountPoint);
                struct statfs disk { };
                for (int i = 0; i < 200 && ::statfs(mountPoint.constData(), &disk) == 0; ++i)
                    ::usleep(10000);
                return true;
            }
        }
        return false;
    }
    // Brought back at the same folder from the same image, on a new loop device.
    bool bringBack()
    {
        ::umount2(QFile::encodeName(m_mountPoint).constData(), MNT_DETACH);
        run(QStringLiteral("losetup"), { QStringLiteral("-d"), m_device });
        m_device.clear();
        QString device;
        if (!run(QStringLiteral("losetup"),
                { QStringLiteral("-f"), QStringLiteral("--show"), m_image }, &device))
            return m_mounted = false;
        m_device = device.trimmed();
        return m_mounted = run(QStringLiteral("mount.exfat-fuse"), { m_device, m_mountPoint });
    }

private:
    static bool run(const QString &program, const QStringList &arguments, QString *output = nullptr)
    {
        QProcess process;
        process.start(program, arguments);
        if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit
            || process.exitCode() != 0)
            return false;
        if (output != nullptr)
            *output = QString::fromLocal8Bit(process.readAllStandardOutput());
        return true;
    }

    QString m_mountPoint;
    QString m_image;
    QString m_device;
    bool m_mounted = false;
};

} // namespace Tvl::Testing
