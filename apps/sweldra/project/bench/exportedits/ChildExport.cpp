/*
 * Runs an export in a second process of the same executable and measures it from both sides. The
 * parent's run forks and executes the program with childFlag as first argument; runInChild then
 * does the export there and reports through standard output, which is a pipe to the parent. Lines
 * starting with "progress ", "exported " or "message " are the whole protocol, so a change to
 * their words or fields has to be made on both sides. The parent reads until the pipe closes,
 * applying the kill condition meanwhile, and then fills the rest of Run from the exit status and
 * resource usage.
 */
#include "ChildExport.h"

#include "PeakMemory.h"

#include "project/PointEditsExport.h"
#include "project/ProjectManagement.h"

#include "decode/files/FileTypes.h"
#include "decode/sp/WrittenHeights.h"
#include "util/IProgress.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <set>
#include <vector>

#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace ChildExport {

const char *const childFlag = "--export-child";

namespace {

const char *const noKeepFlag = "--no-keep";

} // namespace

namespace {

// Each new percentage as a line of its own, flushed at once: the parent kills by them. At
// each, the size of what the export keeps to put the file back, on disk.
class LineProgress : public Tvl::Util::IProgress
{
public:
    explicit LineProgress(const QString &kept)
        : m_kept(kept)
    { }
    bool setProgress(int percent) override
    {
        // Starting from -1 lets a first report of 0 through; repeats of the same percentage print
        // nothing.
        if (percent != m_last) {
            m_last = percent;
            // A new QFileInfo each time, since one object may cache the size. A file that does not
            // exist counts as 0, and the largest size seen stays even if the file is removed
            // later.
            m_keptBytes = std::max(m_keptBytes, QFileInfo(m_kept).size());
            std::printf("progress %d\n", percent);
            std::fflush(stdout);
        }
        return false;
    }
    bool isCancelled() override { return false; }
    qint64 keptBytes() const { return m_keptBytes; }

private:
    const QString m_kept;
    int m_last = -1;
    qint64 m_keptBytes = 0;
};

// Dirty and Writeback of /proc/meminfo, in kB; -1 where they cannot be read.
qint64 waitingWriteBackKb()
{
    QFile info(QStringLiteral("/proc/meminfo"));
    if (!info.open(QIODevice::ReadOnly))
        return -1;
    qint64 kb = 0;
    int found = 0;
    for (const QByteArray &line : info.readAll().split('\n')) {
        // The colon is part of the match, so that WritebackTmp is not added in.
        if (line.startsWith("Dirty:") || line.startsWith("Writeback:")) {
            // "Dirty:   123 kB" becomes "123 kB" after the colon and the trim, and its first field
            // gives 123.
            kb += line.mid(line.indexOf(':') + 1).trimmed().split(' ').value(0).toLongLong();
            ++found;
        }
    }
    return found == 2 ? kb : -1;
}

void say(const QString &line)
{
    std::printf("%s\n", line.toLocal8Bit().constData());
    std::fflush(stdout);
}

} // namespace

int runInChild(const QStringList &arguments)
{
    // childFlag, index, file id, source, and noKeepFlag where the export keeps nothing.
    const bool keeps = arguments.size() != 5 || arguments.at(4) != QLatin1String(noKeepFlag);
    // Five arguments with anything but noKeepFlag at the end leave keeps true, so the count
    // expected is 4 and the call is refused.
    if (arguments.size() != (keeps ? 4 : 5)) {
        say(QStringLiteral("message the child takes an index, a file id and a source path"));
        return 3;
    }
    ProjectManagement project;
    const int opened = project.openProject(arguments.at(1), nullptr);
    // Only this bit stops the child; other bits in the result let the export go on.
    if (opened & ProjectManagement::OpenIndexFailed) {
        say(QStringLiteral("message the project ") + arguments.at(1)
            + QStringLiteral(" does not open"));
        return 2;
    }
    // Every system of the project, as the dialog offers them checked.
    std::set<int32_t> systems;
    const Tvl::Data::ESSystemInfoContainer info = project.getIndex().getSystemInfo();
    for (const auto &entry : info.systems())
        systems.insert(entry.first);
    PointEditsExport job(
        { { arguments.at(2).toInt(), Tvl::Decode::FileType::Gsf, arguments.at(3) } }, systems,
        false);
    job.setKeepsRecordsBefore(keeps);
    const Tvl::Sp::Index &index = project.getIndex();
    const auto entry = index.find(arguments.at(2).toInt());
    LineProgress progress(entry == index.end()
            ? QString()
            : Tvl::Sp::WrittenHeights::pathFor(index.getFilePath(entry))
                + QStringLiteral(".before"));
    // Reset after the project is open, so the peak reported is that of the export and not of the
    // opening.
    const bool peakKnown = PeakMemory::reset();
    QElapsedTimer timer;
    timer.start();
    const bool ok = job.run(project, &progress);
    const double seconds = double(timer.nsecsElapsed()) * 1e-9;
    // Sent even when the export failed: the exit code carries success. The fields are seconds,
    // peak kB (-1 if unknown) and kept bytes, as in "exported 12.345 204800 0".
    say(QStringLiteral("exported %1 %2 %3")
            .arg(seconds, 0, 'f', 3)
            .arg(peakKnown ? PeakMemory::peakKb() : -1)
            .arg(progress.keptBytes()));
    for (const QString &message : job.messages())
        say(QStringLiteral("message ") + message);
    project.closeProject();
    return ok ? 0 : 1;
}

QString Run::outcome() const
{
    // The order matters: a child ended by a signal has no exit code, so the signal is named before
    // the failure text is built from messages or exit code.
    if (!started)
        return QStringLiteral("could not start");
    if (signal != 0)
        return QStringLiteral("ended by signal %1").arg(signal);
    if (ok)
        return QStringLiteral("ok");
    return QStringLiteral("failed: ")
        + (messages.isEmpty() ? QStringLiteral("exit code %1").arg(exitCode) : messages.front());
}

Run run(const Job &job, const KillWhen &killWhen)
{
    Run result;
    const QByteArray program = QCoreApplication::applicationFilePath().toLocal8Bit();
    std::vector<QByteArray> texts { program, QByteArray(childFlag), job.indexPath.toLocal8Bit(),
        QByteArray::number(job.fileId), job.sourcePath.toLocal8Bit() };
    if (!job.keepsRecordsBefore)
        texts.emplace_back(noKeepFlag);
    // The pointers lead into texts, so texts has to be complete here and stay alive until execv.
    std::vector<char *> argv;
    for (const QByteArray &text : texts)
        argv.push_back(const_cast<char *>(text.constData()));
    argv.push_back(nullptr);

    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return result;
    QElapsedTimer timer;
    timer.start();
    const pid_t pid = fork();
    if (pid < 0) {
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        return result;
    }
    if (pid == 0) {
        // Only what is safe between fork and exec.
        dup2(pipeEnds[1], STDOUT_FILENO);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        execv(argv[0], argv.data());
        // Reached only when execv fails. _exit skips the parent's exit handlers and buffered
        // output, which the fork duplicated; the parent sees exit code 127.
        _exit(127);
    }
    // While the parent held its own write end open, read would never report end of file and the
    // loop below would not finish.
    close(pipeEnds[1]);
    result.started = true;

    QByteArray pending;
    const auto seconds = [&timer] { return double(timer.nsecsElapsed()) * 1e-9; };
    const auto takeLine = [&](const QByteArray &line) {
        if (line.startsWith("progress ")) {
            result.lastProgress = line.mid(9).toInt();
            if (result.firstProgressAt < 0.0)
                result.firstProgressAt = seconds();
            if (result.lastProgress >= 100 && result.lastProgressAt < 0.0)
                result.lastProgressAt = seconds();
        } else if (line.startsWith("exported ")) {
            const QList<QByteArray> fields = line.split(' ');
            result.exportFinished = true;
            result.exportSeconds = fields.value(1).toDouble();
            result.exportPeakKb = fields.value(2).toLongLong();
            result.keptBytes = fields.value(3).toLongLong();
        } else if (line.startsWith("message ")) {
            result.messages << QString::fromLocal8Bit(line.mid(8));
        }
    };
    // One second before the start, so the first turn of the loop takes a reading at once.
    double dirtyReadAt = -1.0;
    for (;;) {
        if (seconds() - dirtyReadAt >= 0.25) {
            dirtyReadAt = seconds();
            result.peakDirtyKb = std::max(result.peakDirtyKb, waitingWriteBackKb());
        }
        // Asked on each turn, also when no output came, so a condition on time alone works. The
        // child is not yet reaped, so its pid cannot belong to another process.
        if (!result.killed && killWhen && killWhen(seconds(), result.lastProgress)) {
            kill(pid, SIGKILL);
            result.killed = true;
            // Fixed at the moment of the kill: lines already in the pipe are still read afterwards
            // and can raise lastProgress beyond it.
            result.killedAt = result.lastProgress < 0
                ? QStringLiteral("before any progress, after %1 s").arg(seconds(), 0, 'f', 2)
                : QStringLiteral("at %1 %, after %2 s")
                      .arg(result.lastProgress)
                      .arg(seconds(), 0, 'f', 2);
        }
        pollfd wait { pipeEnds[0], POLLIN, 0 };
        // Waits at most 2 ms, which bounds how late a kill condition is noticed.
        const int ready = poll(&wait, 1, 2);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            continue;
        char chunk[4096];
        const ssize_t got = read(pipeEnds[0], chunk, sizeof chunk);
        if (got < 0 && errno == EINTR)
            continue;
        // Zero is end of file: every write end is closed, normally because the child has ended.
        if (got <= 0)
            break;
        pending.append(chunk, int(got));
        // A read can end inside a line. With "progress 4" and then "2\nexp", the first read yields
        // no line, the second yields "progress 42" and leaves "exp" pending.
        for (int end = pending.indexOf('\n'); end >= 0; end = pending.indexOf('\n')) {
            takeLine(pending.left(end));
            pending.remove(0, end + 1);
        }
    }
    close(pipeEnds[0]);
    int status = 0;
    rusage usage {};
    // wait4 gives the usage of this child alone, where RUSAGE_CHILDREN would mix in earlier runs.
    while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) { }
    result.wallSeconds = seconds();
    result.maxRssKb = usage.ru_maxrss;
    // User 2.7 s and system 1.5 s give 3 whole seconds plus 1200000 microseconds, 4.2 in all.
    result.cpuSeconds = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
        + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
    if (WIFSIGNALED(status))
        result.signal = WTERMSIG(status);
    else if (WIFEXITED(status))
        result.exitCode = WEXITSTATUS(status);
    // Exit code 0 is not enough: the "exported" line must have arrived too.
    result.ok = result.signal == 0 && result.exitCode == 0 && result.exportFinished;
    return result;
}

} // namespace ChildExport
