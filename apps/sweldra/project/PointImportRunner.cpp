#include "project/PointImportRunner.h"

#include "import/PointImporterPreProcessor.h"
#include "import/TaskPointImporter.h"
#include "project/PointEditsExport.h"
#include "writers/FileSets.h"
#include "writers/FileSteps.h"
#include "writers/IResultFileWriter.h"
#include "writers/PointImportOptions.h"

#include "decode/files/FileTypes.h"
#include "decode/files/ResultReaderOptions.h"
#include "decode/registry/ReaderFactory.h"
#include "decode/sp/PointFileCache.h"
#include "decode/sp/WrittenHeights.h"
#include "grid/Grid.h"
#include "grid/updaters/GridMerger.h"
#include "store/FileEntry.h"
#include "store/Index.h"
#include "util/IProgress.h"
#include "util/WorkerBoss.h"
#include "util/widgets/SystemResources.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QThreadPool>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <sys/stat.h>
#include <vector>

namespace {

using Tvl::Decode::FileType::UserAscii;

// The pool maximum as found, put back on every way out of a run.
class PoolMaximumGuard
{
public:
    PoolMaximumGuard()
        : m_found(QThreadPool::globalInstance()->maxThreadCount())
    {
    }
    ~PoolMaximumGuard() { QThreadPool::globalInstance()->setMaxThreadCount(m_found); }
    PoolMaximumGuard(const PoolMaximumGuard &) = delete;
    PoolMaximumGuard &operator=(const PoolMaximumGuard &) = delete;

private:
    int m_found;
};

// A file the run will read, its task made only once the pool can take it.
struct Queued
{
    QString path;
    int32_t type = 0;
    int32_t existingFileId = 0;
};

Tvl::Math::Rect2D extentOf(const TaskPointImporter &task)
{
    Tvl::Math::Rect2D rect;
    double minX = 0.0, maxY = 0.0, maxX = 0.0, minY = 0.0;
    if (task.hull().bounds(minX, maxY, maxX, minY))
        rect = Tvl::Math::Rect2D(minX, maxY, maxX, minY);
    return rect;
}

// What the index takes of a file read, so that its task (its writers, its grid) goes at once.
struct Finished
{
    explicit Finished(const TaskPointImporter &t)
        : name(QFileInfo(t.outputName()).fileName().toStdWString())
        , outputName(t.outputName())
        , extent(extentOf(t))
        , footprint(t.footprint() ? *t.footprint() : Tvl::Math::OrientedBox2D())
        , tree(t.pingTree() ? *t.pingTree() : Tvl::Sp::SpatialTree())
        , pointCount(t.pointCount())
        , fileTypeRead(t.fileTypeRead())
        , existingFileId(t.existingFileId())
        , trackHeading(t.trackHeading())
        , meanTrackHeight(t.meanTrackHeight())
        , firstPingTime(t.firstPingTime())
        , lastPingTime(t.lastPingTime())
        , systems(t.systems())
        , inputPath(t.inputPath())
    { }

    // The stored count is 32-bit; the run's total is not.
    uint32_t storedCount() const { return uint32_t(std::min<uint64_t>(pointCount, UINT32_MAX)); }

    std::wstring name;
    QString outputName;
    Tvl::Math::Rect2D extent;
    Tvl::Math::OrientedBox2D footprint;
    Tvl::Sp::SpatialTree tree;
    uint64_t pointCount = 0;
    int32_t fileTypeRead = 0;
    int32_t existingFileId = 0;
    double trackHeading = 0.0;
    double meanTrackHeight = 0.0;
    double firstPingTime = 0.0;
    double lastPingTime = 0.0;
    Tvl::Data::ESSystemInfoContainer systems;
    QString inputPath;
};

// The entry the index is to get for a file read, as the record keeps it for an index not
// saved since.
Tvl::Sp::FileEntry entryOf(const TaskPointImporter &t)
{
    Tvl::Sp::FileEntry e;
    e.fileType = t.fileTypeRead();
    e.id = t.existingFileId();
    e.name = QFileInfo(t.outputName()).fileName().toStdWString();
    e.pointCount = uint32_t(std::min<uint64_t>(t.pointCount(), UINT32_MAX));
    e.trackHeading = float(t.trackHeading());
    e.meanTransducerHeight = float(t.meanTrackHeight());
    e.startTime = t.firstPingTime();
    e.endTime = t.lastPingTime();
    e.extent = extentOf(t);
    if (t.footprint())
        e.footprint = *t.footprint();
    e.systems = t.systems();
    e.typeRecorded = true;
    return e;
}

// The put-in-places of a run, made on the tasks' threads as each ends; closed once the run took
// its last task, so that a task still running after a cancel puts nothing in place unregistered.
struct Placing
{
    Placing(const QString &projectFolder, const QString &guard)
        : record(projectFolder, guard)
    { }

    // The task's files in place, or the refusal told at its taking.
    void place(const TaskPointImporter &t)
    {
        if (t.pointCount() == 0)
            return;
        // What exports wrote into the earlier point file goes with it.
        const QString written = Tvl::Sp::WrittenHeights::pathFor(t.outputName());
        std::lock_guard<std::mutex> lock(mutex);
        if (closed)
            return;
        QString reason;
        if (record.putInPlace(t.staging(), t.stagedFiles(),
                { written, written + QStringLiteral(".before") }, entryOf(t), &reason))
            placed.insert(&t);
        else
            refused[&t] = reason;
    }

    std::mutex mutex;
    Tvl::MbeProc::SWShared::FileSets::Record record;
    bool closed = false;
    std::set<const TaskPointImporter *> placed;
    std::map<const TaskPointImporter *, QString> refused;
};

bool lessUtf16(const std::wstring &a, const std::wstring &b)
{
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
        [](wchar_t x, wchar_t y) { return uint32_t(x) < uint32_t(y); });
}

// The names of the project's lines and of the files queued, each by its case-folded form, so
// that each file of a run of thousands is checked at once.
class StoredNames
{
public:
    explicit StoredNames(const Tvl::Sp::Index &index)
    {
        for (const auto &entry : index.entries()) {
            const QString name = QString::fromStdWString(entry.second.name);
            m_project.insert(name.toCaseFolded(), name);
        }
    }

    // Why the stored name cannot be the new file's, empty when it can: a disk that ignores case
    // (exFAT, NTFS, a share) makes "LINE1.gsf.tvlres" Line1.gsf's point file, and two inputs of
    // one name in two folders would write one point file.
    QString clashOf(const QString &stored) const
    {
        const QString folded = stored.toCaseFolded();
        if (const auto queued = m_queued.constFind(folded); queued != m_queued.constEnd())
            return QStringLiteral("its point file %1 would be the one of %2, added with it")
                .arg(stored, QDir::toNativeSeparators(queued.value()));
        for (auto it = m_project.constFind(folded); it != m_project.constEnd() && it.key() == folded;
             ++it) {
            if (it.value() != stored)
                return QStringLiteral("its point file %1 would replace the project's %2")
                    .arg(stored, it.value());
        }
        return QString();
    }

    void queue(const QString &stored, const QString &path) { m_queued.insert(stored.toCaseFolded(), path); }

private:
    QMultiHash<QString, QString> m_project;
    QHash<QString, QString> m_queued;
};

// Why a file the import would write for the line cannot be named in the project folder (a
// name over the disk's limit: the per-file grid's is the longest), in the system's words; empty
// when each can.
QString nameFault(const QString &projectFolder, const QString &path, int type)
{
    QStringList names;
    for (const char *extension : { "tvlres", "hull", "spatial", "track", "filegrid" })
        names << Tvl::MbeProc::SWShared::writerOutputPath(
            projectFolder, path, type, QLatin1String(extension));
    // An own result file kept as it is keeps its own name.
    names << QDir(projectFolder).filePath(QFileInfo(path).fileName());
    for (const QString &name : names) {
        struct stat status { };
        if (::stat(QFile::encodeName(name).constData(), &status) != 0 && errno == ENAMETOOLONG)
            return QString::fromLocal8Bit(std::strerror(ENAMETOOLONG));
    }
    // The characters a disk refuses (":" on exFAT) tell only at a making: the point file's name,
    // the others share its stem.
    const QByteArray points = QFile::encodeName(names.first());
    struct stat status { };
    if (::stat(points.constData(), &status) == 0 || errno != ENOENT)
        return QString();
    const int made = ::open(points.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (made < 0)
        return errno == EEXIST ? QString() : QString::fromLocal8Bit(std::strerror(errno));
    ::close(made);
    ::unlink(points.constData());
    return QString();
}

// Why the project's files for a file read could not be written; a disk with less room left
// than the file takes counts as full.
QString writeCause(const TaskPointImporter &task, const QString &projectFolder)
{
    if (!task.writeError().isEmpty())
        return task.writeError();
    const double free = double(Tvl::AppUtil::availableDiskSpace(projectFolder));
    if (free < 1.5 * double(QFileInfo(task.inputPath()).size()))
        return QStringLiteral("No space left on device");
    return QStringLiteral("its project files could not be written");
}

} // namespace

int PointImportRunner::maxConcurrentReadersOfType(int fileType)
{
    using namespace Tvl::Decode::FileType;
    if (fileType == Gsf || fileType == HypackHs2 || fileType == Pds || fileType == GdalGrid)
        return 1;
    if (!Tvl::Decode::createResultFileReader(fileType, Tvl::Decode::ResultReaderOptions()))
        return 8;
    return 99999;
}

QString PointImportRunner::storedNameOf(const QString &path, int fileType)
{
    return QFileInfo(Tvl::MbeProc::SWShared::writerOutputPath(
                         QString(), path, fileType, QStringLiteral("tvlres")))
        .fileName();
}

int PointImportRunner::run(PointImportContext &context, Tvl::Util::IProgress *progress) const
{
    context.totalPoints = 0;
    context.importedFiles = 0;
    PoolMaximumGuard poolMaximum;
    QStringList &files = *context.files;
    const PointImportOptions &options = *context.options;

    PointImporterPreProcessor preProcessor(context.projectFolder);
    if (!m_converter.isEmpty())
        preProcessor.setConverterProgram(m_converter);
    for (const QString &path : files)
        preProcessor.addFile(path);
    int conversionFailures = 0;
    if (preProcessor.entryCount() > 0 || !preProcessor.refusedFiles().isEmpty()) {
        if (progress)
            progress->setText(QStringLiteral("Preprocessing File(s) (1/2)"));
        const int converted = preProcessor.convertQpdFiles(progress);
        if (converted == PointImporterPreProcessor::Cancelled)
            return Cancelled;
        if (converted == PointImporterPreProcessor::ConverterMissing)
            return ConverterMissing;
        conversionFailures = preProcessor.applyResults(files);
        context.skippedFiles += preProcessor.refusedFiles();
        if (progress)
            progress->setText(QStringLiteral("Adding Point File(s) To Project (2/2)"));
    }

    Tvl::MbeProc::SWShared::SystemIdSet excluded;
    const Tvl::Data::ESSystemInfoContainer projectSystems = context.index->getSystemInfo();
    for (const auto &system : projectSystems.systems()) {
        if (system.second.flags & 1)
            excluded.insert(system.first);
    }

    Tvl::Util::WorkerBoss boss;
    std::vector<Queued> queued;
    const bool preferText
        = !options.asciiFormat.Description.isEmpty() && !options.asciiFormat.fields.isEmpty();
    int maxParallel = 99999;
    double totalBytes = 0.0;
    StoredNames storedNames(*context.index);
    for (int i = 0; i < files.size(); ++i) {
        const QString path = files.at(i);
        const int type = Tvl::Decode::detectFileTypePreferText(path, preferText);
        if (type == Tvl::Decode::FileType::Unknown) {
            context.skippedFiles << path;
            continue;
        }
        const QString stored = storedNameOf(path, type);
        if (const QString clash = storedNames.clashOf(stored); !clash.isEmpty()) {
            context.refusedFiles << QDir::toNativeSeparators(path) + QStringLiteral(": ") + clash;
            files.removeAt(i--);
            continue;
        }
        // Refused before anything is written.
        if (const QString fault = nameFault(context.projectFolder, path, type); !fault.isEmpty()) {
            context.unwrittenFiles << path;
            context.unwrittenCauses << fault;
            files.removeAt(i--);
            continue;
        }
        storedNames.queue(stored, path);
        Queued file { path, type, 0 };
        const auto existing = context.index->findFileByName(stored);
        if (existing != context.index->end()) {
            file.existingFileId = existing->first;
            // The file is written again: no stream of the old one may stay open. Its entry
            // stays: a file that does not come in is still the one the project knows, and its
            // held edits reach it by it.
            if (context.fileCache)
                context.fileCache->closeStreams();
        }
        queued.push_back(file);
        maxParallel = std::min(maxParallel, maxConcurrentReadersOfType(type));
        totalBytes += double(QFileInfo(path).size());
    }

    const auto freeSpace = m_freeSpace ? m_freeSpace(context.projectFolder)
                                       : double(Tvl::AppUtil::availableDiskSpace(
                                           context.projectFolder));
    if (freeSpace < 1.5 * totalBytes)
        return NoDiskSpace;

    if (maxParallel < QThread::idealThreadCount())
        QThreadPool::globalInstance()->setMaxThreadCount(maxParallel);

    bool cancel = progress && progress->setProgress(0);
    unsigned taken = 0;
    unsigned lastPercent = 0;
    std::vector<Finished> results;
    // Each file's new files take the place of its earlier ones together as its task ends, or
    // none does; the index that names them settles them once saved.
    const auto placing = std::make_shared<Placing>(context.projectFolder, context.index->indexFilePath());
    if (QString busy; !queued.empty() && !placing->record.claim(&busy)) {
        for (const Queued &file : queued) {
            context.unwrittenFiles << file.path;
            context.unwrittenCauses << busy;
        }
        return Done;
    }
    const auto takeFinished = [&context, &results, &placing](
                                  const std::shared_ptr<TaskPointImporter> &done) {
        if (!done)
            return;
        if (!done->readError().isEmpty())
            context.readErrors << done->readError();
        if (done->pointCount() > 0 && done->completed()) {
            Finished t(*done);
            // Read from the line's own point file, written anew in its place before the import
            // (raw processing writes its results into the project folder): no earlier line is
            // left.
            const bool ownFile
                = Tvl::MbeProc::SWShared::FileSteps::isSameFile(t.inputPath, t.outputName);
            QString refusal;
            bool placed = false;
            {
                std::lock_guard<std::mutex> lock(placing->mutex);
                placed = placing->placed.erase(done.get()) > 0;
                refusal = placing->refused[done.get()];
                placing->refused.erase(done.get());
            }
            if (!placed) {
                Tvl::MbeProc::SWShared::FileSets::discardStaged(done->staging(), done->targetFiles());
                context.unwrittenFiles << t.inputPath;
                if (t.existingFileId != 0 && ownFile)
                    refusal += QStringLiteral("; the point file holds the new line, the files "
                                              "beside it the earlier one: import it again once "
                                              "they can be written");
                else if (t.existingFileId != 0)
                    refusal += QStringLiteral("; the project keeps the file's earlier point file "
                                              "and the files beside it");
                context.unwrittenCauses << refusal;
                return;
            }
            // A file imported again is not merged: its old soundings are still in the
            // cells, which the area regrid builds again from the points.
            if (done->existingFileId() == 0 && done->fileGrid()
                && done->fileGrid()->layerPartitionCount(0) > 0
                && !Tvl::Grid::GridMerger(*context.grid).merge(*done->fileGrid()))
                context.gridNeedsRebuild = true;
            context.totalPoints += done->pointCount();
            ++context.importedFiles;
            results.push_back(std::move(t));
            return;
        }
        // Not registered: the line keeps the files it has.
        Tvl::MbeProc::SWShared::FileSets::discardStaged(done->staging(), done->targetFiles());
        if (done->writeFailed()) {
            context.unwrittenFiles << done->inputPath();
            context.unwrittenCauses << writeCause(*done, context.projectFolder);
        } else if (!done->openError().isEmpty()) {
            context.unreadFiles << QDir::toNativeSeparators(done->inputPath())
                    + QStringLiteral(": ") + done->openError();
        } else {
            context.skippedFiles << done->inputPath();
        }
    };
    auto pending = queued.size();
    // Each task holds its writers from its making to its taking (about 0.75 MB): tasks are made
    // as the pool takes them and released once read, so that no more than the pool's threads
    // wait at any time, whatever the number of files.
    size_t made = 0;
    while (!cancel && pending > 0) {
        const unsigned n = unsigned(pending);
        // The files not begun count as not started.
        const unsigned mean = unsigned(std::clamp(boss.progressSum() / int(n), 0, 100));
        const unsigned percent = (n * mean + 100u * taken) / (n + taken);
        if (boss.hasFinished(true)) {
            takeFinished(std::static_pointer_cast<TaskPointImporter>(boss.takeResult(true)));
            --pending;
            ++taken;
            qDebug().noquote() << "Finished Task" << taken << "of" << files.size();
        } else if (made < queued.size() && boss.canStartMore()
            && boss.unfinishedCount() < boss.maxThreadCount()) {
            const Queued &file = queued[made++];
            auto task = std::make_shared<TaskPointImporter>(context.grid, file.path,
                context.projectFolder, file.type, context.index->getProjectCrs(), options,
                excluded);
            task->setExistingFileId(file.existingFileId);
            task->setStaging(Tvl::MbeProc::SWShared::FileSets::slotPath(
                placing->record.folder(), int(made - 1)));
            task->setWhenWritten([placing](const TaskPointImporter &t) { placing->place(t); });
            boss.addTask(task, true);
            qDebug().noquote() << "Started Next Task";
        }
        Tvl::Util::WorkerBoss::processEventsAndSleep(0);
        if (percent > lastPercent && progress) {
            cancel = progress->setProgress(int(std::min(percent, 99u)));
            lastPercent = percent;
        }
    }

    if (cancel) {
        qDebug().noquote() << "Cancel outstanding tasks... wait...";
        boss.cancelAll();
        {
            std::lock_guard<std::mutex> lock(placing->mutex);
            placing->closed = true;
        }
        // A task that wrote its files before the cancel reached it (waiting to be taken behind
        // a longer one, or closing them) has put them in place of the project's: they are the
        // index's too.
        while (boss.hasFinished(false)) {
            auto done = std::static_pointer_cast<TaskPointImporter>(boss.takeResult(false));
            if (!done)
                continue;
            bool told = false;
            {
                std::lock_guard<std::mutex> lock(placing->mutex);
                told = placing->placed.count(done.get()) > 0 || placing->refused.count(done.get()) > 0;
            }
            if (told)
                takeFinished(done);
            else
                Tvl::MbeProc::SWShared::FileSets::discardStaged(
                    done->staging(), done->targetFiles());
        }
    }

    {
        std::lock_guard<std::mutex> lock(placing->mutex);
        placing->closed = true;
        placing->record.end();
    }
    std::sort(results.begin(), results.end(),
        [](const Finished &a, const Finished &b) { return lessUtf16(a.name, b.name); });
    // A point file made anew starts with its source as it now stands, without what earlier
    // exports wrote into it or kept aside while they wrote.
    QStringList written;
    for (const Finished &r : results)
        written << Tvl::Sp::WrittenHeights::pathFor(r.outputName);
    for (const QString &kept : PointEditsExport::recordsKeptAside(written))
        QFile::remove(kept);
    bool updated = false;
    for (const Finished &t : results) {
        const Tvl::Math::Rect2D &extent = t.extent;
        const uint32_t count = t.storedCount();
        // The entry keeps the kind of the file its copy was made from, recorded with each copy,
        // by which its edits find their way back; the project's own copy is always a result
        // file and is read as one.
        const int32_t type = t.fileTypeRead;
        const auto old = context.index->find(t.existingFileId);
        int32_t id = t.existingFileId;
        if (t.existingFileId != 0 && old != context.index->end()) {
            context.regridArea.unite(old->second.extent);
            context.regridArea.unite(extent);
            context.index->updateFile(t.existingFileId, t.tree, extent, t.footprint, count,
                t.trackHeading, t.meanTrackHeight, t.firstPingTime, t.lastPingTime, t.systems);
            // Only a file that came in is another file now; one that did not is left as it was.
            context.reimportedIds.insert(t.existingFileId);
            updated = true;
        } else {
            id = context.index->addFile(t.outputName, type, t.tree, extent, t.footprint, count,
                t.trackHeading, t.meanTrackHeight, t.firstPingTime, t.lastPingTime, t.systems,
                false);
        }
        // An own result file "line.all.tvlres" and a Kongsberg file "line.all" share a copy's
        // name: the copy made last says which it is.
        context.index->recordFileType(id, type);
        // The file the import wrote is the one the project knows at that path from now on.
        if (context.fileCache)
            context.fileCache->remember(id, context.index->getFilePath(context.index->find(id)));
    }
    if (updated)
        context.index->rebuildFileTree();

    if (progress)
        progress->setProgress(100);
    if (cancel)
        return Cancelled;
    return conversionFailures > 0 ? ConversionFailed : Done;
}
