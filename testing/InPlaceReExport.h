#pragma once

// One writer's re-export into the files of its earlier export, for the tables of writers run on
// filled disks: the folder shut (no new entry, so no staging beside it, where the disk lets it
// be shut) or every staging folder beside the target taken by other exports. run() checks that
// the files left are one whole set, the earlier one where the export refused, the new one where
// it was made, and gives the table's row.

#include "testing/FilledDisks.h"
#include "testing/ReadOnlyFolder.h"
#include "testing/TakenStaging.h"

#include <QDir>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Tvl::Testing {

class InPlaceReExport
{
public:
    // write makes the earlier set (fresh false) or the new one in folder, the export asking for
    // target there; names are the files of both sets.
    using Write = std::function<bool(const QString &folder, bool fresh, QString *error)>;

    InPlaceReExport(const QString &writer, const QString &target, const QStringList &names, Write write)
        : m_writer(writer.toStdString())
        , m_target(target)
        , m_names(names)
        , m_write(std::move(write))
    { }

    // The new set as an export onto a disk with room writes it, in folder.
    bool takeReference(const QString &folder)
    {
        QDir().mkpath(folder);
        QString error;
        const bool made = m_write(folder, true, &error);
        EXPECT_TRUE(made) << error.toStdString();
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), m_names);
        m_fresh = FilledDisks::bytesOf(folder, m_names);
        return made;
    }

    // The disk filled but for freeBytes, or, with untilSaid, until it says they are free;
    // beforeLooking (a remount) runs between the export and the look at what it left.
    std::string run(const FilledDisks::Disk &disk, qint64 freeBytes, bool shutFolder, bool untilSaid = false,
        const std::function<void()> &beforeLooking = {})
    {
        const std::string what = disk.kind.toStdString() + " | " + std::to_string(freeBytes / 1024) + " KiB free"
            + (untilSaid ? " said" : "");
        SCOPED_TRACE(m_writer + " | " + what);
        QDir(disk.folder).removeRecursively();
        QDir().mkpath(disk.folder);
        QString said;
        EXPECT_TRUE(m_write(disk.folder, false, &said)) << said.toStdString();
        EXPECT_EQ(QDir(disk.folder).entryList(QDir::Files | QDir::Hidden), m_names);
        const auto earlier = FilledDisks::bytesOf(disk.folder, m_names);
        std::string way;
        bool made = false;
        qint64 says = 0;
        {
            std::optional<ReadOnlyFolder> shut;
            std::optional<TakenStaging> taken;
            if (shutFolder) {
                shut.emplace(disk.folder);
                way = shut->error() != 0 ? "folder shut" : "folder takes entries";
            } else {
                taken.emplace(disk.folder + QLatin1Char('/') + m_target);
                EXPECT_TRUE(taken->taken());
                way = "staging taken";
            }
            EXPECT_TRUE(untilSaid ? FilledDisks::fillUntilSaid(disk, freeBytes) : FilledDisks::fill(disk, freeBytes));
            says = LoopDisk::freeBytes(disk.folder);
            said.clear();
            made = m_write(disk.folder, true, &said);
            FilledDisks::empty(disk);
        }
        if (beforeLooking)
            beforeLooking();
        const QString left = FilledDisks::setLeft(disk.folder, earlier, m_fresh);
        EXPECT_EQ(left, made ? QStringLiteral("new") : QStringLiteral("earlier")) << said.toStdString();
        EXPECT_EQ(QDir(disk.folder).entryList(QDir::Files | QDir::Hidden), m_names);
        const QRegularExpressionMatch kept = QRegularExpression(QStringLiteral("the whole export is in (.*)\\)")).match(said);
        if (kept.hasMatch())
            QDir(kept.captured(1)).removeRecursively();
        return m_writer + " | " + what + " | " + std::to_string(says / 1024) + " KiB said | " + way + " | " + (made ? "made" : "refused") + " | " + left.toStdString()
            + " | " + said.toStdString();
    }

    // The re-export onto btrfs disks in folder (one made as large disks are, one as small ones
    // are) that say 1692 KiB are free, the folder shut and, in an ordinary folder, the staging
    // taken, the files looked at as the disk holds them: the rows, none where no btrfs disk can
    // be mounted.
    std::vector<std::string> runOnNearlyFullBtrfs(const QString &folder)
    {
        std::vector<std::string> rows;
        for (const bool mixed : { false, true }) {
            const QString kind = mixed ? QStringLiteral("btrfs mixed") : QStringLiteral("btrfs");
            LoopDisk btrfs(folder + QLatin1Char('/') + kind, QStringLiteral("btrfs"), 128 * 1024 * 1024,
                mixed ? QStringList { QStringLiteral("--mixed") } : QStringList());
            if (!btrfs.mounted())
                return {};
            const FilledDisks::Disk disk { kind, btrfs.path() + QStringLiteral("/out") };
            for (const bool shutFolder : { true, false }) {
                rows.push_back(run(disk, 1692 * 1024, shutFolder, true, [&] { EXPECT_TRUE(btrfs.remount()); }));
                EXPECT_TRUE(!shutFolder || rows.back().find("folder shut") != std::string::npos) << rows.back();
            }
        }
        return rows;
    }

    // The table's rows on each kind of disk, in folder, those of inShortTable() unless asked for
    // all; each printed as it is made.
    void runOnFilledDisks(const QString &folder)
    {
        const FilledDisks disks(folder);
        for (const QString &kind : disks.missing())
            ADD_FAILURE() << "no " << kind.toStdString() << " disk can be mounted here";
        for (const FilledDisks::Disk &disk : disks.disks()) {
            for (const qint64 freeBytes : freeSizes()) {
                for (const bool shutFolder : { true, false }) {
                    if (inShortTable(disk, freeBytes, shutFolder))
                        std::cout << run(disk, freeBytes, shutFolder) << '\n';
                }
            }
        }
    }

    // The free room of the tables: none, 8 KiB, 32 KiB, 1 MiB and 1.7 MiB.
    static std::vector<qint64> freeSizes() { return { 0, 8 * 1024, 32 * 1024, 1024 * 1024, 1692 * 1024 }; }
    // The rows a test run takes: every size into a shut folder on the btrfs disks, and none and
    // 1.7 MiB with the staging taken, every size there on a mixed one (whose free count leaves
    // room for the first files of a set but not its last); no room on the other disks.
    // TVL_FULL_DISK_TABLE=1 takes every row.
    static bool inShortTable(const FilledDisks::Disk &disk, qint64 freeBytes, bool shutFolder)
    {
        if (qEnvironmentVariableIsSet("TVL_FULL_DISK_TABLE"))
            return true;
        if (!disk.kind.startsWith(QLatin1String("btrfs")))
            return freeBytes == 0;
        return shutFolder || disk.kind == QLatin1String("btrfs mixed") || freeBytes == 0 || freeBytes == 1692 * 1024;
    }

private:
    std::string m_writer;
    QString m_target;
    QStringList m_names;
    Write m_write;
    std::map<QString, QByteArray> m_fresh;
};

} // namespace Tvl::Testing
