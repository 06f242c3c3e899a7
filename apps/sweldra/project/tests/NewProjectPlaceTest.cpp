#include "project/ProjectNames.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

void touch(const QString &path)
{
    QFile(path).open(QIODevice::WriteOnly);
}

// A folder of others' files, then the new project's: the time the project's removal takes.
double removalSeconds(const QString &folder, int others)
{
    QDir().mkpath(folder);
    for (int i = 0; i < others; ++i)
        touch(folder + QStringLiteral("/survey%1.txt").arg(i));
    const ProjectNames::NewProjectPlace place(QFileInfo(folder).path(), QFileInfo(folder).fileName());
    for (const char *made : { "Quay.index", "Quay.lock", "Quay.history.txt", "Quay.grid" })
        touch(folder + QLatin1Char('/') + QLatin1String(made));
    QElapsedTimer timer;
    timer.start();
    place.removeWhatWasMade(
        [](const QFileInfo &entry) { return entry.fileName().startsWith(QStringLiteral("Quay.")); });
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), others);
    return seconds;
}

} // namespace

// The removal of a new project that took nothing goes through the folder once: three times the
// entries take about three times as long (nine where each entry is looked for among the others).
TEST(NewProjectPlaceTest, TheRemovalTakesTimeLinearInTheFolder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const double few = removalSeconds(dir.filePath(QStringLiteral("a/Quay")), 10000);
    const double many = removalSeconds(dir.filePath(QStringLiteral("b/Quay")), 30000);
    std::fprintf(stderr, "10000 entries %.1f ms, 30000 entries %.1f ms\n", few * 1e3, many * 1e3);
    EXPECT_LT(many, 5.0 * std::max(few, 1e-3));
}
