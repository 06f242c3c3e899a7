#pragma once

#include <QObject>

class ICommandContext;
class IGlobalSettingsEvaluator;

namespace Tvl::Grid::Export {
class GridExportSettings;
}

// "Export Grid...": the grid export dialog with the kept settings and the project's choices,
// the export under a progress display and its outcome told.
class ExportGridCommand : public QObject
{
    Q_OBJECT

public:
    ExportGridCommand(ICommandContext &context, Tvl::Grid::Export::GridExportSettings &stored,
        const IGlobalSettingsEvaluator &data, QObject *parent = nullptr);
    ~ExportGridCommand() override;

    // True when the grid was exported; nothing happens for a project without point files.
    bool open();

private:
    ICommandContext &m_context;
    Tvl::Grid::Export::GridExportSettings &m_stored;
    const IGlobalSettingsEvaluator &m_data;
};
