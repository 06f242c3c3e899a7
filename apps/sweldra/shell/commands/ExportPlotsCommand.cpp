#include "shell/commands/ExportPlotsCommand.h"

#include "math/OrientedBox2D.h"
#include "plotting/DiaExportPlot.h"
#include "plotting/PlotGenerator.h"
#include "project/PlotDataProvider.h"
#include "project/ProjectManagement.h"
#include "shell/GlobalSettings.h"
#include "shell/commands/ICommandContext.h"
#include "store/Index.h"
#include "util/ProgressDummy.h"
#include "views/ChartView.h"

ExportPlotsCommand::ExportPlotsCommand(ICommandContext &context, QObject *parent)
    : QObject(parent)
    , m_context(context)
{
}

ExportPlotsCommand::~ExportPlotsCommand() = default;

int ExportPlotsCommand::exportPlots(const Tvl::Plotting::DiaExportPlot &dialog)
{
    const Tvl::Plotting::PlotOptions options = dialog.options();
    if (options.selectedPlotDefs.isEmpty())
        return 0;
    ProjectManagement &project = m_context.project();
    PlotDataProvider provider(project);
    const Tvl::View::ColorMapCollection maps = GlobalSettings::instance().getColorMaps();
    Tvl::Plotting::PlotGenerator generator(&provider, options, dialog.definitions(), &maps,
        project.getIndex().getProjectCrs());
    Tvl::Util::IProgress *progress = m_context.beginProgress(QStringLiteral("Export Plots"), true);
    Tvl::Util::ProgressDummy quiet;
    const int count = generator.generate(progress ? progress : &quiet);
    m_context.endProgress();
    // Plots written beside one that was not are no successful export: the others are named.
    if (count > 0 && generator.errors().isEmpty()) {
        m_context.informWithFolder(QString(),
            QStringLiteral("Exporting Plot was successful.\nPress Open to view generated plots "
                           "in Windows Explorer."),
            options.outputFolder);
        return count;
    }
    if (count > 0) {
        m_context.informWithFolder(QString(),
            QStringLiteral("Not every plot was exported.\n") + generator.errors().join(QLatin1Char('\n'))
                + QStringLiteral("\nPress Open to view generated plots in Windows Explorer."),
            options.outputFolder);
        return count;
    }
    QString text = QStringLiteral("Exporting Plot failed or was cancelled by user.");
    if (!generator.errors().isEmpty())
        text += QLatin1Char('\n') + generator.errors().join(QLatin1Char('\n'));
    m_context.inform(QMessageBox::Critical, QString(), text);
    return count;
}

void ExportPlotsCommand::open()
{
    ProjectManagement &project = m_context.project();
    const Tvl::Math::OrientedBox2D view(m_context.chartView()->visibleRect());
    Tvl::Plotting::DiaExportPlot dialog(project.getExportFolder(), &project.selectedAreas(), view, m_context.dialogParent());
    dialog.setChartViewLayers(m_context.chartView()->layerSettings());
    connect(&dialog, &Tvl::Plotting::DiaExportPlot::executeExport, this,
        [this, &dialog] { exportPlots(dialog); });
    m_context.runDialog(dialog);
}
