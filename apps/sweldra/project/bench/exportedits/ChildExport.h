#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>

// Export Edits of one source file run as the program runs it, in a process of its own, so
// that it can be killed at a chosen moment and its own peak memory read.
namespace ChildExport {

// What the parent hands the child on its command line.
struct Job
{
    QString indexPath; // the project's index
    qint32 fileId = 0;
    QString sourcePath;
    // False runs the export without keeping the records it changes for the put-back.
    bool keepsRecordsBefore = true;
};

// The first argument that makes this program the child.
extern const char *const childFlag;

// The child's side: opens the project, runs the export, reports on standard output. The exit
// code is 0 when the export reported no problem.
int runInChild(const QStringList &arguments);

struct Run
{
    bool started = false;
    bool exportFinished = false; // the child reported the export's end
    bool ok = false; // the export reported no problem
    bool killed = false;
    int exitCode = -1; // or the signal that ended it, below
    int signal = 0;
    double wallSeconds = 0.0;
    double exportSeconds = 0.0; // the export alone, as the child timed it
    qint64 exportPeakKb = -1; // the child's peak resident memory during the export
    qint64 maxRssKb = 0; // the child's peak over its whole life
    double cpuSeconds = 0.0; // the child's user and system time over its whole life
    // The most of the system's page cache waiting to be written back while the child ran
    // (Dirty and Writeback of /proc/meminfo, read every quarter second); -1 where unknown.
    qint64 peakDirtyKb = -1;
    // The most the export kept on disk to put the file back, seen at its progress reports.
    qint64 keptBytes = 0;
    int lastProgress = -1;
    double firstProgressAt = -1.0; // seconds after the start
    double lastProgressAt = -1.0; // when 100 % was reported
    QStringList messages;
    QString killedAt; // what the child had reported when it was killed

    QString outcome() const;
};

// Called with the seconds since the start and the last progress reported (-1 before any):
// true kills the child there.
using KillWhen = std::function<bool(double seconds, int progress)>;

Run run(const Job &job, const KillWhen &killWhen = {});

} // namespace ChildExport
