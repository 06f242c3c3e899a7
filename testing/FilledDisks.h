#pragma once

// The kinds of disk users keep exports on, each mounted for one test where the machine lets it
// (root, e2fsprogs, btrfs-progs, exfatprogs and exfat-fuse): tmpfs, ext4, btrfs (copy-on-write:
// writing over a file's bytes takes new room) and exFAT through FUSE (finds names in any case).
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
    std::unique_ptr<ExfatDisk> m_exfat;
    std::vector<Disk> m_disks;
    QStringList m_missing;
};

} // namespace Tvl::Testing
