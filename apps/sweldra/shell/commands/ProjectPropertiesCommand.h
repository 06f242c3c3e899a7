#pragma once

#include "math/CRSDef.h"

#include <QObject>

#include <cstdint>
#include <functional>

class ICommandContext;
class ViewPropertiesCommand;
class WidgetSliceView;

// What the project properties dialog leaves for the window when it closes.
struct ProjectPropertiesOutcome
{
    Tvl::Math::CRSDef crs;
    bool gridRebuilt = false;
    bool plannedLinesChanged = false;
    // The rebuilt grid has an intensity layer.
    bool intensityLayer = false;
    // The file selected in the dialog's table, -1 none.
    int32_t selectedFileId = -1;
};

// "Project Properties...": the modal dialog over the open project, then the window follows
// what it changed: a new CRS reaches the project, every chart layer and an open view
// properties dialog; tracks are reloaded after a rebuilt grid, a new CRS or changed planned
// lines; the file selected in the dialog becomes the selected line.
class ProjectPropertiesCommand : public QObject
{
    Q_OBJECT

public:
    // Renames the open project and opens it again under the new name.
    using Rename = std::function<void(const QString &)>;

    // The slice view, when given, clips to the selected file; the view properties command,
    // when given, is told of a new CRS. Neither is owned. Without rename the dialog's Rename
    // changes nothing.
    ProjectPropertiesCommand(ICommandContext &context, WidgetSliceView *sliceView,
        ViewPropertiesCommand *viewProperties, Rename rename = {}, QObject *parent = nullptr);
    ~ProjectPropertiesCommand() override;

    void open();
    void apply(const ProjectPropertiesOutcome &outcome);
    // Runs after a rebuilt grid, a new CRS or changed planned lines, with the outcome's
    // intensity flag: what the window shows of the grid is made again.
    void setRegridded(std::function<void(bool intensityLayer)> regridded)
    {
        m_regridded = std::move(regridded);
    }

private:
    ICommandContext &m_context;
    WidgetSliceView *m_sliceView = nullptr;
    ViewPropertiesCommand *m_viewProperties = nullptr;
    Rename m_rename;
    std::function<void(bool)> m_regridded;
};
