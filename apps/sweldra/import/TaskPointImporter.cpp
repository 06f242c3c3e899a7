/*
 * Imports one point file by pulling pings from a reader and passing them to a set of writers. run
 * opens the reader, then the writers, lets PingReadAhead decode and prepare ahead while it writes,
 * and finally flushes and closes the set. How far it got is kept in m_completed, m_writeFailed and
 * the three error strings, which the caller reads afterwards. Most of the remaining methods pass
 * questions about the result on to the writer set.
 */
#include "import/TaskPointImporter.h"

#include "import/IPingPreparer.h"
#include "import/PingReadAhead.h"

#include "writers/FileSets.h"
#include "writers/FileSteps.h"
#include "writers/IResultFileWriter.h"
#include "writers/ResultWriterSet.h"
#include "writers/WriterTrack.h"

#include "data/results/PingResult.h"
#include "decode/las/LasReader.h"
#include "decode/registry/ReaderFactory.h"
#include "math/StationedLine.h"
#include "util/FileReplacement.h"
#include "util/IOAccess.h"

#include <QFile>

#include <mutex>

using namespace Tvl::MbeProc::SWShared;

namespace {

// Locks the runner's mutex when there is one.
class OptionalLock
{
public:
    // The lock is held from construction to the end of the scope, so an early exit releases it
    // too. Without a runner's mutex both ends do nothing.
    explicit OptionalLock(Tvl::Util::IOAccess *access)
        : m_access(access)
    {
        if (m_access != nullptr)
            m_access->lock();
    }
    ~OptionalLock()
    {
        if (m_access != nullptr)
            m_access->unlock();
    }
    // A copy would unlock the same mutex a second time.
    OptionalLock(const OptionalLock &) = delete;
    OptionalLock &operator=(const OptionalLock &) = delete;

private:
    Tvl::Util::IOAccess *m_access;
};

// The import options applied to each ping ahead of the writing.
class OptionsPreparer : public IPingPreparer
{
public:
    // Holds only a reference, so the writer set must outlive the preparer. prepare is called on
    // the read-ahead's second thread while run writes through the same set.
    explicit OptionsPreparer(const ResultWriterSet &writers)
        : m_writers(writers)
    { }
    void prepare(Tvl::Data::PingResult &ping) override { m_writers.preparePing(ping); }

private:
    const ResultWriterSet &m_writers;
};

Tvl::Data::ESSystemInfoContainer toSystemInfo(const Tvl::Decode::TvlHeaderSystems &systems)
{
    Tvl::Data::ESSystemInfoContainer info;
    for (const auto &idAndEntry : systems.entries())
        info.addSystemInfo(
            idAndEntry.first, idAndEntry.second.name.toStdWString(), idAndEntry.second.type);
    return info;
}

// Why a reader did not open the file: the system's words when the file cannot be opened at all,
// else the reader's own where it keeps them (a LAS file whose points cannot be mapped).
QString openFailure(const Tvl::Decode::IResultFileReader &reader, const QString &path)
{
    // The reader reports only that opening failed; opening the file once more yields the system's
    // reason. If this attempt succeeds, the cause lies with the reader or the content.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return file.errorString();
    if (const auto *las = dynamic_cast<const Tvl::Decode::LasReader *>(&reader)) {
        if (!las->errorString().isEmpty())
            return las->errorString();
    }
    return QStringLiteral("The file could not be opened by its reader");
}

} // namespace

TaskPointImporter::TaskPointImporter(const Tvl::Grid::Grid *projectGrid, const QString &inputPath,
    const QString &projectFolder, int32_t fileType, const Tvl::Math::CRSDef &projectCrs,
    const PointImportOptions &options, const SystemIdSet &excludedSystems)
    : m_inputPath(inputPath)
    , m_projectCrs(projectCrs)
    , m_options(options)
    , m_writers(std::make_unique<ResultWriterSet>(
          inputPath, fileType, projectGrid, projectFolder, options, WriterKind::All))
    , m_excluded(excludedSystems)
    , m_projectFolder(projectFolder)
{ }

// Defined here, where ResultWriterSet is a whole type; the header only declares it.
TaskPointImporter::~TaskPointImporter() = default;

void TaskPointImporter::run(
    const std::atomic<bool> *cancel, Tvl::Util::IOAccess *ioAccess, std::atomic<int> *progress)
{
    auto setProgress = [progress](int value) {
        if (progress != nullptr)
            *progress = value;
    };
    auto cancelled = [cancel]() { return cancel != nullptr && cancel->load(); };
    setProgress(0);
    std::unique_ptr<Tvl::Decode::IResultFileReader> reader = Tvl::Decode::openResultFileReader(
        m_writers->fileTypeRead(), m_projectCrs, m_options.noHeightTransformation, true,
        m_options.useGpsHeights, &m_options.asciiFormat);
    if (reader == nullptr)
        return;
    bool opened = false;
    Tvl::Decode::TvlHeaderSystems fileSystems;
    LineRecords lines;
    {
        // Held for all that is taken from the reader up front: opening, the failure text, the
        // systems and the planned line. It ends with the block, before the writers open.
        OptionalLock lock(ioAccess);
        opened = reader->open(m_inputPath);
        if (!opened)
            m_openError = openFailure(*reader, m_inputPath);
        // Kept as a local value, because the reader is gone by the time close needs the systems.
        fileSystems = opened ? reader->systems() : Tvl::Decode::TvlHeaderSystems();
        Tvl::Math::StationedLine planned;
        if (opened && reader->plannedLine(planned)) {
            LineRecord record;
            record.line.setStationedLine(planned);
            lines.push_back(record);
        }
    }
    // The writers' files are this input's alone (named after it), so the other tasks need not
    // wait for their copying, writing and syncing.
    m_writers->open(m_excluded, lines);
    m_outputName = m_writers->outputPath();
    if (!opened || m_outputName.isEmpty()) {
        // An input that did not open is no write failure. If it did open, this branch means the
        // writers gave no output path, so the path to ask the system about is built anew from the
        // folder, the input and the type read.
        m_writeFailed = opened;
        if (m_writeFailed)
            m_writeError = Tvl::Util::newFileRefusal(writtenPathFor(writerOutputPath(
                m_projectFolder, m_inputPath, m_writers->fileTypeRead(), QStringLiteral("tvlres"))));
        setProgress(100);
        return;
    }
    int last = 0;
    {
        // Decoding, and applying the options, run ahead on threads of their own while this
        // one writes.
        OptionsPreparer preparer(*m_writers);
        // Declared after the preparer and so destroyed before it: the threads are joined while the
        // preparer still exists. Once the block ends, the reader belongs to this thread again and
        // can be asked for its error.
        PingReadAhead pings(*reader, cancel, &preparer);
        // Null for the first call. Each later call gives the ping just written back to the
        // read-ahead, which fills it again instead of allocating a new one.
        std::unique_ptr<Tvl::Data::PingResult> ping;
        while (!cancelled()) {
            if (!pings.next(ping))
                break;
            // A ping without beams is not written, but it still moves the progress on.
            if (!ping->beams.empty())
                m_writers->writePreparedPing(*ping);
            const int percent = pings.progressPercent();
            // 100 only once the files are closed.
            if (percent > last && percent < 100) {
                last = percent;
                setProgress(percent);
            }
        }
    }
    // Asked whether or not the loop was cancelled; pings delivered before a read error have been
    // written all the same.
    m_readError = reader->readError();
    m_systems = toSystemInfo(fileSystems);
    for (const auto &idAndInfo : m_systems.systems()) {
        const qint32 id = idAndInfo.first;
        const qint32 flags = idAndInfo.second.flags;
        // Only the lowest bit follows the exclusion, and the others stay: flags 4 become 5 for an
        // excluded system, and 5 become 4 for one that is not.
        m_systems.setFlags(id, m_excluded.count(id) != 0 ? (flags | 1) : (flags & ~1));
    }
    reader.reset();
    // A cancelled import ends without flush or close here: m_completed stays false, so stagedFiles
    // is empty, and the progress does not reach 100.
    if (cancelled())
        return;
    // Flushed, an own file's copy is whole (in the project's file's place unless staged): the
    // files beside it follow, whatever came meanwhile.
    m_writers->flush();
    m_completed = m_writers->close(fileSystems);
    // From here on a failure is the writers'. Their own refusal text comes first; without one, the
    // system is asked about the path the output was written under.
    m_writeFailed = !m_completed;
    if (m_writeFailed)
        m_writeError = !m_writers->refusal().isEmpty()
            ? m_writers->refusal()
            : Tvl::Util::newFileRefusal(writtenPathFor(m_outputName));
    m_writers->reset();
    // Called after m_completed is set, so that the callback can use stagedFiles, and before the
    // progress reaches 100.
    if (m_completed && m_whenWritten)
        m_whenWritten(*this);
    setProgress(100);
}

void TaskPointImporter::setWhenWritten(std::function<void(const TaskPointImporter &)> then)
{
    m_whenWritten = std::move(then);
}

void TaskPointImporter::setStaging(const QString &slot)
{
    m_writers->setStaging(slot);
}

const QString &TaskPointImporter::staging() const
{
    return m_writers->staging();
}

QStringList TaskPointImporter::stagedFiles() const
{
    // An import that failed or was cancelled offers no files to put in place.
    return m_completed ? m_writers->stagedTargets() : QStringList();
}

QStringList TaskPointImporter::targetFiles() const
{
    return m_writers->targets();
}

QString TaskPointImporter::writtenPathFor(const QString &target) const
{
    // No target gives no path. Otherwise the file is written under a temporary name, or inside the
    // slot when staging is set, which is why setStaging has to come before run.
    if (target.isEmpty())
        return target;
    return m_writers->staging().isEmpty() ? FileSteps::temporaryPathFor(target)
                                          : FileSets::stagedPath(m_writers->staging(), target);
}

void TaskPointImporter::clearResults()
{
    m_writers->reset();
}

int32_t TaskPointImporter::fileTypeRead() const
{
    return m_writers->fileTypeRead();
}

int32_t TaskPointImporter::fileTypeWritten() const
{
    return m_writers->fileTypeWritten();
}

uint64_t TaskPointImporter::pointCount() const
{
    return m_writers->statistics().pointCount;
}

double TaskPointImporter::firstPingTime() const
{
    return m_writers->statistics().firstTime;
}

double TaskPointImporter::lastPingTime() const
{
    return m_writers->statistics().lastTime;
}

const Tvl::Sp::SpatialTree *TaskPointImporter::pingTree() const
{
    return m_writers->indexTree();
}

Tvl::Grid::Grid *TaskPointImporter::fileGrid() const
{
    return m_writers->fileGrid();
}

const Tvl::Math::OrientedBox2D *TaskPointImporter::footprint() const
{
    return m_writers->footprint();
}

Tvl::Math::PolyLine3D TaskPointImporter::hull() const
{
    const Tvl::Math::OrientedBox2D *box = m_writers->footprint();
    // Without a footprint the caller gets an empty line rather than a null pointer to check.
    return box != nullptr ? box->toPolyLine() : Tvl::Math::PolyLine3D();
}

double TaskPointImporter::trackLength() const
{
    // The length is held by the track writer alone, so it is searched for by type. The first one
    // found answers; a set without one gives 0.
    for (const auto &writer : m_writers->writers()) {
        if (const auto *track = dynamic_cast<const WriterTrack *>(writer.get()))
            return track->track().length2D();
    }
    return 0.0;
}

double TaskPointImporter::trackHeading() const
{
    return m_writers->trackHeading();
}

double TaskPointImporter::meanTrackHeight() const
{
    return m_writers->meanTransducerHeight();
}
