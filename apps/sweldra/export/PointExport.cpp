/*
 * Exports the points of chosen survey files through two exporters, one for the main output and one
 * for rejected points. The inputs are collected once and serve both the questions asked
 * beforehand, such as which outputs exist, and the run itself. A run goes file by file: outputs
 * are opened, each ping is filtered and written, and failures are gathered as text. What lay at a
 * path before and how many points it received are recorded on the way, and at the end these two
 * records decide which files stay and are counted.
 */
#include "export/PointExport.h"

#include "export/ExportOutputs.h"

#include "decode/export/PointExporterFactory.h"
#include "decode/files/CodecOptionsDummy.h"
#include "decode/files/ExportSourceFile.h"
#include "decode/files/IPointExporter.h"
#include "decode/registry/FileUtilities.h"
#include "decode/sp/PingResultIterator.h"
#include "math/StationedLine.h"
#include "planning/lines/PlannedLine.h"
#include "project/ProjectManagement.h"
#include "project/ProjectPlannedLines.h"
#include "project/SpatialAccessor.h"
#include "store/Index.h"
#include "util/FilePaths.h"
#include "util/IProgress.h"

#include <QFile>
#include <QFileInfo>

namespace {

// No options and placeholder options are treated alike, as nothing to pass on or to ask for
// metadata.
bool isDummy(const Tvl::Decode::ICodecOptions *options)
{
    return !options || dynamic_cast<const Tvl::Decode::CodecOptionsDummy *>(options);
}

// The planned line a point file was sailed along, as the file carries it; empty when none.
Tvl::Decode::PlannedLine plannedLineOf(const QString &path)
{
    Tvl::Decode::PlannedLine line;
    Tvl::Math::StationedLine stationed;
    if (Tvl::Decode::plannedLineOfResultFile(stationed, path))
        line.setStationedLine(stationed);
    return line;
}

// The reference line the project's planned-line settings assign to a file; empty when none.
Tvl::Decode::PlannedLine projectLineOf(const ProjectManagement &project, int32_t fileId)
{
    Tvl::Decode::PlannedLine line;
    if (const Tvl::Planning::PlannedLine *assigned = project.plannedLines().getActiveLine(fileId)) {
        line.name = assigned->name();
        line.setStationedLine(assigned->geometry());
    }
    return line;
}

} // namespace

PointExport::PointExport(const PointExportOptions &options, const Tvl::Math::CRSDef &projectCrs,
    std::shared_ptr<const Tvl::Decode::ICodecOptions> codecOptions)
    : m_options(options)
    , m_codecOptions(std::move(codecOptions))
{
    // Reads the member, because the parameter was moved from in the initialiser list.
    const Tvl::Decode::ICodecOptions *codec = isDummy(m_codecOptions.get()) ? nullptr : m_codecOptions.get();
    m_main.exporter = Tvl::Decode::createPointExporter(m_options.format, projectCrs, codec);
    // A second exporter of the same format, since main and rejected output are open at the same
    // time.
    m_rejected.exporter = Tvl::Decode::createPointExporter(m_options.format, projectCrs, codec);
}

PointExport::~PointExport() = default;

// Works out the inputs and the area at the first call and keeps them, so a later change of the
// selection in the project is not seen by this object.
const std::set<int32_t> &PointExport::collectInputFiles(ProjectManagement &project)
{
    if (m_inputsCollected)
        return m_inputFiles;
    m_inputsCollected = true;
    const Tvl::Sp::Index &index = project.getIndex();
    Tvl::Math::PolyLine3D area;
    switch (m_options.inputSelection) {
    case PointExportOptions::EntireSurvey:
        for (const auto &entry : index.entries()) {
            // Only this selection leaves disabled files out by itself; the other cases take the
            // files as they are handed to them.
            if (entry.second.enabled)
                m_inputFiles.insert(entry.first);
        }
        break;
    case PointExportOptions::InspectionArea:
        for (qint32 id : project.getLoadedFileIds())
            m_inputFiles.insert(id);
        area = project.inspection().record().area.toPolyLine();
        break;
    case PointExportOptions::SelectedArea:
    case PointExportOptions::SurveyBoundary: {
        const int32_t id = m_options.inputSelection == PointExportOptions::SelectedArea
            ? project.currentSelectedAreaId()
            : project.validationRules().SurveyBoundaryID;
        const Tvl::Util::GeometryEntry *entry = project.selectedAreas().findById(id);
        // Fewer than three points enclose nothing: no file is collected and no area is set.
        if (!entry || entry->line.count() < 3)
            break;
        area = entry->line;
        // The box only picks candidate files. Points outside the polygon itself are removed ping
        // by ping in exportFiles.
        for (int32_t file : index.filesInArea(Tvl::Math::OrientedBox2D(area, false)))
            m_inputFiles.insert(file);
        break;
    }
    default:
        break;
    }
    // For the entire survey the line stays empty, so no ping is cut.
    m_hasArea = area.count() >= 2;
    if (m_hasArea)
        m_exportArea.setPolygon(area, false);
    return m_inputFiles;
}

// The main path and the path for rejected points. With one file per input, "a.b.raw" and a default
// suffix "xyz" give "a.b.xyz" and "a.b.rejected.xyz", because only the last suffix is dropped. For
// a single file the input name is ignored, and the user's own suffix goes before the default one.
std::pair<QString, QString> PointExport::outputFileNames(const QString &inputName) const
{
    const QString ext = m_main.exporter ? m_main.exporter->defaultSuffix() : QString();
    QString base;
    QString suffix;
    if (!m_options.isSingleFile()) {
        base = QFileInfo(inputName).completeBaseName();
        suffix = ext;
    } else {
        const QFileInfo name(m_options.outputFileName);
        base = name.completeBaseName();
        suffix = name.suffix().isEmpty() ? ext : name.suffix();
    }
    return { Tvl::Util::joinPathExt(m_options.outputFolder, base, suffix),
        Tvl::Util::joinPathExt(m_options.outputFolder, base + QStringLiteral(".rejected"), suffix) };
}

// The paths a run is expected to write, before an exporter adapts the name to a planned line. A
// single file gives one path, or two with rejections, however many inputs there are.
QStringList PointExport::plannedOutputs(ProjectManagement &project)
{
    QStringList paths;
    auto add = [&](const std::pair<QString, QString> &names) {
        paths.append(names.first);
        if (m_options.exportRejectionsToFile)
            paths.append(names.second);
    };
    collectInputFiles(project);
    if (m_options.isSingleFile()) {
        add(outputFileNames(m_options.outputFileName));
        return paths;
    }
    const Tvl::Sp::Index &index = project.getIndex();
    for (int32_t id : m_inputFiles) {
        // An id that is no longer in the index is passed over, as it is in exportFiles.
        const auto entry = index.find(id);
        if (entry != index.end())
            add(outputFileNames(QString::fromStdWString(entry->second.name)));
    }
    return paths;
}

// Asks the codec options what they miss. They get the planned paths when there is one file per
// input and an empty list for a single file.
QString PointExport::missingCodecMetadata(ProjectManagement &project)
{
    if (isDummy(m_codecOptions.get()) || !m_main.exporter)
        return QString();
    QStringList paths;
    if (!m_options.isSingleFile())
        paths = plannedOutputs(project);
    return m_codecOptions->missingFilesReport(paths);
}

QString PointExport::fileListText(const QStringList &lines)
{
    // Keeps a message box readable: 13 lines become the first 10 and "+ 3 File(s)", while exactly
    // 10 are shown without the extra line.
    constexpr int Listed = 10;
    QStringList shown = lines.mid(0, Listed);
    if (lines.size() > Listed)
        shown << QStringLiteral("+ %1 File(s)").arg(lines.size() - Listed);
    return shown.join(QLatin1Char('\n'));
}

// The blank line at the end separates the list from text put after it; without files the result is
// empty and adds nothing.
QString PointExport::existingFilesText(const QStringList &existing)
{
    return existing.isEmpty() ? QString() : fileListText(existing) + QStringLiteral("\n\n");
}

QString PointExport::existingOutputFiles(ProjectManagement &project)
{
    // For an exporter that names its own files the planned paths say nothing about what it will
    // overwrite, so none are listed.
    if (!m_main.exporter || m_main.exporter->namesOwnFiles(m_options.isSingleFile()))
        return QString();
    QStringList existing;
    for (const QString &path : plannedOutputs(project)) {
        if (QFile::exists(path))
            existing.append(path);
    }
    return existingFilesText(existing);
}

void PointExport::addFailure(const Output &output, const QString &path)
{
    const QString reason = output.exporter->errorText();
    // An exporter that names its own files names them in its reason.
    if (!reason.isEmpty() && output.exporter->namesOwnFiles(m_options.isSingleFile())) {
        // Such a reason can name several files; a line already noted, perhaps from the other
        // output, is not repeated.
        for (const QString &line : reason.split(QLatin1Char('\n'))) {
            if (!m_failures.contains(line))
                m_failures.append(line);
        }
        return;
    }
    // One output for all inputs is tried again for each input that reaches it: it is named
    // once, with the first reason.
    if (!m_failedPaths.insert(path).second)
        return;
    const QString why = reason.isEmpty() ? QStringLiteral("the file could not be written in full")
                                         : reason;
    m_failures.append(path + QStringLiteral(": ") + why);
}

// Opens one output and starts its bookkeeping. The path is set only on success, so an output with
// an empty path has nothing to be cleaned up.
bool PointExport::openOutput(Output &output, const QString &path, int selection)
{
    output.failed = false;
    output.path.clear();
    output.selection = selection;
    // Has to be recorded before the open, which may truncate the file. Since emplace keeps an
    // existing entry, a path opened twice in a run still shows its state from before the first
    // time.
    m_before.emplace(path, ExportOutputs::fileBefore(path));
    if (!output.exporter->open(path, Tvl::Decode::IPointExporter::ModeCreate, selection,
            m_options.isSingleFile())) {
        addFailure(output, path);
        return false;
    }
    output.path = path;
    m_createdFiles.insert(path);
    // Keeps the count already reached if the same path is opened again.
    m_pointsReceived.emplace(path, 0);
    return true;
}

void PointExport::writeTo(Output &output, const Tvl::Data::PingResult &ping)
{
    // After a failed write the rest of the pings is skipped for this output; closeOutput reports
    // the failure.
    if (output.failed)
        return;
    // An output is judged by the points it was given, not by its size: a format may write a
    // header before the first point.
    qint64 &received = m_pointsReceived[output.path];
    // Counts only beams the exporter is asked to write: of 5 beams with 3 accepted, an output for
    // accepted points gets 3.
    for (const Tvl::Data::PingBeam &beam : ping.beams) {
        if (Tvl::Decode::isSelectedPoint(beam.flags, output.selection))
            ++received;
    }
    // A ping without chosen points is refused without a reason; a failed write has one.
    if (!output.exporter->writePing(ping) && !output.exporter->errorText().isEmpty())
        output.failed = true;
}

// Closes one output and settles a failure from writing or from closing. An output that is not open
// is passed over, so calling it again does no harm.
void PointExport::closeOutput(Output &output, int reason)
{
    if (!output.exporter || !output.exporter->isOpen())
        return;
    const bool closed = output.exporter->close(reason);
    if ((!closed || output.failed) && !output.path.isEmpty()) {
        addFailure(output, output.path);
        // What a failed write left is no complete file; an exporter that names its own files
        // removes its own, and a file the run did not write is not its to remove.
        if (!output.exporter->namesOwnFiles(m_options.isSingleFile())
            && !ExportOutputs::leftAsItWas(output.path, m_before))
            QFile::remove(output.path);
        // A failed output no longer counts as created, so run neither counts it nor looks at it
        // again.
        m_createdFiles.erase(output.path);
    }
    output.path.clear();
    output.failed = false;
}

void PointExport::closeAll(int reason)
{
    closeOutput(m_rejected, reason);
    closeOutput(m_main, reason);
}

// Makes sure the outputs for the next input are open. False means the main output could not be
// opened, and the input is then skipped.
bool PointExport::openOutputs(const QString &inputName, const QString &lineName)
{
    using Tvl::Decode::IPointExporter;
    const std::pair<QString, QString> names = outputFileNames(inputName);
    const bool single = m_options.isSingleFile();
    // A single file stays open over all inputs. If its first open failed, the next input arrives
    // here with it closed and tries again.
    if (m_main.exporter->isOpen() && single)
        return true;
    // With one file per input, the files of the previous input are finished here before new ones
    // are opened.
    closeAll(IPointExporter::CloseReopen);
    const QString main = m_main.exporter->outputFileName(names.first, lineName, single, false);
    // Unless only accepted points are wanted, the main output also holds the rejected ones; the
    // side file is then a further copy of them.
    const int mask = m_options.exportAcceptedOnly ? IPointExporter::SelectAccepted : IPointExporter::SelectAll;
    if (!openOutput(m_main, main, mask))
        return false;
    // The main output goes on without a side file that failed; the failure names it.
    if (m_options.exportRejectionsToFile) {
        const QString rejected = m_rejected.exporter->outputFileName(names.second, lineName, single, true);
        openOutput(m_rejected, rejected, IPointExporter::SelectRejected);
    }
    return true;
}

// Returns false only when the user stopped the run. An input that cannot be read or opened does
// not end it, and the next one follows.
bool PointExport::exportFiles(ProjectManagement &project, Tvl::Util::IProgress *progress)
{
    using Tvl::Decode::IPointExporter;
    const std::set<int32_t> files = collectInputFiles(project);
    const int n = int(files.size());
    int done = 0;
    SpatialAccessor accessor(project);
    Tvl::Sp::Index &index = project.getIndex();
    for (int32_t id : files) {
        const auto entry = index.find(id);
        if (entry == index.end())
            continue;
        // The cache reads nothing from a file put in its place: said, not left out unsaid.
        if (!project.fileCache().isOpenedFile(id)) {
            m_failures.append(index.getFilePath(entry)
                + QStringLiteral(": replaced or removed by another program since the project "
                                 "opened it; its points were not exported"));
            done += 100;
            continue;
        }
        // Taken before reading, so that the query after the pings reports only what went unread
        // since this point.
        const quint64 mark = project.pointFileMark();
        Tvl::Sp::FileQueryResults found;
        // An input without pings opens no output and so leaves no empty file behind.
        if (index.readPingsOfFile(found, id) && !found.empty()) {
            std::shared_ptr<Tvl::Sp::PingResultIterator> pings = accessor.createPingIterator(found);
            Tvl::Decode::ExportSourceFile source;
            source.fileName = QString::fromStdWString(entry->second.name);
            source.plannedLine = m_main.exporter->usesProjectLine()
                ? projectLineOf(project, id)
                : plannedLineOf(index.getFilePath(entry));
            if (pings && openOutputs(source.fileName, source.plannedLine.name)) {
                // Both exporters learn the source before its first ping; in a single file this is
                // where a new input begins.
                m_main.exporter->setSourceFile(id, source);
                m_rejected.exporter->setSourceFile(id, source);
                while (pings->next()) {
                    Tvl::Data::PingResult ping = pings->ping();
                    ping.updateBeamsFromHeader();
                    if (m_hasArea)
                        ping.removeBeams(m_exportArea);
                    if (m_options.useIntensityScaleFactor && m_options.intensityScaleFactor != 1.0)
                        ping.scaleIntensities(m_options.intensityScaleFactor);
                    // Excluded classes have an effect only while classes are exported at all.
                    if (m_options.exportClasses && !m_options.excludedClasses.empty())
                        ping.removeBeamsByClassification(m_options.excludedClasses);
                    // Done after the removals, so that only the remaining beams are worked on, and
                    // skipped where the ping already has its angles.
                    if (!(ping.flags & Tvl::Data::PingResult::FlagAnglesComputed))
                        ping.computeBeamAngles(false);
                    // The filters may have removed every beam; such a ping is not written but
                    // still moves the progress on.
                    if (!ping.beams.empty()) {
                        writeTo(m_main, ping);
                        // The side output is closed when it was not asked for or could not be
                        // opened. It gets the whole ping and writes the beams its selection
                        // allows.
                        if (m_rejected.exporter->isOpen() && ping.countRejectedBeams() > 0)
                            writeTo(m_rejected, ping);
                    }
                    // Each input is worth 100: with 4 inputs, two done and the third half read,
                    // (200 + 50) / 4 gives 62 percent.
                    const int percent = n > 0 ? (done + pings->progress()) / n : 100;
                    if (progress && progress->setProgress(percent)) {
                        // The file being written when the user stopped holds only part.
                        m_incompleteFile = m_main.path;
                        // Must follow the line above, because closing clears the path that is
                        // being remembered.
                        closeAll(IPointExporter::CloseCancelled);
                        return false;
                    }
                }
            }
        }
        // A file cut or gone since its pings were indexed gave only part of them.
        m_failures << project.unreadPointFiles(mark);
        done += 100;
    }
    return true;
}

// Runs the export and returns the number of files that stayed, negated when the user stopped it: 3
// files give 3, or -3 after a stop. A stop that left no file gives 0 as well, so m_cancelled is
// needed to tell the two apart.
int PointExport::run(ProjectManagement &project, Tvl::Util::IProgress *progress)
{
    if (progress)
        progress->setProgress(0);
    m_incompleteFile.clear();
    m_failures.clear();
    m_failedPaths.clear();
    m_pointsReceived.clear();
    m_before.clear();
    bool completed = true;
    // Without exporters, or with a selection outside 1 to 4, nothing is read, and the run counts
    // as completed.
    if (m_main.exporter && m_rejected.exporter && m_options.inputSelection >= 1
        && m_options.inputSelection <= 4)
        completed = exportFiles(project, progress);
    // Finishes the outputs still open after the last input. After a stop they are closed already,
    // and this has no effect.
    closeAll(Tvl::Decode::IPointExporter::CloseNormal);
    // A stopped run may not have reached what an earlier export left at a planned path; a run
    // to its end gave each path all it had for it, and the user agreed to replace those files.
    const std::map<QString, ExportOutputs::FileBefore> replaced;
    // With the empty map leftAsItWas holds for no path, so after a complete run a file without
    // points is removed even if it was there before.
    ExportOutputs::removeFilesWithoutPoints(
        m_createdFiles, m_pointsReceived, completed ? replaced : m_before);
    // The file cut short may just have been removed for having no points, and then there is no
    // incomplete file to name.
    if (!m_createdFiles.count(m_incompleteFile))
        m_incompleteFile.clear();
    m_cancelled = !completed;
    const int count = int(m_createdFiles.size());
    return completed ? count : -count;
}
