#pragma once

// An exFAT disk through FUSE for one test: it finds "Line001.SHP" when "Line001.shp" is there,
// as USB sticks, FAT disks and SMB shares do, and refuses the characters Windows refuses in a
// name (? : * " < > |). Made on an image whose blocks are all taken up front (so that filling the
// stick never fills the disk below it, where the test's settings live), attached to a loop device
// and mounted on a folder; needs root, exfatprogs and exfat-fuse. mounted() tells whether it took.
// pull() takes it away as a pulled USB disk or a dropped share goes (its FUSE daemon ended: every
// call on it then fails) and bringBack() mounts the image again on a new loop device. freeze()
// makes it hang as a frozen FUSE daemon or a hard network mount does (its daemon stopped: every
// call on it waits), until thaw().

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <csignal>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/types.h>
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
        QDir().mkpath(m_mountPoint);
        QFile file(m_image);
        if (!file.open(QIODevice::WriteOnly) || ::posix_fallocate(file.handle(), 0, bytes) != 0)
            return;
        file.close();
        if (!run(QStringLiteral("mkfs.exfat"), { m_image }))
            return;
        mount();
    }
    ~ExfatDisk()
    {
        thaw();
        unmount();
    }
    ExfatDisk(const ExfatDisk &) = delete;
    ExfatDisk &operator=(const ExfatDisk &) = delete;

    bool mounted() const { return m_mounted; }
    QString path() const { return m_mountPoint; }

    // Ends the FUSE daemon by its pid: what it had not written to the device is gone, and every
    // call on the mount fails until it is unmounted. False when no daemon was found.
    bool pull()
    {
        const pid_t daemon = daemonPid();
        if (daemon <= 0 || ::kill(daemon, SIGKILL) != 0)
            return false;
        for (int i = 0; i < 500 && QDir(QStringLiteral("/proc/%1").arg(daemon)).exists(); ++i)
            ::usleep(10000);
        // Gone once the disk answers no more (a stat the kernel answers from memory).
        const QByteArray mountPoint = QFile::encodeName(m_mountPoint);
        struct statfs disk { };
        for (int i = 0; i < 200 && ::statfs(mountPoint.constData(), &disk) == 0; ++i)
            ::usleep(10000);
        return true;
    }
    // Stops the FUSE daemon; its pid, 0 when none was found. Another thread may end the hang by
    // sending SIGCONT to that pid.
    pid_t freeze()
    {
        const pid_t daemon = daemonPid();
        m_frozen = daemon > 0 && ::kill(daemon, SIGSTOP) == 0 ? daemon : 0;
        return m_frozen;
    }
    void thaw()
    {
        if (m_frozen > 0)
            ::kill(m_frozen, SIGCONT);
        m_frozen = 0;
    }
    // The image mounted again, on a new loop device, at the same folder.
    bool bringBack()
    {
        unmount();
        return mount();
    }

private:
    bool mount()
    {
        QString device;
        if (!run(QStringLiteral("losetup"), { QStringLiteral("-f"), QStringLiteral("--show"), m_image }, &device))
            return false;
        m_device = device.trimmed();
        m_mounted = run(QStringLiteral("mount.exfat-fuse"), { m_device, m_mountPoint });
        return m_mounted;
    }
    void unmount()
    {
        if (m_mounted)
            ::umount2(QFile::encodeName(m_mountPoint).constData(), MNT_DETACH);
        m_mounted = false;
        // Detached once FUSE lets the device go.
        if (!m_device.isEmpty())
            run(QStringLiteral("losetup"), { QStringLiteral("-d"), m_device });
        m_device.clear();
    }
    // The mount.exfat-fuse process that serves this disk's loop device.
    pid_t daemonPid() const
    {
        const QByteArray device = QFile::encodeName(m_device);
        for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
            bool number = false;
            const pid_t pid = entry.toInt(&number);
            if (!number)
                continue;
            QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(entry));
            if (!cmdline.open(QIODevice::ReadOnly))
                continue;
            const QList<QByteArray> arguments = cmdline.readAll().split('\0');
            if (!arguments.isEmpty() && arguments.first().endsWith("mount.exfat-fuse")
                && arguments.contains(device))
                return pid;
        }
        return 0;
    }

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
    pid_t m_frozen = 0;
};

} // namespace Tvl::Testing
