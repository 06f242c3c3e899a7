// Two computers import different lines into one project on a share at once: every line either
// tells it came in and holds its own soundings, or is refused and told.
#include "project/AddFilesSetup.h"
#include "project/ProjectManagement.h"

#include "WriterFixtures.h"

#include "testing/SshfsShare.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// The parent hands these to the child processes through the environment, since a child is this
// same test program and is started with test options only.
constexpr char childIndex[] = "TVL_TWO_COMPUTERS_INDEX";
constexpr char childSources[] = "TVL_TWO_COMPUTERS_SOURCES";
constexpr char childOut[] = "TVL_TWO_COMPUTERS_OUT";

constexpr int linesEach = 16;
constexpr int pingsEach = 60;

// Computer c's line i: its pings along y = 100 c + i, a northing no other line has.
double northingOf(int computer, int line)
{
    // Lines stay below 100, so the ranges cannot meet: computer 1 ends at 115 and computer 2
    // begins at 200. Whole numbers are exact in a double, which lets the test compare northings
    // with !=.
    return 100.0 * computer + line;
}

QString lineName(int computer, int line)
{
    return QStringLiteral("c%1-line%2.tvlres").arg(computer).arg(line, 2, 10, QLatin1Char('0'));
}

// A file that cannot be opened reads as empty, so a check on how it starts simply fails.
QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeLines(const QString &folder, int computer)
{
    QDir().mkpath(folder);
    for (int line = 0; line < linesEach; ++line) {
        const double y = northingOf(computer, line);
        std::vector<Tvl::Data::PingResult> pings;
        for (int p = 0; p < pingsEach; ++p)
            pings.push_back(WriterFixtures::makePing(1.7e9 + p, p + 0.25, y,
                { { { p + 0.25, y + 0.25 }, -4.0 }, { { p + 0.25, y + 0.75 }, -5.0 } }));
        if (!WriterFixtures::writeResultFile(folder + QLatin1Char('/') + lineName(computer, line), pings))
            return false;
    }
    return true;
}

} // namespace

// One computer: opens the project through its client of the share, imports its lines and writes
// the status and the names of the lines told imported.
TEST(ImportFromTwoComputersChild, DISABLED_Imports)
{
    // The DISABLED_ prefix keeps this out of ordinary runs; the parent test below starts it by
    // name, with disabled tests allowed.
    ProjectManagement project;
    const int flags = project.openProject(qEnvironmentVariable(childIndex), nullptr);
    ASSERT_EQ(flags & ProjectManagement::OpenIndexFailed, 0) << project.lastError().toStdString();
    AddFilesSetup setup;
    setup.projectName = QStringLiteral("Quay");
    const QDir sources(qEnvironmentVariable(childSources));
    for (const QString &name : sources.entryList({ QStringLiteral("*.tvlres") }, QDir::Files))
        setup.files << sources.filePath(name);
    // A status other than 0 does not fail the child, because a refused save is a permitted outcome
    // here. It goes into the report and the parent judges it.
    const AddFilesResult result = project.addFiles(setup, nullptr);
    if (result.status != 0)
        std::fprintf(stderr, "status %d: %s\n", result.status, qPrintable(project.lastError()));
    QStringList refused = result.unwrittenFiles + result.unreadFiles + result.refusedFiles + result.skippedFiles;
    QByteArray out = "status " + QByteArray::number(result.status) + '\n';
    for (const QString &file : setup.files) {
        const QString shown = QDir::toNativeSeparators(file);
        bool told = false;
        // An entry is either the bare path or the path, a colon and more text. Asking for the
        // colon keeps one path from matching another that merely begins with it.
        for (const QString &line : refused)
            told = told || line.startsWith(shown + QLatin1Char(':')) || line == shown;
        // A line counts as told imported when none of the four lists names it.
        out += (told ? "refused " : "imported ") + QFileInfo(file).fileName().toUtf8() + '\n';
    }
    QFile file(qEnvironmentVariable(childOut));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(out);
    file.close();
    project.closeProject(ProjectManagement::Closing::WriteNothing);
}

// Two processes, each with a host name of its own and its own sshfs client of one folder, import
// 16 lines of 60 pings each into one project at once, again and again: a line told imported
// holds its own pings, never the other computer's, and a line not imported is told.
TEST(ImportFromTwoComputersTest, EachLineToldImportedHoldsItsOwnPings)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Declared after dir and so destroyed before it: the folder still exists while the share is
    // taken down.
    const auto share = std::make_unique<Tvl::Testing::SshfsShare>(dir.path());
    // Tools this machine lacks skip the test, while a share that should work but did not mount
    // fails it further down.
    if (!share->missing().isEmpty())
        GTEST_SKIP() << "no sshfs share can be made here: " << share->missing().toStdString();
    if (QStandardPaths::findExecutable(QStringLiteral("unshare")).isEmpty())
        GTEST_SKIP() << "no unshare here to give the second computer its name";
    ASSERT_TRUE(share->mounted()) << share->serverLog().toStdString();
    for (int computer = 1; computer <= 2; ++computer)
        ASSERT_TRUE(writeLines(dir.filePath(QStringLiteral("src%1").arg(computer)), computer));
    // The folder behind both mounts. The parent makes the project and reads the results here
    // directly, so neither client's view of the share stands between the check and the files.
    const QString server = dir.filePath(QStringLiteral("export"));
    const QString mounts[] = { share->first(), share->second() };
    int imported = 0;
    for (int run = 0; run < 8; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        // Without this, lines that came in during an earlier run could pass for this one's.
        QDir(server + QStringLiteral("/Quay")).removeRecursively();
        {
            // The block ends the parent's hold on the project before a child opens it.
            AddFilesSetup setup;
            setup.parentFolder = server;
            setup.projectName = QStringLiteral("Quay");
            setup.gridCellSize = 0.5;
            ProjectManagement project;
            ASSERT_TRUE(project.createProject(setup));
            ASSERT_TRUE(project.closeProject());
        }
        // Both children are started before either is waited for, otherwise their imports would not
        // overlap.
        QProcess children[2];
        for (int computer = 1; computer <= 2; ++computer) {
            QProcess &child = children[computer - 1];
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QString::fromLatin1(childIndex),
                mounts[computer - 1] + QStringLiteral("/Quay/Quay.index"));
            environment.insert(QString::fromLatin1(childSources), dir.filePath(QStringLiteral("src%1").arg(computer)));
            environment.insert(QString::fromLatin1(childOut), dir.filePath(QStringLiteral("told%1").arg(computer)));
            child.setProcessEnvironment(environment);
            // Errors of the child show up in the parent's output, its test log is dropped, and its
            // result travels in the told file.
            child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            child.setStandardOutputFile(QProcess::nullDevice());
            // A child that ends before writing must not be judged by the report of the run before.
            QFile::remove(dir.filePath(QStringLiteral("told%1").arg(computer)));
            // With --uts the new host name holds for this child alone. The second sh becomes $0 of
            // the script, and "$@" is the test program with its options. The program's path is
            // resolved here because inside the shell /proc/self/exe would be the shell itself. A
            // failed hostname ends the script with an error, and exec makes the exit code the test
            // program's own.
            child.start(QStringLiteral("unshare"),
                { QStringLiteral("--uts"), QStringLiteral("sh"), QStringLiteral("-c"),
                    QStringLiteral("hostname survey-pc-%1 && exec \"$@\"").arg(computer),
                    QStringLiteral("sh"), QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath(),
                    QStringLiteral("--gtest_also_run_disabled_tests"),
                    QStringLiteral("--gtest_filter=ImportFromTwoComputersChild.DISABLED_Imports") });
        }
        for (QProcess &child : children) {
            // Also false where the process could not be started at all. Each child gets up to two
            // minutes.
            ASSERT_TRUE(child.waitForFinished(120000));
            ASSERT_EQ(child.exitStatus(), QProcess::NormalExit);
            ASSERT_EQ(child.exitCode(), 0);
        }
        for (int computer = 1; computer <= 2; ++computer) {
            QFile told(dir.filePath(QStringLiteral("told%1").arg(computer)));
            ASSERT_TRUE(told.open(QIODevice::ReadOnly));
            const QList<QByteArray> lines = told.readAll().split('\n');
            SCOPED_TRACE(lines.value(0).toStdString());
            int said = 0;
            for (int line = 0; line < linesEach; ++line) {
                const QString name = lineName(computer, line);
                // Each line must appear in the report one way or the other; a line missing from it
                // altogether fails as well.
                if (!lines.contains("imported " + name.toUtf8())) {
                    EXPECT_TRUE(lines.contains("refused " + name.toUtf8())) << name.toStdString();
                    continue;
                }
                ++said;
                // The count catches a file cut short or joined from two, the northing one that
                // holds another line's pings.
                const auto pings = WriterFixtures::readResultFile(server + QStringLiteral("/Quay/") + name);
                EXPECT_EQ(pings.size(), size_t(pingsEach)) << name.toStdString();
                for (const auto &ping : pings) {
                    // The first wrong ping is enough, so a mixed-up file gives one failure and not
                    // up to 60.
                    if (ping.tdNorthing != northingOf(computer, line)) {
                        ADD_FAILURE() << name.toStdString() << " holds a ping from y " << ping.tdNorthing;
                        break;
                    }
                }
            }
            imported += said;
        }
        // A computer whose save took its lines settled its runs; one whose save two
        // computers' saves refused leaves them for the next open.
        const QString staging = server + QStringLiteral("/Quay/.tvl-import");
        // The folder has to be gone only when both saves went through, so a run with any other
        // status skips this check.
        if (bytesOf(dir.filePath(QStringLiteral("told1"))).startsWith("status 0\n")
            && bytesOf(dir.filePath(QStringLiteral("told2"))).startsWith("status 0\n")) {
            EXPECT_FALSE(QFileInfo::exists(staging))
                << QDir(staging).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).join(' ').toStdString();
        }
    }
    // How many lines come in depends on how the two imports meet, so the number out of 256 is
    // printed and not tested.
    std::fprintf(stderr, "%d of %d lines told imported\n", imported, 8 * 2 * linesEach);
}
