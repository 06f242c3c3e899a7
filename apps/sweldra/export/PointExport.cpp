#include "export/PointExport.h"

#include "export/ExportOutputs.h"

#include "decode/export/PointExporterFactory.h"
#include "decode/files/CodecOptionsDummy.h"
#include "decode/files/ExportSourceFile.h"
#include "decode/files/IPointExporter.h"
#include "decode/sp/PingResultIterator.h"
#include "project/ProjectManagement.h"
#include "project/SpatialAccessor.h"
#include "store/Index.h"
#include "util/FilePaths.h"
#include "util/IProgress.h"

#include <QFile>
#include <QFileInfo>

namespace {

bool isDummy(const Tvl::Decode::ICodecOptions *options)
{
    return !options || dynamic_cast<const Tvl::Decode::CodecOptionsDummy *>(options);
}

} // namespace

PointExport::PointExport(const PointExportOptions &options, const Tvl::Math::CRSDef &projectCrs,
    std::shared_ptr<const Tvl::Decode::ICodecOptions> codecOptions)
    : m_options(options)
    , m_codecOptions(std::move(codecOptions))
{
    const Tvl::Decode::ICodecOptions *codec = isDummy(m_codecOptions.get()) ? nullptr : m_codecOptions.get();
    m_mainExporter = Tvl::Decode::createPointExporter(m_options.format, projectCrs, codec);
    m_rejectedExporter = Tvl::Decode::createPointExporter(m_options.format, projectCrs, codec);
}

PointExport::~PointExport() = default;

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
        if (!entry || entry->line.count() < 3)
            break;
        area = entry->line;
        for (int32_t file : index.filesInArea(Tvl::Math::OrientedBox2D(area, false)))
            m_inputFiles.insert(file);
        break;
    }
    default:
        break;
    }
    m_hasArea = area.count() >= 2;
    if (m_hasArea)
        m_exportArea.setPolygon(area, false);
    return m_inputFiles;
}

std::pair<QString, QString> PointExport::outputFileNames(const QString &inputName) const
{
    const QString ext = m_mainExporter ? m_mainExporter->defaultSuffix() : QString();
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
        const auto entry = index.find(id);
        if (entry != index.end())
            add(outputFileNames(QString::fromStdWString(entry->second.name)));
    }
    return paths;
}

QString PointExport::missingCodecMetadata(ProjectManagement &project)
{
    if (isDummy(m_codecOptions.get()) || !m_mainExporter)
        return QString();
    QStringList paths;
    if (!m_options.isSingleFile())
        paths = plannedOutputs(project);
    return m_codecOptions->missingFilesReport(paths);
}

QString PointExport::existingFilesText(const QStringList &existing)
{
    constexpr int Listed = 10;
    QString text;
    for (int i = 0; i < existing.size() && i < Listed; ++i)
        text += existing[i] + QLatin1Char('\n');
    if (existing.size() > Listed)
        text += QStringLiteral("+ %1 File(s)\n").arg(existing.size() - Listed);
    if (!existing.isEmpty())
        text += QLatin1Char('\n');
    return text;
}

QString PointExport::existingOutputFiles(ProjectManagement &project)
{
    if (!m_mainExporter || m_mainExporter->namesOwnFiles(m_options.isSingleFile()))
        return QString();
    QStringList existing;
    for (const QString &path : plannedOutputs(project)) {
        if (QFile::exists(path))
            existing.append(path);
    }
    return existingFilesText(existing);
}

void PointExport::closeAll(int reason)
{
    if (m_rejectedExporter && m_rejectedExporter->isOpen())
        m_rejectedExporter->close(reason);
    if (m_mainExporter && m_mainExporter->isOpen())
        m_mainExporter->close(reason);
}

bool PointExport::openOutputs(const QString &inputName)
{
    using Tvl::Decode::IPointExporter;
    const std::pair<QString, QString> names = outputFileNames(inputName);
    const bool single = m_options.isSingleFile();
    if (m_mainExporter->isOpen() && single)
        return !m_options.exportRejectionsToFile || m_rejectedExporter->isOpen();
    closeAll(IPointExporter::CloseReopen);
    const QString main = m_mainExporter->outputFileName(names.first, QString(), single, false);
    const int mask = m_options.exportAcceptedOnly ? IPointExporter::SelectAccepted : IPointExporter::SelectAll;
    if (!m_mainExporter->open(main, IPointExporter::ModeCreate, mask, single))
        return false;
    m_createdFiles.insert(main);
    m_currentMain = main;
    if (!m_options.exportRejectionsToFile)
        return true;
    const QString rejected = m_rejectedExporter->outputFileName(names.second, QString(), single, true);
    if (!m_rejectedExporter->open(rejected, IPointExporter::ModeCreate, IPointExporter::SelectRejected, single))
        return false;
    m_createdFiles.insert(rejected);
    return true;
}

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
        Tvl::Sp::FileQueryResults found;
        if (index.readPingsOfFile(found, id) && !found.empty()) {
            std::shared_ptr<Tvl::Sp::PingResultIterator> pings = accessor.createPingIterator(found);
            const QString name = QString::fromStdWString(entry->second.name);
            if (pings && openOutputs(name)) {
                Tvl::Decode::ExportSourceFile source;
                source.fileName = name;
                m_mainExporter->setSourceFile(id, source);
                m_rejectedExporter->setSourceFile(id, source);
                while (pings->next()) {
                    Tvl::Data::PingResult ping = pings->ping();
                    ping.updateBeamsFromHeader();
                    if (m_hasArea)
                        ping.removeBeams(m_exportArea);
                    if (m_options.useIntensityScaleFactor && m_options.intensityScaleFactor != 1.0)
                        ping.scaleIntensities(m_options.intensityScaleFactor);
                    if (m_options.exportClasses && !m_options.excludedClasses.empty())
                        ping.removeBeamsByClassification(m_options.excludedClasses);
                    if (!(ping.flags & Tvl::Data::PingResult::FlagAnglesComputed))
                        ping.computeBeamAngles(false);
                    if (!ping.beams.empty()) {
                        m_mainExporter->writePing(ping);
                        if (m_options.exportRejectionsToFile && ping.countRejectedBeams() > 0)
                            m_rejectedExporter->writePing(ping);
                    }
                    const int percent = n > 0 ? (done + pings->progress()) / n : 100;
                    if (progress && progress->setProgress(percent)) {
                        // The file being written when the user stopped holds only part.
                        m_incompleteFile = m_currentMain;
                        if (m_rejectedExporter->isOpen())
                            m_rejectedExporter->close(IPointExporter::CloseCancelled);
                        if (m_mainExporter->isOpen())
                            m_mainExporter->close(IPointExporter::CloseCancelled);
                        return false;
                    }
                }
            }
        }
        done += 100;
    }
    return true;
}

int PointExport::run(ProjectManagement &project, Tvl::Util::IProgress *progress)
{
    if (progress)
        progress->setProgress(0);
    m_incompleteFile.clear();
    bool completed = true;
    if (m_mainExporter && m_rejectedExporter && m_options.inputSelection >= 1
        && m_options.inputSelection <= 4)
        completed = exportFiles(project, progress);
    closeAll(Tvl::Decode::IPointExporter::CloseNormal);
    ExportOutputs::removeEmptyFiles(m_createdFiles);
    if (!m_createdFiles.count(m_incompleteFile))
        m_incompleteFile.clear();
    m_cancelled = !completed;
    const int count = int(m_createdFiles.size());
    return completed ? count : -count;
}
