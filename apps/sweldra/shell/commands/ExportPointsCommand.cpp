#include "shell/commands/ExportPointsCommand.h"

#include "export/DiaExportPoints.h"
#include "export/PointExport.h"
#include "export/PointExportOptions.h"
#include "project/ProjectManagement.h"
#include "shell/commands/ICommandContext.h"
#include "store/Index.h"

namespace {

const QString Title = QStringLiteral("Exporting Points");

} // namespace

ExportPointsCommand::ExportPointsCommand(
    ICommandContext &context, PointExportOptions &stored, QObject *parent)
    : QObject(parent)
    , m_context(context)
    , m_stored(stored)
{
}

ExportPointsCommand::~ExportPointsCommand() = default;

QString ExportPointsCommand::outcomeText(
    int count, bool cancelled, const QString &incompleteFile, const QStringList &failures)
{
    QString failed;
    if (!failures.isEmpty()) {
        failed = QStringLiteral("\n\nThese files could not be written (a partly written file was "
                                "removed):\n")
            + PointExport::fileListText(failures);
    }
    const int kept = count < 0 ? -count : count;
    if (cancelled) {
        QString text = QStringLiteral("The export was cancelled; ") + QString::number(kept)
            + QStringLiteral(" file(s) were kept.");
        if (!incompleteFile.isEmpty())
            text += QStringLiteral("\nThe file '") + incompleteFile
                + QStringLiteral("' is incomplete: it holds only the points written before the cancel.");
        return text + failed;
    }
    if (count > 0) {
        return QStringLiteral("The export created ") + QString::number(count)
            + QStringLiteral(" file(s).\nPress Open to load the Export folder in the Explorer.")
            + failed;
    }
    if (!failures.isEmpty())
        return QStringLiteral("The export did not create any files.") + failed;
    return QStringLiteral("The export did not create any files. This can happen when no points "
                          "matched the selection criteria.");
}

int ExportPointsCommand::open()
{
    ProjectManagement &project = m_context.project();
    Tvl::Sp::Index &index = project.getIndex();
    const Tvl::Util::GeometryEntry *selected
        = project.selectedAreas().findById(project.currentSelectedAreaId());
    const Tvl::Util::GeometryEntry *boundary
        = project.selectedAreas().findById(project.validationRules().SurveyBoundaryID);
    PointExportOptions &stored = m_stored;
    std::shared_ptr<Tvl::Decode::ICodecOptions> codec;
    {
        DiaExportPoints dialog(stored, index.getSystemInfo(), !project.getLoadedFileIds().empty(),
            selected ? selected->name : QString(), boundary ? boundary->name : QString(),
            project.getExportFolder(), index.getProjectCrs().kind != 0, m_context.dialogParent());
        m_context.runDialog(dialog);
        if (dialog.result() != QDialog::Accepted)
            return 0;
        stored = dialog.options();
        codec = dialog.createCodecOptions();
    }
    PointExport job(stored, index.getProjectCrs(), codec);
    const QString missing = job.missingCodecMetadata(project);
    if (!missing.isEmpty()
        && !m_context.askQuestion(Title,
            QStringLiteral("The following meta data files are missing in the XML folder:\n") + missing
            + QStringLiteral("\n\nContinue export anyway?\n[Note that exported files will contain "
                             "limited meta data.]")))
        return 0;
    const QString existing = job.existingOutputFiles(project);
    if (!existing.isEmpty()
        && !m_context.askQuestion(Title, QStringLiteral("Found existing output files:\n") + existing
            + QStringLiteral("Do you want to overwrite them?")))
        return 0;

    std::set<Tvl::Sp::Index::SystemKey> off;
    for (const auto &system : stored.disabledSystems)
        off.insert({ system.first, system.second });
    Tvl::Util::IProgress *progress = m_context.beginProgress(Title, true);
    int count = 0;
    {
        const ProjectManagement::NarrowedSystems systems(project, off);
        count = job.run(project, progress);
    }
    m_context.endProgress();

    const QString text
        = outcomeText(count, job.wasCancelled(), job.incompleteFile(), job.failures());
    if (count > 0 && !job.wasCancelled())
        m_context.informWithFolder(Title, text, stored.outputFolder);
    else
        m_context.inform(
            job.failures().isEmpty() ? QMessageBox::Information : QMessageBox::Warning, Title, text);
    return count;
}
