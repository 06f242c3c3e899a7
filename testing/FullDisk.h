#pragma once

// Disks that are full for one test. A small tmpfs mounted on a folder (this needs root) gives the
// system's own "No space left on device"; a limit on the size of the files this process writes
// stands in where nothing can be mounted. saveOverOnFullDisks() runs one writer's save over a file
// of known bytes on both, with no page free and with one page free, and then with room.

#include "testing/FileSizeLimit.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/mount.h>

#include <algorithm>
#include <functional>
#include <iostream>
#include <memory>

namespace Tvl::Testing {

constexpr qint64 DiskPage = 4096;

class FullDisk
{
public:
    explicit FullDisk(const QString &folder, qint64 bytes = 64 * 1024)
        : m_folder(folder)
    {
        QDir().mkpath(folder);
        const QByteArray options = "size=" + QByteArray::number(bytes);
        m_mounted = ::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0,
                        options.constData())
            == 0;
    }
    ~FullDisk()
    {
        if (m_mounted)
            ::umount2(QFile::encodeName(m_folder).constData(), MNT_DETACH);
    }
    FullDisk(const FullDisk &) = delete;
    FullDisk &operator=(const FullDisk &) = delete;

    bool mounted() const { return m_mounted; }
    QString filePath(const QString &name) const { return m_folder + QLatin1Char('/') + name; }

    // Fills the disk, then gives back the given bytes (whole pages).
    bool leaveFree(qint64 bytes) { return leaveFreeIn(m_folder, bytes); }
    void makeRoom() { QFile::remove(filePath(QStringLiteral(".filler"))); }

    // The same for the disk that holds folder (an exFAT image, say), its filler in folder.
    static bool leaveFreeIn(const QString &folder, qint64 bytes)
    {
        QFile filler(folder + QStringLiteral("/.filler"));
        if (!filler.open(QIODevice::ReadWrite | QIODevice::Unbuffered))
            return false;
        const QByteArray block(int(DiskPage), 'f');
        filler.seek(filler.size());
        while (filler.write(block) == block.size()) { }
        return filler.resize(std::max<qint64>(0, filler.size() - bytes));
    }

private:
    QString m_folder;
    bool m_mounted = false;
};

// Runs once into folder, emptied (made where missing), with pages free on the disk; the room is
// given back after.
inline void runWithPagesFree(FullDisk &disk, const QString &folder, int pages, const std::function<void()> &run)
{
    QDir(folder).removeRecursively();
    EXPECT_TRUE(QDir().mkpath(folder));
    EXPECT_TRUE(disk.leaveFree(pages * DiskPage));
    run();
    disk.makeRoom();
}

// One writer's save over path; false with the reason when it did not save.
using SaveOver = std::function<bool(const QString &path, QString *reason)>;

inline QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

inline void putFileBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// After a save on a full disk: the old bytes and a reason, or the new bytes whole and success.
inline void expectWholeOrOld(const QString &path, bool saved, const QString &reason,
    const QByteArray &old, const QByteArray &wanted, qint64 freeBytes)
{
    SCOPED_TRACE(freeBytes == 0 ? "no page free" : "one page free");
    const QByteArray now = fileBytes(path);
    if (saved) {
        EXPECT_EQ(now, wanted) << "reported saved, but the file is not the new one whole";
    } else {
        EXPECT_EQ(now, old) << "failed, but the old file is not as it was";
        EXPECT_FALSE(reason.isEmpty()) << "failed without a reason";
    }
    if (wanted.size() > freeBytes) {
        EXPECT_FALSE(saved) << "the new file cannot fit";
    }
    // No temporary file is left beside it. A settings file whose old lines its reader cannot
    // take keeps a copy of them aside, on purpose.
    const QFileInfo info(path);
    for (const QString &name : info.dir().entryList(QDir::Files | QDir::Hidden))
        EXPECT_TRUE(name == info.fileName() || name == QStringLiteral(".filler")
            || name.startsWith(info.fileName() + QStringLiteral(".unreadable-")))
            << name.toStdString();
}

// Saves over a file holding old on a full tmpfs and under a file size limit, each with no page
// and with one page free, then with room. The new bytes are what the same save writes into an
// empty folder. Returns them, for the caller's own checks.
inline QByteArray saveOverOnFullDisks(const SaveOver &save, const QString &name,
    const QByteArray &old = QByteArrayLiteral("old contents\r\n"))
{
    QTemporaryDir folder;
    QByteArray wanted;
    {
        const QString path = folder.filePath(QStringLiteral("room/") + name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QString reason;
        EXPECT_TRUE(save(path, &reason)) << reason.toStdString();
        wanted = fileBytes(path);
    }
    EXPECT_NE(wanted, old);

    const auto round = [&](const QString &path, const std::function<void(qint64)> &fill,
                           const std::function<void()> &free) {
        for (const qint64 freeBytes : { qint64(0), DiskPage }) {
            putFileBytes(path, old);
            fill(freeBytes);
            QString reason;
            const bool saved = save(path, &reason);
            free();
            expectWholeOrOld(path, saved, reason, old, wanted, freeBytes);
        }
        putFileBytes(path, old);
        QString reason;
        EXPECT_TRUE(save(path, &reason)) << reason.toStdString();
        EXPECT_EQ(fileBytes(path), wanted) << "with room";
    };

    FullDisk disk(folder.filePath(QStringLiteral("disk")), 64 * 1024 + 2 * wanted.size());
    if (disk.mounted()) {
        SCOPED_TRACE("tmpfs");
        round(disk.filePath(name), [&](qint64 bytes) { EXPECT_TRUE(disk.leaveFree(bytes)); },
            [&] { disk.makeRoom(); });
    } else {
        std::cerr << "No tmpfs can be mounted here (not root?); the file size limit stands in.\n";
    }
    {
        SCOPED_TRACE("file size limit");
        const QString path = folder.filePath(QStringLiteral("limited/") + name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        std::unique_ptr<FileSizeLimit> limit;
        round(path, [&](qint64 bytes) { limit = std::make_unique<FileSizeLimit>(bytes); },
            [&] { limit.reset(); });
    }
    return wanted;
}

} // namespace Tvl::Testing
