// The real Orvix started twice by one account on a computer another account shares, where no
// folder for its single-instance lock can be had.

#include "testing/LocalAccounts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using Tvl::Testing::LocalAccounts;

// Whether the process holds a listening socket of the kernel's abstract name space (a name
// with no file), as /proc tells its descriptors' sockets.
bool holdsAbstractSocket(qint64 pid)
{
    QFile table(QStringLiteral("/proc/net/unix"));
    if (!table.open(QIODevice::ReadOnly))
        return false;
    QSet<QByteArray> abstract;
    // "Num RefCount Protocol Flags Type St Inode Path": flag 00010000 is listening.
    for (const QByteArray &line : table.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() >= 8 && fields[7].startsWith('@') && fields[3] == "00010000")
            abstract.insert(fields[6]);
    }
    const QDir descriptors(QStringLiteral("/proc/%1/fd").arg(pid));
    for (const QString &name : descriptors.entryList(QDir::System | QDir::NoDotAndDotDot)) {
        char buffer[64] = {};
        const ssize_t size = ::readlink(QFile::encodeName(descriptors.filePath(name)).constData(), buffer, sizeof(buffer) - 1);
        const QByteArray text(buffer, size > 0 ? int(size) : 0);
        if (text.startsWith("socket:[") && abstract.contains(text.mid(8, text.size() - 9)))
            return true;
    }
    return false;
}

} // namespace

// Both folder names of the account's own in the temporary folder were taken by another account,
// and the home's cache folder is root's (left by a run under sudo): the first Orvix starts, the
// second of the account is refused with its box and ends with -1 while the first runs on.
TEST(SecondStartAccountsTest, ASecondOrvixOfTheAccountIsRefusedWhereNoFolderForItsLockCanBeHad)
{
    const LocalAccounts accounts;
    if (!accounts.missing().isEmpty())
        GTEST_SKIP() << accounts.skipNote().toStdString();
    const QString program = QStringLiteral(TVL_ORVIX_PATH);
    if (!accounts.mayRun(0, program))
        GTEST_SKIP() << "the account cannot reach the program (" << program.toStdString() << ")";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString temp = LocalAccounts::makeTemporaryFolderIn(dir.path());
    ASSERT_FALSE(temp.isEmpty());
    for (const QString &name :
        { "runtime-" + accounts[0].name, "tarvelin-runtime-" + QString::number(accounts[0].uid) }) {
        const QByteArray path = QFile::encodeName(temp + "/" + name);
        ASSERT_EQ(::mkdir(path.constData(), 0755), 0);
        ASSERT_EQ(::chown(path.constData(), accounts[1].uid, accounts.group()), 0);
    }
    const QString home = dir.filePath("home-a");
    ASSERT_TRUE(accounts.makeOwnFolder(0, home));
    ASSERT_EQ(::mkdir(QFile::encodeName(home + "/.cache").constData(), 0755), 0);

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", home);
    environment.insert("TMPDIR", temp);
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    for (const char *name : { "XDG_RUNTIME_DIR", "XDG_CACHE_HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME" })
        environment.remove(name);
    // Qt 5.15's offscreen platform plug-in never frees its screen: no finding of the program's.
    const QString suppressions = dir.filePath("leaks.supp");
    {
        QFile file(suppressions);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("leak:libqoffscreen.so\nleak:QScreen::QScreen\nleak:QPlatformScreen::QPlatformScreen\n"
                   "leak:QWindowSystemInterface::handleScreenAdded\n");
    }
    environment.insert("LSAN_OPTIONS", "suppressions=" + suppressions + ":print_suppressions=0");
    QProcess first;
    QProcess second;
    for (QProcess *process : { &first, &second }) {
        process->setProcessEnvironment(environment);
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process->setStandardOutputFile(QProcess::nullDevice());
    }
    accounts.startAs(first, 0, program, {});
    ASSERT_TRUE(first.waitForStarted(10000));
    // The first holds its mark before the second starts.
    bool held = false;
    for (int i = 0; i < 200 && !held && first.state() == QProcess::Running; ++i) {
        held = holdsAbstractSocket(first.processId());
        if (!held)
            QThread::msleep(100);
    }
    EXPECT_TRUE(held) << "the first Orvix holds no mark of its instance";
    accounts.startAs(second, 0, program, {});
    ASSERT_TRUE(second.waitForStarted(10000));
    // Its box closes itself after 5 s.
    const bool ended = second.waitForFinished(25000);
    EXPECT_TRUE(ended) << "both running after 25 s";
    if (ended) {
        EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(second.exitCode(), 255);
    }
    EXPECT_EQ(first.state(), QProcess::Running);
    for (QProcess *process : { &first, &second }) {
        process->kill();
        process->waitForFinished(10000);
    }
}
