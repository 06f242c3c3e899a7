// The editor's start-up file of two ordinary accounts sharing the temporary folder.

#include "testing/LocalAccounts.h"
#include "traject/EditorStartup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

using Tvl::Testing::ActingAs;
using Tvl::Testing::LocalAccounts;
using Tvl::Traject::EditorStartup;

namespace {

// A link is removed, never followed into what it names.
void removeEntry(const QString &path)
{
    if (QFileInfo(path).isSymLink() || !QFileInfo(path).isDir())
        QFile::remove(path);
    else
        QDir(path).removeRecursively();
}

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The file as the account writes it.
bool writeAs(const LocalAccounts &accounts, int i, const QString &path, const QByteArray &bytes)
{
    const ActingAs as(accounts[i].uid, accounts.group());
    QFile file(path);
    return as.acting() && file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The temporary folder is folder until what this gives goes.
auto temporaryFolderAt(const QString &folder)
{
    const QByteArray earlier = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(folder));
    return qScopeGuard([earlier] {
        if (earlier.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", earlier);
    });
}

} // namespace

// What the other account made in the temporary folder first (a link named as the start-up file
// to a file in this account's home, a link named as this account's folder to its home, a
// start-up file of its own) is neither written through nor in the way: the start-up file is
// written and read back, the home's file stays as it was, with links followed or not.
TEST(EditorStartupAccountsTest, WhatAnotherAccountMadeInTheTemporaryFolderIsNeverWrittenThrough)
{
    const LocalAccounts accounts;
    if (!accounts.missing().isEmpty())
        GTEST_SKIP() << accounts.skipNote().toStdString();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString temp = LocalAccounts::makeTemporaryFolderIn(dir.path());
    ASSERT_FALSE(temp.isEmpty());
    const QString home = dir.filePath("home-a");
    ASSERT_TRUE(accounts.makeOwnFolder(0, home));
    const QString notes = home + "/notes.txt";
    const QByteArray kept = "the survey's notes\n";
    if (!Tvl::Testing::ProtectedSymlinks(0).set())
        GTEST_SKIP() << "fs.protected_symlinks cannot be set here";
    const QByteArray oldTmp = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(temp));
    const QString own = temp + "/VelmoraStartup-" + QString::number(accounts[0].uid);
    const QString shared = temp + "/VelmoraStartup.ini";

    for (const int protect : { 0, 1 }) {
        const Tvl::Testing::ProtectedSymlinks links(protect);
        ASSERT_TRUE(links.set());
        for (const int planted : { 0, 1, 2 }) {
            SCOPED_TRACE(testing::Message() << "protected_symlinks " << protect << ", planted " << planted);
            removeEntry(own);
            QFile::remove(shared);
            ASSERT_TRUE(writeAs(accounts, 0, notes, kept));
            {
                const ActingAs as(accounts[1].uid, accounts.group());
                ASSERT_TRUE(as.acting());
                if (planted == 0) {
                    ASSERT_TRUE(QFile::link(notes, shared));
                } else if (planted == 1) {
                    ASSERT_TRUE(QFile::link(home, own));
                    ASSERT_TRUE(QFile::link(notes, shared));
                } else {
                    QFile file(shared);
                    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                    file.write("SurveyConfig=/theirs.xml\n");
                }
            }
            const ActingAs as(accounts[0].uid, accounts.group());
            ASSERT_TRUE(as.acting());
            EditorStartup startup;
            startup.surveyConfig = "/data/survey.xml";
            startup.rawFiles = QStringList { "/data/a.tvlraw" };
            const QString path = EditorStartup::defaultPath();
            QString error;
            EXPECT_TRUE(startup.writeTo(path, &error)) << error.toStdString();
            EXPECT_EQ(bytesOf(notes), kept);
            EXPECT_TRUE(QFileInfo(notes).isFile());
            EXPECT_FALSE(QFileInfo(path).isSymLink());
            EXPECT_FALSE(QFileInfo(QFileInfo(path).absolutePath()).isSymLink());
            struct stat folder { };
            ASSERT_EQ(::lstat(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), &folder), 0);
            EXPECT_EQ(folder.st_uid, accounts[0].uid);
            EXPECT_EQ(folder.st_mode & 077, 0u);
            EditorStartup back;
            ASSERT_TRUE(back.readFrom(path));
            EXPECT_EQ(back.surveyConfig, "/data/survey.xml");
            EXPECT_EQ(back.rawFiles, startup.rawFiles);
        }
    }
    removeEntry(own);
    if (oldTmp.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", oldTmp);
}

// A temporary folder with no entry left (its disk's inodes used up) before this account made its
// folder there, where the other account planted a link of the start-up file's name: no folder
// of this account's own can be made, and the start-up file is not written through that link.
TEST(EditorStartupAccountsTest, WithoutRoomForItsFolderTheStartupFileIsNotWrittenThroughALink)
{
    const LocalAccounts accounts;
    if (!accounts.missing().isEmpty())
        GTEST_SKIP() << accounts.skipNote().toStdString();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    const QString temp = dir.filePath("tmp");
    ASSERT_TRUE(QDir().mkpath(temp));
    if (::mount("tmpfs", QFile::encodeName(temp).constData(), "tmpfs", 0, "size=1m,nr_inodes=16,mode=1777") != 0)
        GTEST_SKIP() << "no tmpfs can be mounted here";
    const auto unmount = qScopeGuard([&] { ::umount2(QFile::encodeName(temp).constData(), MNT_DETACH); });
    const QString home = dir.filePath("home-a");
    ASSERT_TRUE(accounts.makeOwnFolder(0, home));
    const QString notes = home + "/notes.txt";
    const QByteArray kept = "the survey's notes\n";
    ASSERT_TRUE(writeAs(accounts, 0, notes, kept));
    {
        const ActingAs as(accounts[1].uid, accounts.group());
        ASSERT_TRUE(as.acting());
        ASSERT_TRUE(QFile::link(notes, temp + "/VelmoraStartup.ini"));
    }
    // Every inode left taken.
    for (int i = 0; i < 64; ++i)
        if (::mkdir(QFile::encodeName(temp + "/full" + QString::number(i)).constData(), 0700) != 0)
            break;
    const auto restore = temporaryFolderAt(temp);
    const ActingAs as(accounts[0].uid, accounts.group());
    ASSERT_TRUE(as.acting());
    EditorStartup startup;
    startup.surveyConfig = "/data/survey.xml";
    const QString path = EditorStartup::defaultPath();
    if (!path.isEmpty())
        startup.writeTo(path);
    EXPECT_EQ(bytesOf(notes), kept) << path.toStdString();
    EXPECT_NE(path, temp + "/VelmoraStartup.ini");
}

// Where the other account took this account's folder name in the temporary folder, each Start
// Editor asks for the start-up file's path anew: every ask finds the one folder of a unique name
// made at the first, so twenty presses leave one folder, not twenty.
TEST(EditorStartupAccountsTest, RepeatedStartsWhereTheNameIsTakenReuseOneFolder)
{
    const LocalAccounts accounts;
    if (!accounts.missing().isEmpty())
        GTEST_SKIP() << accounts.skipNote().toStdString();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString temp = LocalAccounts::makeTemporaryFolderIn(dir.path());
    ASSERT_FALSE(temp.isEmpty());
    const QString stable = "VelmoraStartup-" + QString::number(accounts[0].uid);
    {
        const ActingAs as(accounts[1].uid, accounts.group());
        ASSERT_TRUE(as.acting());
        ASSERT_TRUE(QDir().mkdir(temp + "/" + stable));
    }
    const auto restore = temporaryFolderAt(temp);
    const ActingAs as(accounts[0].uid, accounts.group());
    ASSERT_TRUE(as.acting());
    QStringList paths;
    for (int press = 1; press <= 20; ++press) {
        EditorStartup startup;
        startup.surveyConfig = QString("/data/survey%1.xml").arg(press);
        const QString path = EditorStartup::defaultPath();
        QString error;
        ASSERT_TRUE(startup.writeTo(path, &error)) << error.toStdString();
        paths << path;
    }
    paths.removeDuplicates();
    EXPECT_EQ(paths.size(), 1) << paths.join(", ").toStdString();
    const QStringList made = QDir(temp).entryList({ stable + "-*" }, QDir::Dirs | QDir::Hidden);
    EXPECT_EQ(made.size(), 1) << made.join(", ").toStdString();
    EditorStartup back;
    ASSERT_TRUE(back.readFrom(paths.value(0)));
    EXPECT_EQ(back.surveyConfig, "/data/survey20.xml");
}
