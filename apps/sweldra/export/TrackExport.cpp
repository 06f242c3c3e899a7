/*
 * Exports one track per point file: the file's pings go through a reducer that yields a line, and
 * the line goes to a writer. The set of files is collected once and shared by the check for
 * existing outputs and by the run. Depending on the output mode, one output stays open for all
 * tracks or a new one is opened for each. Closing an output is what settles whether its tracks
 * count, so the result is read only after the last close.
 */
#include "export/TrackExport.h"

#include "export/ExportOutputs.h"
#include "export/PointExport.h"
#include "export/TrackExportReducerByDistance.h"
#include "export/TrackExportReducerDummy.h"
#include "export/TrackExportReducerVisibleTrack.h"
#include "export/TrackExporterGDAL.h"

#include "data/results/PingResult.h"
#include "decode/sp/PingResultIterator.h"
#include "geodesy/GdalDrivers.h"
#include "project/ProjectManagement.h"
#include "project/SpatialAccessor.h"
#include "store/Index.h"
#include "util/FilePaths.h"
#include "util/IProgress.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFileInfo>
#include <QThread>
#include <QtConcurrent>

namespace {

// Compared as the start of the name, so anything that follows this text still matches.
const QString InterpolatedPointsName = QStringLiteral("InterpolatedPoints.SW.tvlres");

std::unique_ptr<ITrackExportReducer> makeReducer(const TrackExportOptions &options)
{
    switch (options.positionReduction) {
    case 1:
        return std::make_unique<TrackExportReducerByDistance>(options.minDistance, options.smoothing);
    case 2:
        return std::make_unique<TrackExportReducerVisibleTrack>();
    default:
        // An unknown reduction from an edited settings file keeps every position.
        return std::make_unique<TrackExportReducerDummy>();
    }
}

} // namespace

TrackExport::TrackExport(const TrackExportOptions &options, ProjectManagement &project, int32_t selectedFileId,
    const Tvl::Math::CRSDef &crs)
    : m_options(options)
    , m_project(project)
    , m_selectedFileId(selectedFileId)
    , m_crs(crs)
    , m_writer(std::make_unique<TrackExporterGDAL>(options.format))
    , m_reducer(makeReducer(options))
{
}

// After a run the output is already closed and this does nothing; it matters when an output is
// still open on destruction.
TrackExport::~TrackExport()
{
    closeOutput();
}

void TrackExport::collectFiles()
{
    if (m_collected)
        return;
    // Set before the work, so the selection is fixed by the first caller, be it the existing files
    // check or the run.
    m_collected = true;
    const Tvl::Sp::Index &index = m_project.getIndex();
    int32_t interpolated = 0;
    for (const auto &[id, entry] : index.entries()) {
        if (QString::fromStdWString(entry.name).startsWith(InterpolatedPointsName)) {
            interpolated = id;
            break;
        }
    }
    if (m_options.inputSelection == 0 || m_options.inputSelection == 1) {
        for (const auto &[id, entry] : index.entries()) {
            if (m_options.inputSelection == 0 || entry.enabled)
                m_fileIds.insert(id);
        }
    } else if (m_options.inputSelection == 2 && index.find(m_selectedFileId) != index.end()) {
        // A selected id that is not in the index leaves the set empty, and the run then returns 0.
        m_fileIds.insert(m_selectedFileId);
    }
    // Taken out last, so the file of interpolated points is not exported even when it is the
    // selected one.
    m_fileIds.erase(interpolated);
}

const std::set<int32_t> &TrackExport::fileIds()
{
    collectFiles();
    return m_fileIds;
}

// With one file per point file, "Line1.a.tvlres" becomes "Line1.a.dxf" for a driver extension of
// dxf, as only the last suffix is replaced. Otherwise the point file name is ignored, and a suffix
// typed by the user wins over the driver's extension.
QString TrackExport::outputPathFor(const QString &pointFileName) const
{
    const QString extension = Tvl::GDALWrapper::driverExtension(m_options.format);
    QString name;
    if (m_options.outputFileMode == 2) {
        name = QFileInfo(pointFileName).completeBaseName() + QLatin1Char('.') + extension;
    } else {
        const QFileInfo info(m_options.outputFileName);
        const QString suffix = info.suffix().isEmpty() ? extension : info.suffix();
        name = info.completeBaseName() + QLatin1Char('.') + suffix;
    }
    return Tvl::Util::joinPath(m_options.outputFolder, name);
}

QString TrackExport::existingFilesText()
{
    collectFiles();
    QStringList candidates;
    if (m_options.outputFileMode == 1) {
        candidates.append(outputPathFor(QString()));
    } else {
        const Tvl::Sp::Index &index = m_project.getIndex();
        for (int32_t id : m_fileIds) {
            const auto entry = index.find(id);
            if (entry != index.end())
                candidates.append(outputPathFor(QString::fromStdWString(entry->second.name)));
        }
    }
    QStringList existing;
    for (const QString &path : candidates) {
        if (QFileInfo::exists(path))
            existing.append(path);
    }
    return PointExport::existingFilesText(existing);
}

// Only the id is compared, not the name stored beside it, which is why the set is walked instead
// of searched by key.
bool TrackExport::systemAllowed(int32_t systemId) const
{
    for (const auto &system : m_options.disabledSystems) {
        if (system.first == systemId)
            return false;
    }
    return true;
}

int TrackExport::run(Tvl::Util::IProgress *progress)
{
    if (progress)
        progress->setProgress(0);
    m_errors.clear();
    m_trackCount = 0;
    collectFiles();
    const int n = int(m_fileIds.size());
    m_processedCount = 0;
    bool cancelled = false;
    Tvl::Sp::Index &index = m_project.getIndex();
    SpatialAccessor accessor(m_project);
    for (int32_t id : m_fileIds) {
        const auto entry = index.find(id);
        // The files may have been collected well before the run, so an entry removed or disabled
        // since then is passed over here.
        if (entry == index.end() || (m_options.inputSelection == 1 && !entry->second.enabled))
            continue;
        // The cache reads nothing from a file put in its place: said, not left out unsaid.
        if (!m_project.fileCache().isOpenedFile(id)) {
            m_errors.append(QStringLiteral("The point file '%1' was replaced or removed by another "
                                           "program since the project opened it: its track was "
                                           "not exported.")
                                .arg(index.getFilePath(entry)));
            ++m_processedCount;
            continue;
        }
        const QString fileName = QString::fromStdWString(entry->second.name);
        m_trackName = QFileInfo(fileName).completeBaseName();
        const auto track = m_project.getTrack(id);
        // Clears what the previous file left in the reducer, which is shared by all files of the
        // run.
        m_reducer->begin(track.second, id);
        // Disabled files are enabled only while their pings are read.
        const ProjectManagement::EnabledFile enabled(m_project, id);
        // Taken before the pings are read and handed back afterwards, to ask about files that
        // could not be read in full.
        const quint64 mark = m_project.pointFileMark();
        Tvl::Sp::FileQueryResults found;
        if (index.readPingsOfFile(found, id) && !found.empty()) {
            std::shared_ptr<Tvl::Sp::PingResultIterator> pings = accessor.createPingIterator(found);
            bool complete = pings != nullptr;
            while (pings && pings->next()) {
                Tvl::Data::PingResult ping = pings->ping();
                ping.updateBeamsFromHeader();
                const int beams = int(ping.beams.size());
                // With the accepted only option a ping needs at least one beam that is not
                // rejected: of 256 beams, 255 rejected still pass and 256 do not.
                if (beams > 0 && systemAllowed(ping.systemId)
                    && (!m_options.exportAcceptedOnly || ping.countRejectedBeams() < beams))
                    m_reducer->addPing(ping);
                // Each file has an equal share of the bar. With 4 files, 1 done and the second
                // half read, this is (50 + 100) / 4 = 37.
                const int percent = n > 0 ? (pings->progress() + 100 * m_processedCount) / n : 100;
                if (progress && progress->setProgress(percent)) {
                    cancelled = true;
                    // Keeps a track cut short by the cancel from being exported, while tracks of
                    // earlier files stay.
                    complete = false;
                    break;
                }
            }
            if (complete)
                exportTrack(id, fileName, progress);
        }
        // A file cut or gone since its pings were indexed gave only part of its track.
        m_errors << m_project.unreadPointFiles(mark);
        ++m_processedCount;
        if (cancelled)
            break;
    }
    if (progress)
        progress->setText(QStringLiteral("Closing file(s), please wait,\nthis can take a while..."));
    // Has to come before the return value is formed, because a failed close lowers the track
    // count, and before empty outputs are removed.
    closeOutput();
    removeEmptyOutputs();
    return cancelled ? -m_trackCount : m_trackCount;
}

void TrackExport::exportTrack(int32_t fileId, const QString &pointFileName, Tvl::Util::IProgress *progress)
{
    Q_UNUSED(fileId);
    const Tvl::Math::PolyLine3D line = m_reducer->result(progress);
    // A file whose pings were all filtered out gives no line; returning before the output is
    // opened avoids creating a file for it.
    if (line.isEmpty())
        return;
    if (!openOutputFor(pointFileName)) {
        m_errors.append(QStringLiteral("Could not create '%1'.").arg(outputPathFor(pointFileName)));
        return;
    }
    if (m_writer->writeTrack(m_trackName, Qt::black, line, progress)) {
        ++m_trackCount;
        // Counted per output as well, so that a failed close can take back just the tracks of that
        // file.
        ++m_openTracks;
    }
    else
        m_errors.append(QStringLiteral("Could not write the track of '%1'.").arg(m_trackName));
}

bool TrackExport::openOutputFor(const QString &pointFileName)
{
    // When all tracks share one output, the first one opens it and the later ones reuse it.
    if (m_writer->isOpen() && m_options.outputFileMode != 2)
        return true;
    const QString path = outputPathFor(pointFileName);
    // Closed here although the writer's own open closes too, because that one drops the error
    // text. The path and track count of the old output are needed for this, so they are replaced
    // only after the new one is open.
    closeOutput();
    if (!m_writer->open(path, m_crs))
        return false;
    m_openPath = path;
    m_openTracks = 0;
    m_writtenFiles.insert(path);
    return true;
}

void TrackExport::closeOutput()
{
    if (!m_writer || !m_writer->isOpen())
        return;
    // Closing a large data set can take long; the window stays responsive meanwhile.
    ITrackExporter *writer = m_writer.get();
    QString reason;
    // The task uses the writer and the local text by reference; both stay valid because the loop
    // below does not leave before the task has finished.
    QFuture<bool> done = QtConcurrent::run([writer, &reason] { return writer->close(&reason); });
    while (!done.isFinished()) {
        QCoreApplication::processEvents();
        QThread::msleep(1);
    }
    // Its tracks did not reach the disk; an earlier file of that name stays.
    if (!done.result()) {
        m_errors.append(QStringLiteral("Could not write '%1': %2").arg(m_openPath, reason));
        // If three tracks went into this file, all three are taken off the total again.
        m_trackCount -= m_openTracks;
        m_writtenFiles.erase(m_openPath);
    }
    qDebug() << "Export track is ready!";
}

void TrackExport::removeEmptyOutputs()
{
    ExportOutputs::removeEmptyFiles(m_writtenFiles);
}
