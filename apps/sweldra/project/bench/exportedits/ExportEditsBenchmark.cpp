// Export Edits of a GSF survey at the size a large survey reaches: a file of pings of 256
// beams laid out by hand, imported into a new project as the program does, then edited and
// exported in place, each export in a process of its own as the program runs it.
//
//   sweldra_exportedits_bench [--pings N] [--exports E] [--dir FOLDER] [--keep]
//       a ping-level shift, rejects on 1 % of the soundings, then ten changing per-beam edits
//       of every sounding, each export timed beside a cp and sync of the same file, with its
//       peak memory and the size and load time of the record of written heights; after the
//       last, the depths read back by a plain parse of the file's bytes, and the most the
//       export kept on disk to put the file back after a failure (kept MB, and as a share of
//       the file; the last two batches, at most 16 MB, stay in memory). With --exports only
//       the first E of those twelve are made.
//   sweldra_exportedits_bench --compare R [--pings N] [--dir FOLDER] [--keep]
//       what keeping the records for the put-back costs: a ping-level shift, then a per-beam
//       edit of every sounding, each exported R times with the keep and R times without it
//       from the same state (restored and synced before each), in turns, beside a cp and sync
//       of the file; the medians, and the keep's cost in seconds and as a share of the export
//       without it.
//   sweldra_exportedits_bench --kill [--pings N] [--dir FOLDER] [--keep]
//       the export of a changed per-beam edit killed (SIGKILL) at several moments and run
//       again: the file must end byte for byte as one uninterrupted export leaves it.
//
// N defaults to 100000 (about 246 MB; 1000000 gives about 2.46 GB). The files go to a new
// folder in FOLDER (default $TVL_BENCH_DIR, else the system's temporary folder), removed at
// the end unless --keep is given.

#include "ChildExport.h"
#include "PeakMemory.h"
#include "SurveyGsf.h"

#include "project/AddFilesSetup.h"
#include "project/ProjectManagement.h"
#include "project/ProjectPingQuery.h"

#include "data/results/PingResult.h"
#include "decode/sp/PingEditList.h"
#include "decode/sp/PingResultIterator.h"
#include "decode/sp/WrittenHeights.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <set>
#include <vector>

#include <sys/resource.h>

namespace {

using SurveyGsf::beamsPerPing;
using Tvl::Data::PingResult;

constexpr int shiftCm = 10;
constexpr int perBeamExports = 10;
constexpr size_t pingsPerStore = 2000;

void print(const QString &text)
{
    std::printf("%s\n", text.toLocal8Bit().constData());
    std::fflush(stdout);
}

double secondsOf(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) * 1e-9;
}

QString megabytes(qint64 bytes)
{
    return QString::number(double(bytes) / 1e6, 'f', 1);
}

QString megabytesOfKb(qint64 kb)
{
    return kb < 0 ? QStringLiteral("?") : QString::number(double(kb) / 1024.0, 'f', 0);
}

// Whether the sounding is one of the 1 % rejected.
bool rejectedSounding(qint64 ping, int beam)
{
    return (ping * beamsPerPing + beam) % 100 == 0;
}

// The k-th per-beam edit of a sounding, in centimetres up: 1 to 11, another for each of the
// ten exports.
int perBeamCm(int k, qint64 ping, int beam)
{
    return 1 + int((ping + 3 * qint64(beam) + qint64(k)) % 11);
}

struct Survey
{
    QString folder;
    QString sourcePath;
    QString indexPath;
    QString recordPath;
    qint32 fileId = -1;
    qint64 pings = 0;
};

// A cp of the file and a sync of the copy: what writing its bytes costs on this disk.
double copyAndSync(const QString &path)
{
    const QString copy = path + QStringLiteral(".cp");
    QElapsedTimer timer;
    timer.start();
    const bool done = QProcess::execute(QStringLiteral("cp"), { path, copy }) == 0
        && QProcess::execute(QStringLiteral("sync"), { copy }) == 0;
    const double seconds = secondsOf(timer);
    QFile::remove(copy);
    return done ? seconds : -1.0;
}

// The files of the record of written heights: its own and any kept beside it under its name.
qint64 recordBytes(const QString &recordPath)
{
    const QFileInfo record(recordPath);
    qint64 bytes = 0;
    QDirIterator files(record.path(), { record.fileName() + QLatin1Char('*') }, QDir::Files);
    while (files.hasNext()) {
        files.next();
        bytes += files.fileInfo().size();
    }
    return bytes;
}

struct RecordLoad
{
    bool ok = false;
    double seconds = 0.0;
    qint64 peakKb = -1;
};

RecordLoad loadRecord(const QString &recordPath)
{
    RecordLoad load;
    const bool peakKnown = PeakMemory::reset();
    QElapsedTimer timer;
    timer.start();
    {
        Tvl::Sp::WrittenHeights written;
        load.ok = written.load(recordPath);
        load.seconds = secondsOf(timer);
    }
    load.peakKb = peakKnown ? PeakMemory::peakKb() : -1;
    return load;
}

// Lays the file out, checks it by the plain parse and makes a new project of it.
bool setUp(const QString &folder, qint64 pings, Survey &survey)
{
    survey.folder = folder;
    survey.pings = pings;
    const QString sources = folder + QStringLiteral("/src");
    QDir().mkpath(sources);
    survey.sourcePath = sources + QStringLiteral("/survey.gsf");
    QElapsedTimer timer;
    timer.start();
    QString error;
    if (!SurveyGsf::layOut(survey.sourcePath, pings, &error)) {
        print(QStringLiteral("laying out ") + survey.sourcePath + QStringLiteral(" failed: ")
            + error);
        return false;
    }
    print(QStringLiteral("GSF of %1 pings x %2 beams: %3 MB, laid out in %4 s")
              .arg(pings)
              .arg(beamsPerPing)
              .arg(megabytes(QFileInfo(survey.sourcePath).size()))
              .arg(secondsOf(timer), 0, 'f', 1));
    const SurveyGsf::Reading source = SurveyGsf::compare(
        survey.sourcePath, { SurveyGsf::sourceDepthCm, [](qint64, int) { return false; } });
    if (!source.readable || source.pings != pings || source.depthsDiffering != 0
        || source.flagsDiffering != 0) {
        print(QStringLiteral("the plain parse does not read the file as laid out: ")
            + source.firstDifference);
        return false;
    }

    AddFilesSetup setup;
    setup.parentFolder = folder;
    setup.projectName = QStringLiteral("Bench");
    setup.gridCellSize = 5.0;
    setup.files = QStringList { survey.sourcePath };
    setup.newProject = true;
    setup.lastFolder = sources;
    setup.crs = Tvl::Math::CRSDef(32631);
    ProjectManagement project;
    timer.restart();
    const AddFilesResult added = project.addFiles(setup, nullptr);
    if (added.status != 0 || project.getIndex().entries().size() != 1) {
        print(QStringLiteral("import failed (status %1): ").arg(added.status) + added.message);
        return false;
    }
    const Tvl::Sp::Index &index = project.getIndex();
    survey.fileId = index.entries().begin()->first;
    survey.indexPath = project.getIndexFilePath();
    const QString pointFile = index.getFilePath(index.find(survey.fileId));
    survey.recordPath = Tvl::Sp::WrittenHeights::pathFor(pointFile);
    print(QStringLiteral("import: %1 points in %2 s, point file %3 MB")
              .arg(added.pointCount)
              .arg(secondsOf(timer), 0, 'f', 1)
              .arg(megabytes(QFileInfo(pointFile).size())));
    if (added.pointCount != quint64(pings) * beamsPerPing) {
        print(QStringLiteral("the import did not take every sounding"));
        return false;
    }
    return project.closeProject();
}

// Gives every ping of the file the edit, in the file's order, and stores the edits as an
// edit in the program does; a bounded number of pings at a time.
bool editAll(
    const Survey &survey, const std::function<void(qint64, PingResult &)> &edit, double *seconds)
{
    QElapsedTimer timer;
    timer.start();
    ProjectManagement project;
    if (project.openProject(survey.indexPath, nullptr) & ProjectManagement::OpenIndexFailed)
        return false;
    Tvl::Sp::FileQueryResults found;
    if (!project.getIndex().readPingsOfFile(found, survey.fileId) || found.size() != 1)
        return false;
    const Tvl::Sp::FileQueryResult &all = found.front();
    qint64 p = 0;
    for (size_t at = 0; at < all.values.size(); at += pingsPerStore) {
        Tvl::Sp::FileQueryResults part(1);
        part.front().filePath = all.filePath;
        part.front().fileId = all.fileId;
        part.front().fileType = all.fileType;
        const size_t end = std::min(all.values.size(), at + pingsPerStore);
        part.front().values.assign(
            all.values.begin() + qint64(at), all.values.begin() + qint64(end));
        const Tvl::Sp::PingQuery query = toPingQuery(part);
        std::vector<PingResult> pings;
        {
            Tvl::Sp::PingResultIterator it(query, project.fileCache());
            while (it.next())
                pings.push_back(it.ping());
        }
        for (PingResult &ping : pings)
            edit(p++, ping);
        Tvl::Sp::PingEditList edits;
        edits.addPings(pings);
        if (!project.fileCache().applyEdits(edits, nullptr, nullptr))
            return false;
    }
    const bool closed = project.closeProject();
    *seconds = secondsOf(timer);
    return closed && p == survey.pings;
}

void shiftPing(qint64, PingResult &ping)
{
    ping.verticalCorrection = float(shiftCm) / 100.0f;
    ping.flags |= PingResult::FlagApplyCorrections;
    ping.correctionEdited = true;
}

void rejectSome(qint64 p, PingResult &ping)
{
    for (Tvl::Data::PingBeam &beam : ping.beams) {
        if (rejectedSounding(p, beam.beamNumber - 1))
            beam.flags |= PingResult::BeamFlagRejected | Tvl::Sp::PingEditList::EditedFlag;
    }
}

std::function<void(qint64, PingResult &)> perBeam(int k)
{
    return [k](qint64 p, PingResult &ping) {
        for (Tvl::Data::PingBeam &beam : ping.beams) {
            beam.verticalCorrection = float(perBeamCm(k, p, beam.beamNumber - 1)) / 100.0f;
            beam.flags |= PingResult::BeamFlagApplyCorrection | Tvl::Sp::PingEditList::EditedFlag;
        }
    };
}

// What the file should hold after the shift, the rejects (unless left out) and the k-th
// per-beam edit.
SurveyGsf::Expected afterPerBeam(int k, bool rejects = true)
{
    return { [k](qint64 p, int b) {
                return SurveyGsf::sourceDepthCm(p, b) - shiftCm - (k > 0 ? perBeamCm(k, p, b) : 0);
            },
        [rejects](qint64 p, int b) { return rejects && rejectedSounding(p, b); } };
}

bool sayReading(const QString &what, const SurveyGsf::Reading &reading, qint64 pings)
{
    const bool pass = reading.readable && reading.pings == pings && reading.depthsDiffering == 0
        && reading.flagsDiffering == 0;
    print(what
        + QStringLiteral(": %1 pings, %2 soundings read by a plain parse; %3 depths and %4 "
                         "rejected flags differ from the source plus the last edit: %5")
              .arg(reading.pings)
              .arg(reading.soundings)
              .arg(reading.depthsDiffering)
              .arg(reading.flagsDiffering)
              .arg(pass ? QStringLiteral("PASS") : QStringLiteral("FAIL")));
    if (!reading.firstDifference.isEmpty())
        print(QStringLiteral("  first difference: ") + reading.firstDifference);
    return pass;
}

ChildExport::Job jobOf(const Survey &survey)
{
    return { survey.indexPath, survey.fileId, survey.sourcePath };
}

int timings(const QString &folder, qint64 pings, int exports)
{
    Survey survey;
    if (!setUp(folder, pings, survey))
        return 1;
    struct Step
    {
        QString name;
        std::function<void(qint64, PingResult &)> edit;
    };
    std::vector<Step> steps { { QStringLiteral("ping-level shift"), shiftPing },
        { QStringLiteral("rejects on 1 % of the soundings"), rejectSome } };
    for (int k = 1; k <= perBeamExports; ++k)
        steps.push_back(
            { QStringLiteral("per-beam edit %1 of every sounding").arg(k), perBeam(k) });
    steps.resize(std::min(steps.size(), size_t(exports)));
    const int perBeamDone = std::max(0, int(steps.size()) - 2);

    print(QStringLiteral("\n%1 %2 %3 %4 %5 %6 %7 %8 %9 %10 %11")
              .arg(QStringLiteral("export"), -36)
              .arg(QStringLiteral("edit s"), 7)
              .arg(QStringLiteral("export s"), 9)
              .arg(QStringLiteral("cp+sync s"), 10)
              .arg(QStringLiteral("ratio"), 6)
              .arg(QStringLiteral("peak MB"), 8)
              .arg(QStringLiteral("record MB"), 10)
              .arg(QStringLiteral("load s"), 7)
              .arg(QStringLiteral("load MB"), 8)
              .arg(QStringLiteral("kept MB"), 8)
              .arg(QStringLiteral("kept %"), 7));
    bool allOk = true;
    for (const Step &step : steps) {
        double editSeconds = 0.0;
        if (!editAll(survey, step.edit, &editSeconds)) {
            print(step.name + QStringLiteral(": storing the edit in the project failed"));
            return 1;
        }
        const ChildExport::Run run = ChildExport::run(jobOf(survey));
        // A child that did not live to the export's end: its whole life.
        const double exportSeconds = run.exportFinished ? run.exportSeconds : run.wallSeconds;
        const qint64 peakKb = run.exportPeakKb >= 0 ? run.exportPeakKb : run.maxRssKb;
        const double copySeconds = copyAndSync(survey.sourcePath);
        const qint64 recordSize = recordBytes(survey.recordPath);
        const RecordLoad load = loadRecord(survey.recordPath);
        const qint64 fileBytes = QFileInfo(survey.sourcePath).size();
        print(QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9 %10 %11")
                  .arg(step.name, -36)
                  .arg(editSeconds, 7, 'f', 2)
                  .arg(exportSeconds, 9, 'f', 2)
                  .arg(copySeconds, 10, 'f', 2)
                  .arg(copySeconds > 0.0 ? exportSeconds / copySeconds : 0.0, 6, 'f', 1)
                  .arg(megabytesOfKb(peakKb), 8)
                  .arg(megabytes(recordSize), 10)
                  .arg(load.seconds, 7, 'f', 2)
                  .arg(megabytesOfKb(load.peakKb), 8)
                  .arg(megabytes(run.keptBytes), 8)
                  .arg(fileBytes > 0 ? 100.0 * double(run.keptBytes) / double(fileBytes) : 0.0, 7,
                      'f', 2));
        if (!run.ok) {
            allOk = false;
            print(QStringLiteral("  export ") + run.outcome());
            for (const QString &message : run.messages.mid(1, 4))
                print(QStringLiteral("  ") + message);
        }
        if (!load.ok) {
            allOk = false;
            print(QStringLiteral("  the record of written heights does not load"));
        }
    }
    const bool depths = sayReading(QStringLiteral("\nafter the last export"),
        SurveyGsf::compare(survey.sourcePath, afterPerBeam(perBeamDone, steps.size() >= 2)),
        pings);
    print(QStringLiteral("every export succeeded: %1")
              .arg(allOk ? QStringLiteral("PASS") : QStringLiteral("FAIL")));
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    print(
        QStringLiteral("peak memory of this program (lay-out, import, edits, record loads): %1 MB")
            .arg(megabytesOfKb(usage.ru_maxrss)));
    return allOk && depths ? 0 : 1;
}

// Makes `to` a copy of `from` (folders whole).
bool copyTree(const QString &from, const QString &to)
{
    QDir(to).removeRecursively();
    return QProcess::execute(QStringLiteral("cp"), { QStringLiteral("-a"), from, to }) == 0;
}

// The first offset at which the two files differ; -1 when they are equal.
qint64 firstDifference(const QString &a, const QString &b)
{
    QFile one(a);
    QFile two(b);
    if (!one.open(QIODevice::ReadOnly) || !two.open(QIODevice::ReadOnly))
        return 0;
    constexpr qint64 chunk = 4 << 20;
    for (qint64 at = 0;; at += chunk) {
        const QByteArray x = one.read(chunk);
        const QByteArray y = two.read(chunk);
        const int common = std::min(x.size(), y.size());
        for (int i = 0; i < common; ++i) {
            if (x[i] != y[i])
                return at + i;
        }
        if (x.size() != y.size())
            return at + common;
        if (x.isEmpty())
            return -1;
    }
}

int killMode(const QString &folder, qint64 pings)
{
    Survey survey;
    if (!setUp(folder, pings, survey))
        return 1;
    // An earlier export of a shift and a per-beam edit, then a changed per-beam edit: the
    // export of that change is the one killed.
    double seconds = 0.0;
    if (!editAll(
            survey,
            [](qint64 p, PingResult &ping) {
                shiftPing(p, ping);
                perBeam(1)(p, ping);
            },
            &seconds)) {
        print(QStringLiteral("storing the first edit failed"));
        return 1;
    }
    const ChildExport::Run first = ChildExport::run(jobOf(survey));
    if (!first.ok) {
        print(QStringLiteral("the first export ") + first.outcome());
        return 1;
    }
    if (!editAll(survey, perBeam(2), &seconds)) {
        print(QStringLiteral("storing the second edit failed"));
        return 1;
    }
    const QString work = QFileInfo(survey.indexPath).absolutePath();
    const QString sources = QFileInfo(survey.sourcePath).absolutePath();
    const QString keptWork = folder + QStringLiteral("/kept-project");
    const QString keptSources = folder + QStringLiteral("/kept-src");
    if (!copyTree(work, keptWork) || !copyTree(sources, keptSources)) {
        print(QStringLiteral("keeping the state before the export failed"));
        return 1;
    }
    const auto restore = [&] { return copyTree(keptWork, work) && copyTree(keptSources, sources); };
    const SurveyGsf::Expected expected { [](qint64 p, int b) {
                                            return SurveyGsf::sourceDepthCm(p, b) - shiftCm
                                                - perBeamCm(2, p, b);
                                        },
        [](qint64, int) { return false; } };

    // One uninterrupted export.
    const ChildExport::Run whole = ChildExport::run(jobOf(survey));
    print(QStringLiteral("uninterrupted export: %1 in %2 s (first progress at %3 s, 100 % at %4 s)")
              .arg(whole.outcome())
              .arg(whole.wallSeconds, 0, 'f', 2)
              .arg(whole.firstProgressAt, 0, 'f', 2)
              .arg(whole.lastProgressAt, 0, 'f', 2));
    if (!whole.ok
        || !sayReading(QStringLiteral("uninterrupted export"),
            SurveyGsf::compare(survey.sourcePath, expected), pings))
        return 1;
    const QString reference = folder + QStringLiteral("/uninterrupted.gsf");
    if (!QFile::copy(survey.sourcePath, reference))
        return 1;

    struct Moment
    {
        QString name;
        ChildExport::KillWhen when;
    };
    const double start = std::max(0.0, whole.firstProgressAt);
    const double last = std::max(start, whole.lastProgressAt);
    std::vector<Moment> moments {
        { QStringLiteral("halfway to the first ping"),
            [start](double s, int) { return s >= start / 2.0; } },
    };
    for (const int percent : { 1, 25, 50, 75, 100 })
        moments.push_back({ QStringLiteral("at %1 % of the pings").arg(percent),
            [percent](double, int progress) { return progress >= percent; } });
    // After the last ping the file is closed and the record saved: the moments of that tail
    // are taken from this run's own 100 %, as a share of the uninterrupted run's tail.
    const double tail = std::max(0.0, whole.wallSeconds - last);
    for (const int share : { 10, 30, 60 })
        moments.push_back({ QStringLiteral("%1 % into the time after the last ping").arg(share),
            [share, tail, reached = -1.0](double s, int progress) mutable {
                if (progress >= 100 && reached < 0.0)
                    reached = s;
                return reached >= 0.0 && s >= reached + tail * share / 100.0;
            } });

    int passed = 0;
    int notKilled = 0;
    for (const Moment &moment : moments) {
        if (!restore()) {
            print(QStringLiteral("restoring the state before the export failed"));
            return 1;
        }
        const ChildExport::Run killed = ChildExport::run(jobOf(survey), moment.when);
        if (!killed.killed) {
            ++notKilled;
            print(QStringLiteral("kill %1: the export ended first (%2), no kill tried")
                      .arg(moment.name, killed.outcome()));
            continue;
        }
        const ChildExport::Run again = ChildExport::run(jobOf(survey));
        const qint64 differs = firstDifference(survey.sourcePath, reference);
        const bool pass = again.ok && differs < 0;
        passed += pass ? 1 : 0;
        print(QStringLiteral("kill %1 (killed %2); run again: %3; the file %4: %5")
                  .arg(moment.name, killed.killedAt, again.outcome(),
                      differs < 0 ? QStringLiteral("equals the uninterrupted export")
                                  : QStringLiteral("differs from byte %1 on").arg(differs),
                      pass ? QStringLiteral("PASS") : QStringLiteral("FAIL")));
        if (differs >= 0)
            sayReading(QStringLiteral("  its depths"),
                SurveyGsf::compare(survey.sourcePath, expected), pings);
    }
    const int tried = int(moments.size()) - notKilled;
    print(QStringLiteral("%1 of %2 kills pass").arg(passed).arg(tried));
    return passed == tried && notKilled == 0 ? 0 : 1;
}

// Makes the files under `to` those under `from`: a file whose size or time differs is copied
// again, one `from` lacks is removed. What is copied is synced, so that no write-back of it
// runs into the time of the next export.
bool mirror(const QString &from, const QString &to)
{
    const QDir source(from);
    QDir().mkpath(to);
    std::set<QString> present;
    QStringList copied;
    QDirIterator files(from, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        const QString relative = source.relativeFilePath(file);
        present.insert(relative);
        const QFileInfo was(file);
        const QFileInfo now(to + QLatin1Char('/') + relative);
        if (now.exists() && now.size() == was.size() && now.lastModified() == was.lastModified())
            continue;
        QDir().mkpath(now.absolutePath());
        if (QProcess::execute(QStringLiteral("cp"), { QStringLiteral("-a"), file, now.filePath() })
            != 0)
            return false;
        copied << now.filePath();
    }
    const QDir target(to);
    QDirIterator left(to, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (left.hasNext()) {
        const QString file = left.next();
        if (present.count(target.relativeFilePath(file)) == 0 && !QFile::remove(file))
            return false;
    }
    return copied.isEmpty() || QProcess::execute(QStringLiteral("sync"), copied) == 0;
}

double loadNow()
{
    QFile load(QStringLiteral("/proc/loadavg"));
    return load.open(QIODevice::ReadOnly) ? load.readLine().split(' ').value(0).toDouble() : -1.0;
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    const size_t half = values.size() / 2;
    return values.size() % 2 == 1 ? values[half] : (values[half - 1] + values[half]) / 2.0;
}

int compareMode(const QString &folder, qint64 pings, int rounds)
{
    Survey survey;
    if (!setUp(folder, pings, survey))
        return 1;
    const QString work = QFileInfo(survey.indexPath).absolutePath();
    const QString sources = QFileInfo(survey.sourcePath).absolutePath();
    const QString keptWork = folder + QStringLiteral("/kept-project");
    const QString keptSources = folder + QStringLiteral("/kept-src");
    struct Case
    {
        QString name;
        std::function<void(qint64, PingResult &)> edit;
        SurveyGsf::Expected after;
    };
    const std::vector<Case> cases {
        { QStringLiteral("ping-level shift"), shiftPing, afterPerBeam(0, false) },
        { QStringLiteral("per-beam edit"), perBeam(1), afterPerBeam(1, false) },
    };
    struct Summary
    {
        QString name;
        double keep = 0.0;
        double noKeep = 0.0;
        double copy = 0.0;
        double pairedCost = 0.0;
        double cpuKeep = 0.0;
        double cpuNoKeep = 0.0;
        qint64 keptBytes = 0;
        double loadLow = 1e9;
        double loadHigh = 0.0;
    };
    std::vector<Summary> summaries;
    bool allOk = true;
    for (const Case &c : cases) {
        double editSeconds = 0.0;
        if (!editAll(survey, c.edit, &editSeconds)) {
            print(c.name + QStringLiteral(": storing the edit in the project failed"));
            return 1;
        }
        if (!mirror(work, keptWork) || !mirror(sources, keptSources)) {
            print(QStringLiteral("keeping the state before the export failed"));
            return 1;
        }
        print(QStringLiteral("\n%1 (edit stored in %2 s)\n%3 %4 %5 %6 %7 %8 %9")
                  .arg(c.name)
                  .arg(editSeconds, 0, 'f', 1)
                  .arg(QStringLiteral("round"), 6)
                  .arg(QStringLiteral("run"), -9)
                  .arg(QStringLiteral("s"), 8)
                  .arg(QStringLiteral("cpu s"), 8)
                  .arg(QStringLiteral("dirty MB"), 9)
                  .arg(QStringLiteral("kept MB"), 8)
                  .arg(QStringLiteral("load"), 6));
        Summary summary;
        summary.name = c.name;
        std::vector<double> keep;
        std::vector<double> noKeep;
        std::vector<double> copy;
        std::vector<double> paired;
        std::vector<double> cpu[2];
        const auto say = [&](int round, const QString &run, double seconds,
                             const ChildExport::Run *export_, double load) {
            summary.loadLow = std::min(summary.loadLow, load);
            summary.loadHigh = std::max(summary.loadHigh, load);
            const bool keeps = export_ != nullptr && export_->keptBytes > 0;
            print(QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                      .arg(round, 6)
                      .arg(run, -9)
                      .arg(seconds, 8, 'f', 2)
                      .arg(export_ ? QString::number(export_->cpuSeconds, 'f', 2) : QString(), 8)
                      .arg(export_ ? megabytesOfKb(export_->peakDirtyKb) : QString(), 9)
                      .arg(keeps ? megabytes(export_->keptBytes) : QString(), 8)
                      .arg(load, 6, 'f', 1));
        };
        for (int round = 1; round <= rounds; ++round) {
            double seconds[2] = { 0.0, 0.0 };
            // Each round in the other order, so that a drift of the machine weighs on both.
            for (int k = 0; k < 2; ++k) {
                const bool keeps = (k == 0) == (round % 2 == 1);
                if (!mirror(keptWork, work) || !mirror(keptSources, sources)) {
                    print(QStringLiteral("restoring the state before the export failed"));
                    return 1;
                }
                ChildExport::Job job = jobOf(survey);
                job.keepsRecordsBefore = keeps;
                const double load = loadNow();
                const ChildExport::Run run = ChildExport::run(job);
                if (!run.ok) {
                    allOk = false;
                    print(QStringLiteral("  export ") + run.outcome());
                }
                seconds[keeps ? 0 : 1] = run.exportSeconds;
                (keeps ? keep : noKeep).push_back(run.exportSeconds);
                cpu[keeps ? 0 : 1].push_back(run.cpuSeconds);
                if (keeps)
                    summary.keptBytes = std::max(summary.keptBytes, run.keptBytes);
                say(round, keeps ? QStringLiteral("keep") : QStringLiteral("no keep"),
                    run.exportSeconds, &run, load);
            }
            paired.push_back(seconds[0] - seconds[1]);
            const double load = loadNow();
            copy.push_back(copyAndSync(survey.sourcePath));
            say(round, QStringLiteral("cp+sync"), copy.back(), nullptr, load);
        }
        allOk = sayReading(QStringLiteral("after the last export"),
                    SurveyGsf::compare(survey.sourcePath, c.after), pings)
            && allOk;
        summary.keep = median(keep);
        summary.noKeep = median(noKeep);
        summary.copy = median(copy);
        summary.pairedCost = median(paired);
        summary.cpuKeep = median(cpu[0]);
        summary.cpuNoKeep = median(cpu[1]);
        summaries.push_back(summary);
    }
    print(QStringLiteral("\nmedians of %1 rounds, %2 pings").arg(rounds).arg(pings));
    print(QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9 %10 %11")
              .arg(QStringLiteral("export"), -17)
              .arg(QStringLiteral("keep s"), 7)
              .arg(QStringLiteral("no keep s"), 10)
              .arg(QStringLiteral("cp+sync s"), 10)
              .arg(QStringLiteral("ratio"), 6)
              .arg(QStringLiteral("kept MB"), 8)
              .arg(QStringLiteral("cost s"), 7)
              .arg(QStringLiteral("cost %"), 7)
              .arg(QStringLiteral("paired s"), 9)
              .arg(QStringLiteral("cpu s"), 12)
              .arg(QStringLiteral("load"), 10));
    for (const Summary &s : summaries) {
        const double cost = s.keep - s.noKeep;
        print(QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9 %10 %11")
                  .arg(s.name, -17)
                  .arg(s.keep, 7, 'f', 2)
                  .arg(s.noKeep, 10, 'f', 2)
                  .arg(s.copy, 10, 'f', 2)
                  .arg(s.copy > 0.0 ? s.keep / s.copy : 0.0, 6, 'f', 1)
                  .arg(megabytes(s.keptBytes), 8)
                  .arg(cost, 7, 'f', 2)
                  .arg(s.noKeep > 0.0 ? 100.0 * cost / s.noKeep : 0.0, 7, 'f', 1)
                  .arg(s.pairedCost, 9, 'f', 2)
                  .arg(QStringLiteral("%1/%2")
                           .arg(s.cpuKeep, 0, 'f', 1)
                           .arg(s.cpuNoKeep, 0, 'f', 1),
                      12)
                  .arg(QStringLiteral("%1-%2")
                           .arg(s.loadLow, 0, 'f', 1)
                           .arg(s.loadHigh, 0, 'f', 1),
                      10));
    }
    print(QStringLiteral("every export succeeded: %1")
              .arg(allOk ? QStringLiteral("PASS") : QStringLiteral("FAIL")));
    return allOk ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    if (!arguments.isEmpty() && arguments.front() == QLatin1String(ChildExport::childFlag))
        return ChildExport::runInChild(arguments);
    // The program's own settings stay out of the user's.
    QStandardPaths::setTestModeEnabled(true);

    qint64 pings = 100000;
    QString parent = QString::fromLocal8Bit(qgetenv("TVL_BENCH_DIR"));
    bool kill = false;
    int rounds = 0;
    bool keep = false;
    int exports = 2 + perBeamExports;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString &a = arguments.at(i);
        if (a == QLatin1String("--pings") && i + 1 < arguments.size()) {
            pings = arguments.at(++i).toLongLong();
        } else if (a == QLatin1String("--dir") && i + 1 < arguments.size()) {
            parent = arguments.at(++i);
        } else if (a == QLatin1String("--exports") && i + 1 < arguments.size()) {
            exports = arguments.at(++i).toInt();
        } else if (a == QLatin1String("--compare") && i + 1 < arguments.size()) {
            rounds = arguments.at(++i).toInt();
            if (rounds < 1) {
                print(QStringLiteral("--compare takes a positive number"));
                return 2;
            }
        } else if (a == QLatin1String("--kill")) {
            kill = true;
        } else if (a == QLatin1String("--keep")) {
            keep = true;
        } else {
            print(QStringLiteral(
                "usage: sweldra_exportedits_bench [--kill | --compare R] [--pings N] [--exports E] "
                "[--dir FOLDER] [--keep]"));
            return 2;
        }
    }
    if (exports < 1) {
        print(QStringLiteral("--exports takes a positive number"));
        return 2;
    }
    if (pings < 1) {
        print(QStringLiteral("--pings takes a positive number"));
        return 2;
    }
    if (parent.isEmpty())
        parent = QDir::tempPath();
    // The source, the project's point file (about 2.2 times the source), a copy and the
    // record; the kill mode keeps the source and the project twice more and one export.
    const qint64 needed = SurveyGsf::fileSize(pings) * (kill || rounds > 0 ? 9 : 6);
    const qint64 available = QStorageInfo(parent).bytesAvailable();
    if (available >= 0 && available < needed) {
        print(QStringLiteral("%1 holds %2 MB free, the run needs about %3 MB")
                  .arg(parent, megabytes(available), megabytes(needed)));
        return 1;
    }
    QTemporaryDir folder(QDir(parent).absoluteFilePath(QStringLiteral("exportedits-XXXXXX")));
    if (!folder.isValid()) {
        print(QStringLiteral("no folder can be made in ") + parent);
        return 1;
    }
    folder.setAutoRemove(!keep);
    print(QStringLiteral("working in ") + folder.path());
    if (rounds > 0)
        return compareMode(folder.path(), pings, rounds);
    return kill ? killMode(folder.path(), pings) : timings(folder.path(), pings, exports);
}
