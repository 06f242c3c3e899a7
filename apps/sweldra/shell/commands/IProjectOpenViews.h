#pragma once

class QString;

// What opening a project changes in the window beside the project and the chart: the grid
// rebuilt under the window's progress display, the grid markers, the title, the recent projects
// offered after a declined open and the menus.
class IProjectOpenViews
{
public:
    virtual ~IProjectOpenViews() = default;

    virtual void rebuildGrid() = 0;
    // The holes and the problem areas no longer shown.
    virtual void hideGridMarkers() = 0;
    virtual void showTitle(const QString &title) = 0;
    // After a declined open: the window takes input again and offers the recent projects.
    virtual void offerRecentProjects() = 0;
    // The menus' enabled states after a command.
    virtual void menusChanged() = 0;
};
