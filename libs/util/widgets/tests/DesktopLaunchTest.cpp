#include "util/widgets/DesktopLaunch.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace AppUtil = Tvl::AppUtil;

namespace {

// A stand-in program that writes each of its arguments on a line of its own.
QString writeRecorder(const QString &path, const QString &output)
{
    QFile script(path);
    EXPECT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \""
        + QFile::encodeName(output) + ".part\"\nmv \"" + QFile::encodeName(output) + ".part\" \""
        + QFile::encodeName(output) + "\"\n");
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

QStringList waitForArguments(const QString &output)
{
    QDeadlineTimer deadline(20000);
    while (!QFile::exists(output) && !deadline.hasExpired())
        QThread::msleep(5);
    QFile file(output);
    if (!file.open(QIODevice::ReadOnly))
        return { "<none>" };
    QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
    lines.removeLast();
    return lines;
}

class DesktopLaunchTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        oldVisual = qgetenv("VISUAL");
        oldPath = qgetenv("PATH");
    }
    void TearDown() override
    {
        qputenv("VISUAL", oldVisual);
        qputenv("PATH", oldPath);
    }
    QTemporaryDir folder;
    QByteArray oldVisual;
    QByteArray oldPath;
};

} // namespace

// Blanks, quotes and shell characters in a path stay one argument.
TEST_F(DesktopLaunchTest, EditorGetsThePathAsOneArgument)
{
    const QString output = folder.filePath("editor.out");
    qputenv("VISUAL", QFile::encodeName(writeRecorder(folder.filePath("editor"), output)));
    const QString path = folder.filePath("my \"survey\" notes; $(true) 'a'.txt");
    QFile(path).open(QIODevice::WriteOnly);
    ASSERT_TRUE(AppUtil::openInNotepad(path));
    EXPECT_EQ(waitForArguments(output), QStringList { path });
}

TEST_F(DesktopLaunchTest, FileManagerOpensTheFolderOfAFile)
{
    const QString output = folder.filePath("manager.out");
    ASSERT_TRUE(QDir(folder.path()).mkpath("bin"));
    writeRecorder(folder.filePath("bin/xdg-open"), output);
    qputenv("PATH", QFile::encodeName(folder.filePath("bin")) + ":" + oldPath);

    ASSERT_TRUE(QDir(folder.path()).mkpath("Line 1 \"north\""));
    const QString sub = folder.filePath("Line 1 \"north\"");
    const QString file = sub + "/run 1.tvlraw";
    QFile(file).open(QIODevice::WriteOnly);
    ASSERT_TRUE(AppUtil::showInFileManager(file));
    EXPECT_EQ(waitForArguments(output), QStringList { sub });

    QFile::remove(output);
    ASSERT_TRUE(AppUtil::showInFileManager(sub));
    EXPECT_EQ(waitForArguments(output), QStringList { sub });
}
