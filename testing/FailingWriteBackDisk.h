#pragma once

// An ext4 disk whose write-back fails while the test wants it to, as a disk or a share that
// refuses writes for a while and takes them again: a sparse image on a loop device, the image on
// a tmpfs of its own. While that tmpfs is full (fill()), every block the kernel writes into a
// hole of the image fails, so a sync answers an error and the kernel counts the pages clean;
// after release() the disk takes writes again. remount() reads the disk anew, as a later reader
// on another day would. Needs root, e2fsprogs and loop devices; ready() tells whether it took.

#include "testing/ToolRun.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <memory>
#include <string>

#include <fcntl.h>
#include <linux/falloc.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace Tvl::Testing {

class FailingWriteBackDisk
{
public:
    FailingWriteBackDisk(const QString &folder, qint64 imageBytes)
        : m_store(folder + QStringLiteral("/store"))
        , m_mountPoint(folder + QStringLiteral("/disk"))
    {
        QDir().mkpath(m_store);
        QDir().mkpath(m_mountPoint);
        const QByteArray options = "size=" + QByteArray::number(imageBytes + 16 * 1024 * 1024);
        if (::mount("tmpfs", QFile::encodeName(m_store).constData(), "tmpfs", 0, options.constData())
            != 0)
            return;
        m_storeMounted = true;
        const QString image = imagePath();
        QFile file(image);
        if (!file.open(QIODevice::WriteOnly) || !file.resize(imageBytes))
            return;
        file.close();
        // No journal, and its tables written now: only the file's own data goes into holes. Blocks
        // of a page, so that a test can make one page of a file a hole of the image again.
        if (!runTool(QStringLiteral("mkfs.ext4"),
                { QStringLiteral("-q"), QStringLiteral("-F"), QStringLiteral("-b"),
                    QStringLiteral("4096"), QStringLiteral("-O"),
                    QStringLiteral("^has_journal"), QStringLiteral("-E"),
                    QStringLiteral("lazy_itable_init=0"), image }))
            return;
        QString device;
        if (!runTool(QStringLiteral("losetup"), { QStringLiteral("-f"), QStringLiteral("--show"), image },
                &device))
            return;
        m_device = device.trimmed();
        m_mounted = mountDisk();
    }
    ~FailingWriteBackDisk()
    {
        if (m_mounted)
            ::umount2(QFile::encodeName(m_mountPoint).constData(), MNT_DETACH);
        if (!m_device.isEmpty())
            runTool(QStringLiteral("losetup"), { QStringLiteral("-d"), m_device });
        if (m_storeMounted)
            ::umount2(QFile::encodeName(m_store).constData(), MNT_DETACH);
    }
    FailingWriteBackDisk(const FailingWriteBackDisk &) = delete;
    FailingWriteBackDisk &operator=(const FailingWriteBackDisk &) = delete;

    // One for a test, or null with why it cannot be had here.
    static std::unique_ptr<FailingWriteBackDisk> make(
        const QString &folder, qint64 imageBytes, std::string &whyNot)
    {
        if (::geteuid() != 0) {
            whyNot = "a loop disk needs root";
            return nullptr;
        }
        auto disk = std::make_unique<FailingWriteBackDisk>(folder, imageBytes);
        if (!disk->ready()) {
            whyNot = "no loop disk here (e2fsprogs, loop devices)";
            return nullptr;
        }
        return disk;
    }

    bool ready() const { return m_mounted; }
    QString path() const { return m_mountPoint; }

    // From now on the disk's write-back fails.
    bool fill()
    {
        QFile filler(fillerPath());
        if (!filler.open(QIODevice::WriteOnly))
            return false;
        const QByteArray block(1024 * 1024, '\0');
        while (filler.write(block) == block.size()) { }
        return true;
    }
    // The page of the image under the file's first page made a hole again, as the disk's pages
    // are before anything is written there: while the disk is full, the write-back of the file's
    // first page (a header rewritten in place) fails too. False when that page is not one page
    // of the image.
    bool unbackFirstPage(const QString &path) const
    {
        const long page = ::sysconf(_SC_PAGESIZE);
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
        int blockSize = 0;
        int block = 0;
        const bool found = fd >= 0 && ::ioctl(fd, FIGETBSZ, &blockSize) == 0
            && blockSize == page && ::ioctl(fd, FIBMAP, &block) == 0 && block > 0;
        if (fd >= 0)
            ::close(fd);
        const int image = found ? ::open(QFile::encodeName(imagePath()).constData(), O_RDWR) : -1;
        const bool punched = image >= 0
            && ::fallocate(image, FALLOC_FL_PUNCH_HOLE | FALLOC_FL_KEEP_SIZE,
                   off_t(block) * blockSize, off_t(page))
                == 0;
        if (image >= 0)
            ::close(image);
        return punched;
    }
    // And takes writes again.
    bool release() { return QFile::remove(fillerPath()); }
    // The disk read anew from its image: what the write-back put there and nothing more.
    bool remount()
    {
        if (!m_mounted || ::umount(QFile::encodeName(m_mountPoint).constData()) != 0)
            return false;
        m_mounted = mountDisk();
        return m_mounted;
    }

private:
    QString imagePath() const { return m_store + QStringLiteral("/ext4.img"); }
    QString fillerPath() const { return m_store + QStringLiteral("/filler"); }
    bool mountDisk() const
    {
        return ::mount(QFile::encodeName(m_device).constData(),
                   QFile::encodeName(m_mountPoint).constData(), "ext4", 0, "errors=continue")
            == 0;
    }

    QString m_store;
    QString m_mountPoint;
    QString m_device;
    bool m_storeMounted = false;
    bool m_mounted = false;
};

} // namespace Tvl::Testing
