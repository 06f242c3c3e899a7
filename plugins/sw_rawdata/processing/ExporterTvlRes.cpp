/*
 * Writes valid pings to result files under temporary names and renames them when the session
 * succeeds. setContext closes the previous file and notes where the next one belongs; the file
 * itself is created for the first valid ping, on the way from exportPings through ensureOpen to
 * open. m_header gathers counts and times as writePing runs, and close puts it into the file.
 * finish then renames or removes each file listed in m_pending.
 */
#include "processing/ExporterTvlRes.h"

#include "mbeproc/RawFileCopy.h"

#include "mbecalc/engine/PingResultFromRecord.h"
#include "mbecalc/ping/PingRecord.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/systems/SystemBase.h"
#include "surveyconfig/systems/SystemObservations.h"
#include "util/IProgress.h"
#include "util/log/ProcessLog.h"

#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace Tvl::MbeProc {

// The split size is widened to 64 bits before the shift turns megabytes into bytes, so 4096 does
// not overflow; 2 gives 2097152, and 0 means no splitting.
ExporterTvlRes::ExporterTvlRes(
    unsigned splitSizeMB, int classification, bool copyRaw, const QString &prefix)
    : m_copyRaw(copyRaw)
    , m_prefix(prefix)
    , m_classification(classification)
    , m_splitBytes(static_cast<qint64>(splitSizeMB) << 20)
{
}

ExporterTvlRes::~ExporterTvlRes()
{
    // Drops whatever was not finished. After an earlier finish with nothing written since, the
    // pending list is empty and this has no effect.
    finish(false);
}

void ExporterTvlRes::setContext(const SurveyConfig::SurveyConfiguration *configuration,
    const Decode::PlannedLine *line, const QString &outputFolder, const QString &rawFilePath)
{
    // ensureOpen goes on using an open writer, so without this the new raw file's pings would land
    // in the previous result.
    close();
    m_configuration = configuration;
    m_line = line;
    m_outputFolder = outputFolder;
    m_rawFilePath = rawFilePath;
    // Until a file is opened, getOutputName falls back to the predicted path.
    m_currentPath.clear();
}

bool ExporterTvlRes::exportPings(std::vector<MbeCalc::PingRecord> &pings, Util::IProgress &progress)
{
    if (pings.empty())
        return false;
    bool wrote = false;
    const std::size_t count = pings.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (pings[i].valid != 0) {
            if (!ensureOpen())
                return false;
            wrote = true;
            m_bytesWritten += writePing(pings[i]);
        }
        // The percentage is that of pings before this one, so it ends just short of 100: the last
        // of 200 reports 99. Stopping returns false even if pings were written.
        if (progress.setProgress(static_cast<int>((100 * i) / count)))
            return false;
    }
    return wrote;
}

QString ExporterTvlRes::getOutputName() const
{
    return m_currentPath.isEmpty() ? resultFilePath() : m_currentPath;
}

QStringList ExporterTvlRes::writtenFiles() const
{
    return m_written;
}

QString ExporterTvlRes::resultFilePath() const
{
    return ResultFileNames::predictedPath(m_outputFolder, m_rawFilePath, m_prefix);
}

bool ExporterTvlRes::isOpen() const
{
    return m_writer.isOpen();
}

bool ExporterTvlRes::ensureOpen()
{
    // Checked before a ping is written, so a file can pass the limit by its last ping.
    if (m_writer.isOpen() && m_splitBytes != 0 && m_bytesWritten > m_splitBytes)
        close();
    if (m_writer.isOpen())
        return true;
    return open();
}

bool ExporterTvlRes::open()
{
    // Each file, split parts included, starts with its own counts, times and system list.
    m_header.reset();
    m_header.setProgramVersion();
    if (m_configuration) {
        // Enabled systems beyond maxSystems are left out of the header.
        for (const SurveyConfig::SystemBase *system : m_configuration->getSoundingSystems(true)) {
            if (system->isEnabled()
                && m_header.systems.size() < Decode::TvlFileHeader::maxSystems)
                m_header.systems.addSystemInfo(
                    system->getId(), system->getName(), system->getKind());
        }
    }
    m_bytesWritten = 0;
    ++m_fileCount;

    // A split continues in a new file; it must never replace the one just closed.
    const QString path = m_names.claim(resultFilePath());
    const QString temporary = path + QStringLiteral(".part");
    const QString name = QFileInfo(path).fileName();
    if (!m_writer.openFile(temporary, false)) {
        Util::ProcessLog::error(QStringLiteral("Error creating result file ") + name);
        return false;
    }
    m_currentPath = path;
    // Entered only after the file was opened, so finish deals with no name for which opening
    // failed.
    m_pending.emplace_back(temporary, path);
    if (m_line)
        m_writer.writeRecord(*m_line, 0.0);
    if (m_copyRaw)
        copyRawFileBesideResult(m_rawFilePath, path);
    Util::ProcessLog::info(QStringLiteral("Created Result file ") + name);
    return true;
}

qint64 ExporterTvlRes::writePing(const MbeCalc::PingRecord &ping)
{
    if (!m_writer.isOpen() || ping.valid == 0)
        return 0;
    const SurveyConfig::SystemBase *system
        = m_configuration ? m_configuration->getObservationSystem(ping.observationId) : nullptr;
    const qint32 systemId = system ? system->getId() : 0;

    // Counted before the conversion, so the record number passed on already includes this ping.
    ++m_header.recordCount;
    MbeCalc::pingResultFromPingRecord(
        m_pingResult, ping, 0, systemId, static_cast<qint32>(m_header.recordCount));
    // A ping with a single beam carries its system's slot ID as classification, or 0 for an
    // unknown system; the configured classification applies only to the other pings.
    if (m_pingResult.beams.size() == 1) {
        m_pingResult.beams.front().classification
            = static_cast<quint8>(system ? system->getSlotId() : 0);
    } else if (m_classification != 0) {
        for (Data::PingBeam &beam : m_pingResult.beams)
            beam.classification = static_cast<quint8>(m_classification);
    }
    const qint64 bytes = m_writer.writePingResult(m_pingResult);

    m_header.soundingCount += static_cast<qint64>(m_pingResult.beams.size());
    const double t = m_pingResult.time;
    // Both times at zero are taken to mean that no ping has been recorded yet.
    if (m_header.firstTime == 0.0 && m_header.lastTime == 0.0) {
        m_header.firstTime = t;
        m_header.lastTime = t;
    } else if (t < m_header.firstTime) {
        m_header.firstTime = t;
    } else if (t > m_header.lastTime) {
        m_header.lastTime = t;
    }
    return bytes;
}

void ExporterTvlRes::close()
{
    if (!m_writer.isOpen())
        return;
    // The header comes last because its counts and times are complete only now, and it needs the
    // writer still open.
    m_writer.writeHeader(m_header);
    m_writer.close();
}

void ExporterTvlRes::finish(bool succeeded)
{
    // The open file needs its header and has to be closed before it can be renamed.
    close();
    for (const auto &[temporary, path] : m_pending) {
        if (!succeeded) {
            QFile::remove(temporary);
            continue;
        }
        // One rename: the older result stays whole until the new one takes its name.
        const QByteArray from = QFile::encodeName(temporary);
        const QByteArray to = QFile::encodeName(path);
        // Only a file that got its final name is reported as written; a failed rename drops that
        // one result and the loop goes on with the others.
        if (::rename(from.constData(), to.constData()) == 0) {
            m_written.append(path);
        } else {
            QFile::remove(temporary);
            Util::ProcessLog::error(
                QStringLiteral("Error creating result file ") + QFileInfo(path).fileName());
        }
    }
    // Keeps a later finish, such as the destructor's, from handling the same files again.
    m_pending.clear();
}

} // namespace Tvl::MbeProc
