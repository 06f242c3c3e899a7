#include "shell/commands/ExportGridCommand.h"

#include "appwidgets/gridexport/DiaExportGrid.h"
#include "grid/export/GridExportSettings.h"
#include "math/OrientedBox2D.h"
#include "project/ExportGridded.h"
#include "project/ProjectManagement.h"
#include "shell/GlobalSettings.h"
#include "shell/commands/ICommandContext.h"
#include "store/Index.h"
#include "viewdialog/IGlobalSettingsEvaluator.h"
#include "views/ChartView.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QIcon>

ExportGridCommand::ExportGridCommand(ICommandContext &context,
    Tvl::Grid::Export::GridExportSettings &stored, const IGlobalSettingsEvaluator &data,
    QObject *parent)
    : QObject(parent)
    , m_context(context)
    , m_stored(stored)
    , m_data(data)
{
}

ExportGridCommand::~ExportGridCommand() = default;

bool ExportGridCommand::open()
{
    ProjectManagement &project = m_context.project();
    if (project.getIndex().fileCount() == 0)
        return false;
    Tvl::Grid::Export::GridExportSettings &stored = m_stored;
    stored.OutputCRS = project.getIndex().getProjectCrs();
    stored.LayerID = 0;
    stored.SelectedAreaIDs.clear();
    if (const Tvl::Util::GeometryEntry *selected = project.selectedAreas().findById(project.currentSelectedAreaId()))
        stored.SelectedAreaIDs.insert(selected->id);

    Tvl::AppWidgets::GridExportContext context;
    context.defaultFolder = project.getExportFolder();
    context.projectCellSize = project.getGrid().cellSize();
    context.inspectionAreaAvailable = !project.getLoadedFileIds().empty();
    context.areas = project.selectedAreas();
    if (const Tvl::Util::GeometryEntry *boundary = project.selectedAreas().findById(project.surveyBoundaryId()))
        context.surveyBoundaryDescription = boundary->name;
    context.referenceLayerAvailable = m_data.hasReferenceData();
    context.intensityLayerAvailable = m_data.hasIntensityData();
    context.activeChartViewAttribute = GlobalSettings::instance().getActiveAttribute();
    context.visibleOptions = 255;
    {
        Tvl::AppWidgets::DiaExportGrid dialog(stored, context, m_context.dialogParent());
        dialog.setWindowIcon(QIcon(QStringLiteral(":/images/folder-export-orange.png")));
        m_context.runDialog(dialog);
        if (dialog.result() != QDialog::Accepted)
            return false;
        stored = dialog.exportSettings();
    }

    const QString title = tr("Exporting Grid");
    Tvl::Util::IProgress *progress = m_context.beginProgress(title, true);
    QElapsedTimer timer;
    timer.start();
    ExportGridded job(project, Tvl::Math::OrientedBox2D(m_context.chartView()->visibleRect()));
    job.setViewProperties(GlobalSettings::instance().getViewProperties());
    job.setColorMaps(GlobalSettings::instance().getColorMaps());
    const bool exported = job.run(stored, progress);
    m_context.endProgress();

    if (exported) {
        m_context.informWithFolder(title,
            tr("The exporting process completed in ") + QString::number(timer.elapsed() / 1000)
                + tr(" seconds.")
                + (job.errorText().isEmpty() ? QString() : QLatin1Char('\n') + job.errorText())
                + tr("\nPress Open to load the Export folder in the Explorer."),
            QFileInfo(stored.OutputFile).absolutePath());
    } else {
        const QString detail = job.errorText().isEmpty()
            ? tr("[Hints: Is the output grid size too large, consider exporting in areas? Does the format require a defined CRS?]")
            : QStringLiteral("[Error: ") + job.errorText() + QLatin1Char(']');
        m_context.inform(QMessageBox::Critical, title, tr("The exporting process was cancelled or failed.\n") + detail);
    }
    return exported;
}
