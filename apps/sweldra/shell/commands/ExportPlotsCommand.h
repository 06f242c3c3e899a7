#pragma once

#include <QObject>

class ICommandContext;

namespace Tvl::Plotting {
class DiaExportPlot;
}

// "Export To Plot...": the plot export dialog; each start of an export there runs the plot
// generator over the project under a progress display and tells the outcome.
class ExportPlotsCommand : public QObject
{
    Q_OBJECT

public:
    explicit ExportPlotsCommand(ICommandContext &context, QObject *parent = nullptr);
    ~ExportPlotsCommand() override;

    void open();
    // Runs the generator with the dialog's options and definitions; the number of plots.
    int exportPlots(const Tvl::Plotting::DiaExportPlot &dialog);

private:
    ICommandContext &m_context;
};
