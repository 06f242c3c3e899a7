#pragma once

// An ext4 disk held to a write rate for one test, as a USB 2 stick or a slow share is: a sparse
// image on a loop device, mounted on a folder, the device's writes limited by the block I/O
// controller's throttle at the root of the cgroup v1 hierarchy, where the write-back of every
// process is counted. Needs root, e2fsprogs and loop devices; throttled() tells whether it took.

#include "testing/ToolRun.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/types.h>

namespace Tvl::Testing {

class ThrottledDisk
{
public:
    ThrottledDisk(const QString &folder, qint64 bytesPerSecond, qint64 bytes = 96 * 1024 * 1024)
        : m_mountPoint(folder + QStringLiteral("/disk"))
        , m_image(folder + QStringLiteral("/ext4.img"))
    {
        QDir().mkpath(m_mountPoint);
        QFile file(m_image);
        if (!file.open(QIODevice::WriteOnly) || !file.resize(bytes))
            return;
        file.close();
        // Its tables written now, not by the kernel in the background against the limit.
        if (!runTool(QStringLiteral("mkfs.ext4"),
                { QStringLiteral("-q"), QStringLiteral("-F"), QStringLiteral("-E"),
                    QStringLiteral("lazy_itable_init=0,lazy_journal_init=0"), m_image }))
            return;
        QString device;
        if (!runTool(QStringLiteral("losetup"), { QStringLiteral("-f"), QStringLiteral("--show"), m_image },
                &device))
            return;
        m_device = device.trimmed();
        struct stat status {};
        if (::stat(QFile::encodeName(m_device).constData(), &status) != 0)
            return;
        m_deviceNumbers = QStringLiteral("%1:%2").arg(major(status.st_rdev)).arg(minor(status.st_rdev));
        m_mounted = ::mount(QFile::encodeName(m_device).constData(),
                        QFile::encodeName(m_mountPoint).constData(), "ext4", 0, nullptr)
            == 0;
        m_throttled = m_mounted && limit(bytesPerSecond);
    }
    ~ThrottledDisk()
    {
        if (m_throttled)
            limit(0);
        if (m_mounted)
            ::umount2(QFile::encodeName(m_mountPoint).constData(), MNT_DETACH);
        if (!m_device.isEmpty())
            runTool(QStringLiteral("losetup"), { QStringLiteral("-d"), m_device });
    }
    ThrottledDisk(const ThrottledDisk &) = delete;
    ThrottledDisk &operator=(const ThrottledDisk &) = delete;

    bool throttled() const { return m_throttled; }
    QString path() const { return m_mountPoint; }

private:
    // 0 lifts the limit.
    bool limit(qint64 bytesPerSecond) const
    {
        QFile rule(QStringLiteral("/sys/fs/cgroup/blkio/blkio.throttle.write_bps_device"));
        if (!rule.open(QIODevice::WriteOnly))
            return false;
        const QByteArray text = (m_deviceNumbers + QLatin1Char(' ')
            + QString::number(bytesPerSecond) + QLatin1Char('\n')).toLatin1();
        return rule.write(text) == text.size();
    }

    QString m_mountPoint;
    QString m_image;
    QString m_device;
    QString m_deviceNumbers;
    bool m_mounted = false;
    bool m_throttled = false;
};

} // namespace Tvl::Testing
