#pragma once

// A disk of a kernel file system (ext4, btrfs) for one test: made on a sparse image and mounted
// through a loop device; needs root and the file system's mkfs (e2fsprogs, btrfs-progs).
// mounted() tells whether it took.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace Tvl::Testing {

class LoopDisk
{
public:
    // btrfs takes no image under about 114 MiB; options go to its mkfs ("--mixed": data and
    // metadata in one pool, as small disks are made).
    LoopDisk(const QString &folder, const QString &type, qint64 bytes, const QStringList &options = {})
        : m_path(folder + QStringLiteral("/disk"))
    {
        m_image = folder + QLatin1Char('/') + type + QStringLiteral(".img");
        const QString &image = m_image;
        QDir().mkpath(m_path);
        QFile file(image);
        if (!file.open(QIODevice::WriteOnly) || !file.resize(bytes))
            return;
        file.close();
        const QStringList quiet = type == QLatin1String("btrfs") ? QStringList { QStringLiteral("-q") }
                                                                 : QStringList { QStringLiteral("-q"), QStringLiteral("-F") };
        m_mounted = QProcess::execute(QStringLiteral("mkfs.") + type, quiet + options + QStringList { image }) == 0
            && QProcess::execute(QStringLiteral("mount"), { QStringLiteral("-o"), QStringLiteral("loop"), image, m_path }) == 0;
    }
    ~LoopDisk()
    {
        if (m_mounted)
            QProcess::execute(QStringLiteral("umount"), { m_path });
    }
    LoopDisk(const LoopDisk &) = delete;
    LoopDisk &operator=(const LoopDisk &) = delete;

    bool mounted() const { return m_mounted; }
    // Unmounts the disk and mounts it again: what is read then is what reached the disk, not what
    // the page cache held.
    bool remount()
    {
        if (!m_mounted || QProcess::execute(QStringLiteral("umount"), { m_path }) != 0)
            return false;
        m_mounted = QProcess::execute(QStringLiteral("mount"), { QStringLiteral("-o"), QStringLiteral("loop"), m_image, m_path }) == 0;
        return m_mounted;
    }
    QString path() const { return m_path; }

    // The room the disk of folder says is free to an ordinary account.
    static qint64 freeBytes(const QString &folder)
    {
        struct statvfs disk {};
        return ::statvfs(QFile::encodeName(folder).constData(), &disk) == 0 ? qint64(disk.f_bavail) * qint64(disk.f_frsize) : -1;
    }

    // Fills the disk of folder but for about bytes, its filler in folder. A file cut shorter on a
    // copy-on-write disk (btrfs) keeps the whole block of its end, so the room is a file of its
    // own, written before the filler and removed after it.
    static bool leaveFreeIn(const QString &folder, qint64 bytes)
    {
        const QString spacer = folder + QStringLiteral("/.spacer");
        {
            QFile room(spacer);
            if (!room.open(QIODevice::WriteOnly) || room.write(QByteArray(int(bytes), 's')) != bytes || !room.flush())
                return false;
        }
        QFile filler(folder + QStringLiteral("/.filler"));
        if (!filler.open(QIODevice::ReadWrite | QIODevice::Unbuffered))
            return false;
        filler.seek(filler.size());
        const QByteArray block(4096, 'f');
        while (filler.write(block) == block.size()) { }
        filler.close();
        ::sync();
        const bool removed = QFile::remove(spacer);
        // The freed blocks are taken again once the disk committed their removal.
        ::sync();
        return removed;
    }

private:
    QString m_path;
    QString m_image;
    bool m_mounted = false;
};

} // namespace Tvl::Testing
