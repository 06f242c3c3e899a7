#pragma once

// The kinds of disk users keep exports on, each mounted for one test where the machine lets it
// (root, e2fsprogs, btrfs-progs, exfatprogs and exfat-fuse): tmpfs, ext4, btrfs (copy-on-write:
// writing over a file's bytes takes new room), btrfs as small disks are made (mixed) and exFAT
// through FUSE (finds names in any case).
// For the tables of writers run on each disk filled.

#include "testing/ExfatDisk.h"
#include "testing/FullDisk.h"
#include "testing/LoopDisk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <vector>

namespace Tvl::Testing {

class FilledDisks
{
public:
    struct Disk
    {
        QString kind;
        // A folder of its own on the disk.
        QString folder;
    };

    explicit FilledDisks(const QString &folder)
    {
        const auto place = [&](const QString &kind) {
            const QString path = folder + QLatin1Char('/') + kind;
            QDir().mkpath(path);
            return path;
        };
        m_tmpfs = std::make_unique<FullDisk>(place(QStringLiteral("tmpfs")) + QStringLiteral("/disk"), 16 * 1024 * 1024);
        add(QStringLiteral("tmpfs"), m_tmpfs->mounted(), m_tmpfs->filePath(QStringLiteral("out")));
        m_ext4 = std::make_unique<LoopDisk>(place(QStringLiteral("ext4")), QStringLiteral("ext4"), 16 * 1024 * 1024);
        add(QStringLiteral("ext4"), m_ext4->mounted(), m_ext4->path() + QStringLiteral("/out"));
        m_btrfs = std::make_unique<LoopDisk>(place(QStringLiteral("btrfs")), QStringLiteral("btrfs"), 128 * 1024 * 1024);
        add(QStringLiteral("btrfs"), m_btrfs->mounted(), m_btrfs->path() + QStringLiteral("/out"));
        // Data and metadata in one pool, as small disks are made: its free count holds room that
        // the metadata of a write takes, so it says some 1.6 MiB free when a write finds none.
        m_mixed = std::make_unique<LoopDisk>(place(QStringLiteral("btrfs-mixed")), QStringLiteral("btrfs"), 128 * 1024 * 1024,
            QStringList { QStringLiteral("--mixed") });
        add(QStringLiteral("btrfs mixed"), m_mixed->mounted(), m_mixed->path() + QStringLiteral("/out"));
        m_exfat = std::make_unique<ExfatDisk>(place(QStringLiteral("exfat")), 32 * 1024 * 1024);
        add(QStringLiteral("exFAT"), m_exfat->mounted(), m_exfat->path() + QStringLiteral("/out"));
    }
    FilledDisks(const FilledDisks &) = delete;
    FilledDisks &operator=(const FilledDisks &) = delete;

    const std::vector<Disk> &disks() const { return m_disks; }
    // The kinds that could not be mounted here.
    const QStringList &missing() const { return m_missing; }

    // The disk of the disk's folder filled but for about bytes; empty(disk) gives the room back.
    static bool fill(const Disk &disk, qint64 bytes)
    {
        return LoopDisk::leaveFreeIn(diskRoot(disk), bytes);
    }
    static void empty(const Disk &disk) { QFile::remove(diskRoot(disk) + QStringLiteral("/.filler")); }
    // The same, filled until the disk says about bytes are free, or as full as it goes where it
    // says more when full.
    static bool fillUntilSaid(const Disk &disk, qint64 bytes)
    {
        if (!fill(disk, 0))
            return false;
        const qint64 full = LoopDisk::freeBytes(disk.folder);
        if (full >= bytes)
            return true;
        empty(disk);
        return fill(disk, bytes - full);
    }

    // The bytes of the named files of folder.
    static std::map<QString, QByteArray> bytesOf(const QString &folder, const QStringList &names)
    {
        std::map<QString, QByteArray> bytes;
        for (const QString &name : names)
            bytes[name] = fileBytes(folder + QLatin1Char('/') + name);
        return bytes;
    }
    // The names of those whose bytes are no longer these.
    static QStringList changed(const QString &folder, const std::map<QString, QByteArray> &bytes)
    {
        QStringList names;
        for (const auto &[name, earlier] : bytes) {
            if (fileBytes(folder + QLatin1Char('/') + name) != earlier)
                names << name;
        }
        return names;
    }

    // Which set the named files of folder are, byte for byte: "earlier" or "new" when all are one
    // set's, else each name with the set it is of ("t.shp earlier, t.dbf new, t.shx neither").
    static QString setLeft(const QString &folder, const std::map<QString, QByteArray> &earlier,
        const std::map<QString, QByteArray> &fresh)
    {
        if (changed(folder, earlier).isEmpty())
            return QStringLiteral("earlier");
        if (changed(folder, fresh).isEmpty())
            return QStringLiteral("new");
        QStringList files;
        for (const auto &[name, bytes] : earlier) {
            const QByteArray now = fileBytes(folder + QLatin1Char('/') + name);
            const auto other = fresh.find(name);
            files << name + QLatin1Char(' ')
                    + (now == bytes ? QStringLiteral("earlier")
                           : other != fresh.end() && other->second == now ? QStringLiteral("new")
                                                                           : QStringLiteral("neither"));
        }
        return files.join(QStringLiteral(", "));
    }

private:
    void add(const QString &kind, bool mounted, const QString &folder)
    {
        if (!mounted) {
            m_missing << kind;
            return;
        }
        QDir().mkpath(folder);
        m_disks.push_back({ kind, folder });
    }
    static QString diskRoot(const Disk &disk) { return QFileInfo(disk.folder).absolutePath(); }

    std::unique_ptr<FullDisk> m_tmpfs;
    std::unique_ptr<LoopDisk> m_ext4;
    std::unique_ptr<LoopDisk> m_btrfs;
    std::unique_ptr<LoopDisk> m_mixed;
    std::unique_ptr<ExfatDisk> m_exfat;
    std::vector<Disk> m_disks;
    QStringList m_missing;
};

} // namespace Tvl::Testing
