#include "util/LineLogFile.h"

#include "testing/RefusedSync.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <QTemporaryDir>

#include <utility>
#include <vector>

using Tvl::Util::LineLogFile;

// A disk whose write-back fails takes every line into the page cache and refuses the sync: the
// failure stands until a sync takes the lines, however many lines are written meanwhile, and
// the operator is told once that lines are lost and once that they reach the disk again.
TEST(LineLogFileSyncTest, ARefusedSyncStandsUntilASyncTakesTheLines)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("anchors.log"));
    std::vector<std::pair<bool, QString>> notes;
    LineLogFile log(QStringLiteral("Anchor log file"),
        [&notes](bool failing, const QString &text) { notes.emplace_back(failing, text); });
    ASSERT_TRUE(log.open(path, false));
    ASSERT_TRUE(log.writeLine("first"));
    ASSERT_TRUE(log.sync());
    {
        Tvl::Testing::RefusedSync refused(path);
        ASSERT_TRUE(refused.isActive());
        ASSERT_TRUE(log.writeLine("second"));
        EXPECT_FALSE(log.sync());
        EXPECT_EQ(refused.refusedSyncs(), 1);
        const QString failure = log.failure();
        EXPECT_TRUE(failure.startsWith(
            QStringLiteral("Anchor log file ") + path + QStringLiteral(" cannot be written: ")))
            << failure.toStdString();
        // Taken by the page cache, not by the disk.
        EXPECT_TRUE(log.writeLine("third"));
        EXPECT_EQ(log.failure().toStdString(), failure.toStdString());
        EXPECT_FALSE(log.sync());
        EXPECT_EQ(log.failure().toStdString(), failure.toStdString());
        ASSERT_EQ(notes.size(), 1u);
        EXPECT_TRUE(notes[0].first);
        EXPECT_EQ(notes[0].second.toStdString(), failure.toStdString());
    }
    EXPECT_TRUE(log.writeLine("fourth"));
    EXPECT_FALSE(log.failure().isEmpty()) << "no sync has taken the lines yet";
    EXPECT_TRUE(log.sync());
    EXPECT_TRUE(log.failure().isEmpty());
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_FALSE(notes[1].first);
    EXPECT_TRUE(notes[1].second.startsWith(
        QStringLiteral("Anchor log file ") + path + QStringLiteral(" is written again")))
        << notes[1].second.toStdString();
    log.close();
}
