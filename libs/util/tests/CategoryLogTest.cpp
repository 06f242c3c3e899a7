#include "util/log/CategoryLog.h"
#include "util/log/LogFileSink.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using Tvl::Util::CategoryLog;
using Tvl::Util::LogFileSink;

TEST(CategoryLogTest, OneCategoryPerNameAndItsLinesReachTheProcessLog)
{
    CategoryLog &first = CategoryLog::named(QStringLiteral("TESTDRIVER"));
    EXPECT_EQ(&first, &CategoryLog::named(QStringLiteral("TESTDRIVER")));
    EXPECT_NE(&first, &CategoryLog::named(QStringLiteral("OTHERDRIVER")));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("session.log"));
    {
        LogFileSink sink(path);
        ASSERT_TRUE(sink.isOpen());
        first.warning(QStringLiteral("Stop Scanning Failed"));
        first.error(QStringLiteral("Calling GetApiVersion failed"));
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("TESTDRIVER: Stop Scanning Failed")));
    EXPECT_TRUE(text.contains(QStringLiteral("TESTDRIVER: Calling GetApiVersion failed")));
}
