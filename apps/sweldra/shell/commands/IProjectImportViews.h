#pragma once

class QString;

// What the project and import commands change in the window beside the project and the chart:
// its title and enabled state, the grid scale, the menus, the saved settings, the record of the
// commands that ran and the processing log opened in the editor.
class IProjectImportViews
{
public:
    virtual ~IProjectImportViews() = default;

    // The window notes a command that ran, by name.
    virtual void noteCommand(const QString &name) = 0;
    // The window takes input again after the start's script.
    virtual void enableWindow() = 0;
    virtual void showTitle(const QString &title) = 0;
    virtual void showFilePath(const QString &path) = 0;
    // The grid's colour range fitted to the project; true when it changed.
    virtual bool autoGridScale() = 0;
    // The menus' enabled states after a command.
    virtual void menusChanged() = 0;
    // The window's layout and settings written.
    virtual void saveSettings() = 0;
    // The text with an Open button beside Ok that shows the processing log in the editor.
    virtual void offerLog(const QString &title, const QString &text, const QString &logFile) = 0;
};
