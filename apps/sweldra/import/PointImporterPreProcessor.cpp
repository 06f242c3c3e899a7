/*
 * Runs a converter process for each QPD file kept by addFile and then rewrites the import's path
 * list to match the outcome. convertQpdFiles starts the first few entries and spins a local event
 * loop; each entry that ends calls onFinished, which starts the next one waiting. applyResults
 * reads the state the entries are left in, so it belongs after the conversion. Everything is
 * driven by signals on one thread, and the counters need no lock.
 */
#include "import/PointImporterPreProcessor.h"

#include "import/QPDEntry.h"

#include "decode/files/FileTypes.h"
#include "platform/desktop/LocalProgram.h"
#include "util/IProgress.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QThread>
#include <QTimer>

#include <algorithm>

namespace {

constexpr int waitSliceMs = 20;

} // namespace

PointImporterPreProcessor::PointImporterPreProcessor(const QString &outputFolder)
    : m_outputFolder(outputFolder)
    , m_program(converterProgram())
    , m_maxConverters(QThread::idealThreadCount())
{ }

// Defined here because the header only declares QPDEntry, and unique_ptr needs the whole type to
// delete it.
PointImporterPreProcessor::~PointImporterPreProcessor() = default;

bool PointImporterPreProcessor::isQpdFile(const QString &path)
{
    return Tvl::Decode::detectFileType(path) == Tvl::Decode::FileType::Qpd;
}

QString PointImporterPreProcessor::converterProgram()
{
    return Tvl::Platform::programBesideThis(QStringLiteral("Kestrow.exe"));
}

bool PointImporterPreProcessor::addFile(const QString &path)
{
    if (!isQpdFile(path))
        return false;
    const QString name = QFileInfo(path).fileName();
    const bool taken = std::any_of(m_entries.begin(), m_entries.end(),
        [&name](const auto &entry) { return QFileInfo(entry->inputPath()).fileName() == name; });
    if (taken) {
        m_refused.append(path);
        return false;
    }
    // The index passed on is the entry's position in m_entries, taken before the vector grows.
    m_entries.push_back(std::make_unique<QPDEntry>(path, int(m_entries.size())));
    return true;
}

int PointImporterPreProcessor::convertQpdFiles(Tvl::Util::IProgress *progress)
{
    if (!QFileInfo(m_program).isFile())
        return ConverterMissing;
    for (const auto &entry : m_entries) {
        entry->prepare(m_program, m_outputFolder);
        connect(entry.get(), &QPDEntry::finished, this, &PointImporterPreProcessor::onFinished);
    }
    const int n = int(m_entries.size());
    // A limit of 8 with 3 files starts 3; a limit of 0 still starts 1. Without entries k and n are
    // 0, and the result is AllConverted.
    const int k = std::min(std::max(1, m_maxConverters), n);
    m_peakRunning = 0;
    for (int i = 0; i < k; ++i)
        startNextConversion();
    while (m_finishedCount < n) {
        // The processes' signals arrive only while an event loop runs. Each slice lasts 20 ms,
        // which also sets how often progress is reported and a cancel is noticed.
        QEventLoop loop;
        QTimer::singleShot(waitSliceMs, &loop, &QEventLoop::quit);
        loop.exec();
        if (progress != nullptr && progress->setProgress(meanProgress())) {
            for (const auto &entry : m_entries)
                entry->kill();
            return Cancelled;
        }
    }
    return m_failedCount > 0 ? SomeFailed : AllConverted;
}

void PointImporterPreProcessor::onFinished(int, bool success)
{
    if (!success)
        ++m_failedCount;
    ++m_finishedCount;
    --m_running;
    // Each end starts at most one successor, which keeps the number running within the first k.
    startNextConversion();
}

void PointImporterPreProcessor::startNextConversion()
{
    for (const auto &entry : m_entries) {
        if (entry->started())
            continue;
        // Counted before start, because an entry that fails inside start has already called
        // onFinished, and so lowered m_running, by the time start returns.
        ++m_running;
        m_peakRunning = std::max(m_peakRunning, m_running);
        // A converter that cannot start finishes at once, inside start.
        entry->start();
        return;
    }
}

int PointImporterPreProcessor::applyResults(QStringList &paths) const
{
    int removed = 0;
    // Walks backwards, so that removing a path does not shift those still to be visited.
    for (int i = paths.size() - 1; i >= 0; --i) {
        if (m_refused.contains(paths[i])) {
            paths.removeAt(i);
            ++removed;
            continue;
        }
        const auto found = std::find_if(m_entries.begin(), m_entries.end(),
            [&](const auto &entry) { return entry->inputPath() == paths[i]; });
        // Not converted (no converter, cancelled): the caller ends the import anyway.
        if (found == m_entries.end() || !(*found)->done())
            continue;
        if ((*found)->exitCode() != 0) {
            paths.removeAt(i);
            ++removed;
        } else {
            paths[i] = (*found)->outputPath();
        }
    }
    return removed;
}

int PointImporterPreProcessor::meanProgress() const
{
    if (m_entries.empty())
        return 0;
    int sum = 0;
    for (const auto &entry : m_entries)
        sum += entry->percent();
    // Entries not started count as 0 and ended ones as 100, failed or not: 100, 50 and 0 give 50.
    // The division drops the fraction.
    return sum / int(m_entries.size());
}
