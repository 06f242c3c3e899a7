// A project in a folder that two ordinary accounts of one group share, each running the program
// under its own umask (Debian's default 022, or 002): what one account's re-import leaves when it
// is killed at any step, the other account's open makes whole, or tells which line it could not
// and saves no index over it; and each account imports after the other's kill.
#include "project/AddFilesSetup.h"
#include "project/ProjectManagement.h"

#include "WriterFixtures.h"

#include "testing/LocalAccounts.h"
#include "testing/PreloadedChild.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>

#include <cstdlib>
#include <iostream>
#include <map>
#include <optional>

namespace {

constexpr const char *actionVariable = "TVL_SHARED_PROJECT_ACTION";
constexpr const char *shareVariable = "TVL_SHARED_PROJECT_SHARE";
constexpr const char *reportVariable = "TVL_SHARED_PROJECT_REPORT";

// The line's source of 4 pings (the project's first import) or of 6 (the re-import).
QString sourceOf(const QString &share, int pings)
{
    return share + QStringLiteral("/src%1/b1.tvlres").arg(pings);
}

QString quayIndexIn(const QString &share)
{
    return share + QStringLiteral("/Quay/Quay.index");
}

AddFilesSetup quaySetup(const QString &share, int pings, bool newProject)
{
    AddFilesSetup s;
    s.newProject = newProject;
    s.reimportExisting = !newProject;
    s.parentFolder = share;
    s.projectName = QStringLiteral("Quay");
    s.gridCellSize = 0.5;
    s.files = QStringList { sourceOf(share, pings) };
    s.lastFolder = QFileInfo(sourceOf(share, pings)).absolutePath();
    return s;
}

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

using Report = QMap<QString, QString>;

QString oneLine(QString text)
{
    return text.replace(QLatin1Char('\n'), QLatin1Char(' '));
}

void writeReport(const QStringList &report)
{
    QFile file(qEnvironmentVariable(reportVariable));
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(report.join(QLatin1Char('\n')).toUtf8() + '\n');
}

constexpr int inUse = ProjectManagement::OpenInOtherInstance | ProjectManagement::OpenInUseByOther;

} // namespace

// Run as one of the accounts in a process of its own; writes what it saw as "key=value" lines.
TEST(SharedProjectChild, DISABLED_Acts)
{
    const QString action = qEnvironmentVariable(actionVariable);
    const QString share = qEnvironmentVariable(shareVariable);
    ASSERT_FALSE(share.isEmpty());
    QStringList report;
    {
        ProjectManagement project;
        if (action == QLatin1String("create")) {
            AddFilesSetup s = quaySetup(share, 4, true);
            const AddFilesResult result = project.addFiles(s, nullptr);
            report << QStringLiteral("status=%1").arg(result.status);
            // The folders the project keeps beside its lines.
            project.getExportFolder();
            project.getLogFolder();
            project.getEditStatesFolder();
            report << QStringLiteral("closed=%1").arg(project.closeProject());
        } else if (action == QLatin1String("reimport") || action == QLatin1String("open")) {
            // As Sweldra's Open: the user keeps the project, which is then registered as theirs.
            const int flags = project.openProject(quayIndexIn(share), nullptr);
            report << QStringLiteral("flags=%1").arg(flags);
            report << QStringLiteral("notices=") + oneLine(project.takeNotices().join(QLatin1Char('|')));
            report << QStringLiteral("registered=%1").arg(project.registerCurrentUser());
            if (action == QLatin1String("reimport")) {
                AddFilesSetup s = quaySetup(share, 6, false);
                const AddFilesResult result = project.addFiles(s, nullptr);
                report << QStringLiteral("status=%1").arg(result.status);
                report << QStringLiteral("message=")
                        + oneLine(result.message + QLatin1Char(' ') + result.unwrittenFiles.join(QLatin1Char(' ')));
                const auto entry = project.getIndex().findFileByName(QStringLiteral("b1.tvlres"));
                report << QStringLiteral("points=%1")
                              .arg(entry != project.getIndex().end() ? qint64(entry->second.pointCount) : -1);
                // Ends at once after the import, as a kill after it would, with nothing closed.
                writeReport(report);
                std::_Exit(0);
            }
            const auto entry = project.getIndex().findFileByName(QStringLiteral("b1.tvlres"));
            report << QStringLiteral("points=%1")
                          .arg(entry != project.getIndex().end() ? qint64(entry->second.pointCount) : -1);
            report << QStringLiteral("shown=%1").arg(
                entry != project.getIndex().end() && project.getIndex().isFileEnabled(entry->first));
            const quint64 mark = project.pointFileMark();
            project.rebuildGrid(nullptr, 0);
            report << QStringLiteral("unread=") + project.unreadPointFiles(mark).join(QLatin1Char(' '));
            report << QStringLiteral("closed=%1").arg(project.closeProject());
        } else {
            FAIL() << "no action " << action.toStdString();
        }
    }
    writeReport(report);
}

// The umask of both accounts is the test's parameter.
class SharedProjectAccountsTest : public ::testing::TestWithParam<mode_t>
{
protected:
    void SetUp() override
    {
        if (!accounts.missing().isEmpty())
            GTEST_SKIP() << accounts.skipNote().toStdString();
        ASSERT_TRUE(dir.isValid());
        program = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
        if (!accounts.mayRun(0, program) || !accounts.mayRun(1, program))
            GTEST_SKIP() << "the accounts made for the test cannot reach the test program "
                         << program.toStdString();
        ASSERT_TRUE(QFile::setPermissions(dir.path(),
            QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther));
        share = dir.filePath(QStringLiteral("share"));
        ASSERT_TRUE(accounts.makeGroupFolder(share));
        temporary = Tvl::Testing::LocalAccounts::makeTemporaryFolderIn(dir.path());
        ASSERT_FALSE(temporary.isEmpty());
        for (int i = 0; i < 2; ++i) {
            homes << dir.filePath(QStringLiteral("home%1").arg(i));
            ASSERT_TRUE(accounts.makeOwnFolder(i, homes.last()));
        }
        for (const int count : { 4, 6 }) {
            ASSERT_TRUE(QDir().mkpath(QFileInfo(sourceOf(share, count)).absolutePath()));
            std::vector<Tvl::Data::PingResult> pings;
            for (int p = 0; p < count; ++p)
                pings.push_back(WriterFixtures::makePing(1.7e9 + p, p + 0.25, 1.0,
                    { { { p + 0.25, 0.25 }, -4.0 }, { { p + 0.25, 0.75 }, -5.0 } }));
            ASSERT_TRUE(WriterFixtures::writeResultFile(sourceOf(share, count), pings));
            // The raw file beside it, which the import copies into the project.
            QFile raw(QFileInfo(sourceOf(share, count)).absolutePath() + QStringLiteral("/b1.tvlraw"));
            ASSERT_TRUE(raw.open(QIODevice::WriteOnly) && raw.write("raw bytes") == 9);
        }
    }

    QString quay() const { return share + QStringLiteral("/Quay"); }
    void killedAtEveryCallIn(const QString &folder, const QString &prefix);

    // The first account's re-import, killed at the first step that leaves a file of the line
    // set aside in the import's folder.
    void killWhereALineFileIsSetAside()
    {
        const QString before = dir.filePath(QStringLiteral("before"));
        ASSERT_TRUE(copyTree(quay(), before));
        int step = 1;
        for (; step < 40; ++step) {
            ASSERT_TRUE(copyTree(before, quay()));
            ASSERT_FALSE(runAs(0, QStringLiteral("reimport"), quay(), QStringLiteral("b1"), step));
            if (!QDir(runFolder()).entryList({ QStringLiteral("*.old") }, QDir::Files).isEmpty())
                break;
        }
        ASSERT_LT(step, 40);
    }
    QString staging() const { return quay() + QStringLiteral("/.tvl-import"); }
    // The folder of the one import run in the import's folder.
    QString runFolder() const
    {
        const QStringList runs = QDir(staging()).entryList(
            { QStringLiteral("run-*") }, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
        return runs.size() == 1 ? staging() + QLatin1Char('/') + runs.first() : QString();
    }
    // The import's folder and its run's as the version before made them under umask 022: the
    // first account's alone.
    void makeTheImportsFolderTheFirstAccountsAlone()
    {
        const QString run = runFolder();
        ASSERT_FALSE(run.isEmpty());
        for (const QString &folder : { staging(), run })
            ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 02755), 0);
        for (const QString &name : QDir(run).entryList(QDir::Files | QDir::Hidden))
            ASSERT_EQ(::chmod(QFile::encodeName(run + QLatin1Char('/') + name).constData(), 0644), 0);
    }

    // Runs the action as account i under the test's umask, killed before the step-th
    // file-changing call in the folder of a file whose name begins with name (never at step
    // 0); the report, or nothing when it was killed.
    std::optional<Report> runAs(int i, const QString &action, const QString &folder = QString(),
        const QString &name = QString(), int step = 0,
        const std::map<QString, QString> &more = {}, QProcess *started = nullptr)
    {
        QProcess own;
        QProcess &child = started ? *started : own;
        const QString reportPath = homes.at(i) + QStringLiteral("/report.txt");
        QFile::remove(reportPath);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), homes.at(i));
        environment.insert(QStringLiteral("TVL_TEST_HOME"), homes.at(i));
        environment.insert(QStringLiteral("TMPDIR"), temporary);
        environment.insert(QStringLiteral("USER"), accounts[i].name);
        environment.insert(QStringLiteral("LOGNAME"), accounts[i].name);
        environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        environment.insert(QString::fromLatin1(actionVariable), action);
        environment.insert(QString::fromLatin1(shareVariable), share);
        environment.insert(QString::fromLatin1(reportVariable), reportPath);
        environment.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(TVL_KILL_AT_CALL_PATH));
        environment.insert(QStringLiteral("TVL_KILL_FOLDER"), folder);
        environment.insert(QStringLiteral("TVL_KILL_NAME"), name);
        environment.insert(QStringLiteral("TVL_KILL_AT"), QString::number(step));
        for (const auto &[key, value] : more)
            environment.insert(key, value);
        Tvl::Testing::letPreloadComeFirst(environment);
        child.setProcessEnvironment(environment);
        child.setWorkingDirectory(homes.at(i));
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.setStandardOutputFile(QProcess::nullDevice());
        accounts.startAs(child, i, program,
            { QStringLiteral("--gtest_also_run_disabled_tests"),
                QStringLiteral("--gtest_filter=SharedProjectChild.DISABLED_Acts") },
            GetParam());
        if (started)
            return Report();
        return waitFor(child, reportPath);
    }

    std::optional<Report> waitFor(QProcess &child, const QString &reportPath)
    {
        EXPECT_TRUE(child.waitForFinished(120000));
        if (child.exitStatus() == QProcess::CrashExit)
            return std::nullopt;
        EXPECT_EQ(child.exitCode(), 0);
        Report report;
        for (const QByteArray &line : bytesOf(reportPath).split('\n')) {
            const int at = line.indexOf('=');
            if (at > 0)
                report.insert(QString::fromUtf8(line.left(at)), QString::fromUtf8(line.mid(at + 1)));
        }
        return report;
    }

    // The line's point file, spatial index, outline, track and per-file grid.
    QStringList lineFiles() const
    {
        QStringList files;
        for (const char *kind : { "tvlres", "spatial", "hull", "track", "filegrid" })
            files << QString::fromLatin1(QCryptographicHash::hash(
                bytesOf(quay() + QStringLiteral("/b1.") + QLatin1String(kind)),
                QCryptographicHash::Sha1)
                                             .toHex());
        return files;
    }

    // The project as it is now, its owners and rights kept, copied aside and put back.
    bool copyTree(const QString &from, const QString &to) const
    {
        QDir(to).removeRecursively();
        return QProcess::execute(QStringLiteral("cp"), { QStringLiteral("-a"), from, to }) == 0;
    }

    Tvl::Testing::LocalAccounts accounts;
    QTemporaryDir dir;
    QString program;
    QString share;
    QString temporary;
    QStringList homes;
};

INSTANTIATE_TEST_SUITE_P(Umasks, SharedProjectAccountsTest, ::testing::Values(mode_t(022), mode_t(002)),
    [](const ::testing::TestParamInfo<mode_t> &info) {
        return "umask" + QStringLiteral("%1").arg(uint(info.param), 3, 8, QLatin1Char('0')).toStdString();
    });

// Each folder and file the program makes in the project (the project folder itself, its side
// files and folders, the import's own folder with its record, staged and set-aside files, as a
// re-import killed while it moves a line leaves them) is the group's to change and remove as
// the shared folder is, whatever the umask.
TEST_P(SharedProjectAccountsTest, WhatTheProgramMakesInTheProjectTheGroupMayChange)
{
    ASSERT_EQ(runAs(0, QStringLiteral("create")).value_or(Report()).value(QStringLiteral("status")), QStringLiteral("0"));
    ASSERT_EQ(runAs(0, QStringLiteral("reimport")).value_or(Report()).value(QStringLiteral("status")), QStringLiteral("0"));
    killWhereALineFileIsSetAside();
    QStringList names { QString() };
    QDirIterator it(quay(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
        QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        names << QDir(quay()).relativeFilePath(it.filePath());
    }
    names.sort();
    EXPECT_GT(names.size(), 12);
    EXPECT_TRUE(names.contains(QStringLiteral("b1.tvlraw")));
    for (const QString &name : names) {
        const QString path = name.isEmpty() ? quay() : quay() + QLatin1Char('/') + name;
        struct stat status { };
        ASSERT_EQ(::lstat(QFile::encodeName(path).constData(), &status), 0);
        const bool folder = S_ISDIR(status.st_mode);
        std::cout << QStringLiteral("%1 %2%3").arg(uint(status.st_mode & 07777), 4, 8, QLatin1Char('0'))
                         .arg(name.isEmpty() ? QStringLiteral("Quay") : QStringLiteral("Quay/") + name)
                         .arg(folder ? QStringLiteral("/") : QString())
                         .toStdString()
                  << std::endl;
        EXPECT_EQ(status.st_uid, accounts[0].uid) << name.toStdString();
        EXPECT_EQ(status.st_gid, accounts.group()) << name.toStdString();
        const mode_t group = S_IRGRP | S_IWGRP | (folder ? S_IXGRP : 0);
        EXPECT_EQ(status.st_mode & group, group) << name.toStdString() << " has "
                                                 << QString::number(status.st_mode & 0777, 8).toStdString();
    }
}

// The first account re-imports the line (4 pings to 6) and is killed at each call of the
// put-in-place (the moves of the line's files, the record's lines) and of the index's save; the
// second account opens the project as Sweldra's Open does (the project kept, registered as its
// own) and closes it, and then the first opens it again. Each open finds the line's files and
// entry all the old line's or all the new one's, the import's folder cleared, the project not in
// use, and reads the point file whole.
void SharedProjectAccountsTest::killedAtEveryCallIn(const QString &folder, const QString &prefix)
{
    ASSERT_EQ(runAs(0, QStringLiteral("create")).value_or(Report()).value(QStringLiteral("status")), QStringLiteral("0"));
    const QString before = dir.filePath(QStringLiteral("before"));
    ASSERT_TRUE(copyTree(quay(), before));
    const QStringList old = lineFiles();
    ASSERT_EQ(runAs(0, QStringLiteral("reimport")).value_or(Report()).value(QStringLiteral("status")), QStringLiteral("0"));
    const QStringList line = lineFiles();
    ASSERT_TRUE(line != old);
    int step = 1;
    for (; step < 60; ++step) {
        SCOPED_TRACE(prefix.toStdString() + " step " + std::to_string(step));
        ASSERT_TRUE(copyTree(before, quay()));
        if (runAs(0, QStringLiteral("reimport"), folder, prefix, step))
            break;
        for (const int account : { 1, 0 }) {
            SCOPED_TRACE("the open of account " + std::to_string(account));
            const Report report = runAs(account, QStringLiteral("open")).value_or(Report());
            EXPECT_EQ(report.value(QStringLiteral("flags")).toInt() & inUse, 0);
            EXPECT_EQ(report.value(QStringLiteral("registered")), QStringLiteral("1"));
            const QStringList now = lineFiles();
            if (now == old)
                EXPECT_EQ(report.value(QStringLiteral("points")), QStringLiteral("8"));
            else if (now == line)
                EXPECT_EQ(report.value(QStringLiteral("points")), QStringLiteral("12"));
            else
                ADD_FAILURE() << "a mix of the old and the new line's files";
            EXPECT_EQ(report.value(QStringLiteral("unread")), QString());
            EXPECT_FALSE(QFileInfo::exists(staging()));
        }
    }
    EXPECT_GT(step, 2);
    EXPECT_LT(step, 60);
}

TEST_P(SharedProjectAccountsTest, AnotherAccountsReimportKilledInItsMovesIsWholeAtThisAccountsOpen)
{
    killedAtEveryCallIn(quay(), QStringLiteral("b1"));
}

TEST_P(SharedProjectAccountsTest, AnotherAccountsReimportKilledInItsRecordIsWholeAtThisAccountsOpen)
{
    killedAtEveryCallIn(staging() + QStringLiteral("/*"), QStringLiteral("record"));
}

TEST_P(SharedProjectAccountsTest, AnotherAccountsReimportKilledInItsIndexSaveIsWholeAtThisAccountsOpen)
{
    killedAtEveryCallIn(quay(), QStringLiteral("Quay.index"));
}

// In a shared folder where each account may remove its own files alone (the sticky bit), the
// first account's dead lock stays; the second account's open counts it as no program's and
// puts back the line's point file that the first account's killed re-import had set aside.
TEST_P(SharedProjectAccountsTest, ADeadLockThatStaysKeepsNoLineFromBeingMadeWhole)
{
    ASSERT_EQ(runAs(0, QStringLiteral("create")).value_or(Report()).value(QStringLiteral("status")), QStringLiteral("0"));
    const QStringList old = lineFiles();
    killWhereALineFileIsSetAside();
    ASSERT_FALSE(QFileInfo::exists(quay() + QStringLiteral("/b1.tvlres")));
    ASSERT_TRUE(QFileInfo::exists(quay() + QStringLiteral("/Quay.index.lock")));
    ASSERT_EQ(::chmod(QFile::encodeName(quay()).constData(), 03775), 0);
    const Report report = runAs(1, QStringLiteral("open")).value_or(Report());
    EXPECT_EQ(report.value(QStringLiteral("flags")).toInt() & inUse, 0);
    EXPECT_TRUE(QFileInfo::exists(quay() + QStringLiteral("/Quay.index.lock")));
    EXPECT_TRUE(lineFiles() == old);
    EXPECT_EQ(report.value(QStringLiteral("points")), QStringLiteral("8"));
    EXPECT_EQ(report.value(QStringLiteral("unread")), QString());
}

// The first account's re-import, killed with the line's point file set aside, left the import's
// folder as the version before made it under umask 022 (the first account's alone): the second
// account's open cannot put the line back, says which line and why, and saves no index over it
// (Sweldra's Open registers the user, the close saves); the first account's next open makes the
// line whole with the index.
TEST_P(SharedProjectAccountsTest, ALineThatCannotBeMadeWholeIsToldAndNoIndexIsSavedOverIt)
{
    ASSERT_EQ(runAs(0, QStringLiteral("create")).value_or(Report()).value(QStringLiteral("status")), QStringLiteral("0"));
    const QStringList old = lineFiles();
    killWhereALineFileIsSetAside();
    makeTheImportsFolderTheFirstAccountsAlone();
    const QString record = runFolder() + QStringLiteral("/record");
    const QByteArray index = bytesOf(quay() + QStringLiteral("/Quay.index"));
    const Report report = runAs(1, QStringLiteral("open")).value_or(Report());
    const QString notices = report.value(QStringLiteral("notices"));
    EXPECT_TRUE(notices.contains(QStringLiteral("b1.tvlres")) && notices.contains(QStringLiteral("Permission denied")))
        << notices.toStdString();
    EXPECT_EQ(report.value(QStringLiteral("registered")), QStringLiteral("0"));
    // Its pings are neither shown nor edited: an edit would go into a file the next open
    // replaces with the line's earlier one.
    EXPECT_EQ(report.value(QStringLiteral("shown")), QStringLiteral("0"));
    EXPECT_EQ(bytesOf(quay() + QStringLiteral("/Quay.index")), index);
    EXPECT_TRUE(QFileInfo::exists(record));

    const Report again = runAs(0, QStringLiteral("open")).value_or(Report());
    EXPECT_EQ(again.value(QStringLiteral("flags")).toInt() & inUse, 0);
    EXPECT_EQ(again.value(QStringLiteral("notices")), QString());
    EXPECT_EQ(again.value(QStringLiteral("registered")), QStringLiteral("1"));
    EXPECT_EQ(again.value(QStringLiteral("shown")), QStringLiteral("1"));
    EXPECT_TRUE(lineFiles() == old);
    EXPECT_EQ(again.value(QStringLiteral("points")), QStringLiteral("8"));
    EXPECT_EQ(again.value(QStringLiteral("unread")), QString());
    EXPECT_FALSE(QFileInfo::exists(staging()));
}

// While the first account's re-import runs (each move of the line's files slowed, as on a
// share), the second account's open finds the project in use by the first account; its import
// runs in a folder of its own and ends whole, or, where the import's folder is the first
// account's alone (as the version before left it under umask 022), is told that another import
// is running, not "Permission denied"; the first account's import ends whole.
TEST_P(SharedProjectAccountsTest, AnImportWhileAnotherAccountsRunsRunsBesideItOrIsToldSo)
{
    ASSERT_EQ(runAs(0, QStringLiteral("create")).value_or(Report()).value(QStringLiteral("status")), QStringLiteral("0"));
    for (const bool ownAlone : { false, true }) {
        SCOPED_TRACE(ownAlone ? "the import's folder the first account's alone" : "the import's folder the group's");
        QProcess first;
        runAs(0, QStringLiteral("reimport"), quay(), QStringLiteral("b1"), 0,
            { { QStringLiteral("TVL_SLOW_RENAME_MS"), QStringLiteral("400") } }, &first);
        QElapsedTimer waited;
        waited.start();
        while ((runFolder().isEmpty() || bytesOf(runFolder() + QStringLiteral("/record")).count('\n') < 2)
            && waited.elapsed() < 30000)
            QThread::msleep(5);
        ASSERT_FALSE(runFolder().isEmpty());
        ASSERT_GE(bytesOf(runFolder() + QStringLiteral("/record")).count('\n'), 2);
        if (ownAlone) {
            ASSERT_EQ(::chmod(QFile::encodeName(staging()).constData(), 02755), 0);
        }
        const Report second = runAs(1, QStringLiteral("reimport")).value_or(Report());
        const QString message = second.value(QStringLiteral("message"));
        // The live program's lock counts.
        EXPECT_EQ(second.value(QStringLiteral("flags")).toInt() & inUse, int(ProjectManagement::OpenInUseByOther));
        if (ownAlone) {
            EXPECT_NE(second.value(QStringLiteral("status")), QStringLiteral("0"));
            EXPECT_TRUE(message.contains(QStringLiteral("another import into the project is running")))
                << message.toStdString();
        } else {
            EXPECT_EQ(second.value(QStringLiteral("status")), QStringLiteral("0")) << message.toStdString();
            EXPECT_EQ(second.value(QStringLiteral("points")), QStringLiteral("12"));
        }
        EXPECT_FALSE(message.contains(QStringLiteral("Permission denied"))) << message.toStdString();
        const std::optional<Report> ended = waitFor(first, homes.at(0) + QStringLiteral("/report.txt"));
        ASSERT_TRUE(ended);
        EXPECT_EQ(ended->value(QStringLiteral("status")), QStringLiteral("0"));
        EXPECT_EQ(ended->value(QStringLiteral("points")), QStringLiteral("12"));
        const Report opened = runAs(0, QStringLiteral("open")).value_or(Report());
        EXPECT_EQ(opened.value(QStringLiteral("points")), QStringLiteral("12"));
        EXPECT_EQ(opened.value(QStringLiteral("unread")), QString());
        EXPECT_FALSE(QFileInfo::exists(staging()));
    }
}

// After the first account's re-import was killed with the line's point file set aside, the
// second account's re-import runs and ends whole; where the import's folder is the first
// account's alone (as the version before left it), the second account's import is refused
// saying which line is not whole, not "Permission denied", until the first account's open has
// made the line whole.
TEST_P(SharedProjectAccountsTest, AfterAnotherAccountsKillThisAccountsImportsRun)
{
    ASSERT_EQ(runAs(0, QStringLiteral("create")).value_or(Report()).value(QStringLiteral("status")), QStringLiteral("0"));
    const QString before = dir.filePath(QStringLiteral("created"));
    ASSERT_TRUE(copyTree(quay(), before));
    for (const bool ownAlone : { false, true }) {
        SCOPED_TRACE(ownAlone ? "the import's folder the first account's alone" : "the import's folder the group's");
        ASSERT_TRUE(copyTree(before, quay()));
        killWhereALineFileIsSetAside();
        if (ownAlone) {
            makeTheImportsFolderTheFirstAccountsAlone();
            const Report refused = runAs(1, QStringLiteral("reimport")).value_or(Report());
            const QString message = refused.value(QStringLiteral("message"));
            EXPECT_NE(refused.value(QStringLiteral("status")), QStringLiteral("0"));
            EXPECT_TRUE(message.contains(QStringLiteral("b1.tvlres")) && message.contains(QStringLiteral("not whole")))
                << message.toStdString();
            EXPECT_FALSE(message.startsWith(QStringLiteral("Permission denied"))) << message.toStdString();
            const Report opened = runAs(0, QStringLiteral("open")).value_or(Report());
            EXPECT_EQ(opened.value(QStringLiteral("points")), QStringLiteral("8"));
            EXPECT_FALSE(QFileInfo::exists(staging()));
        }
        const Report imported = runAs(1, QStringLiteral("reimport")).value_or(Report());
        EXPECT_EQ(imported.value(QStringLiteral("status")), QStringLiteral("0"))
            << imported.value(QStringLiteral("message")).toStdString();
        EXPECT_EQ(imported.value(QStringLiteral("points")), QStringLiteral("12"));
        const Report reopened = runAs(0, QStringLiteral("open")).value_or(Report());
        EXPECT_EQ(reopened.value(QStringLiteral("points")), QStringLiteral("12"));
        EXPECT_EQ(reopened.value(QStringLiteral("unread")), QString());
        EXPECT_FALSE(QFileInfo::exists(staging()));
    }
}
