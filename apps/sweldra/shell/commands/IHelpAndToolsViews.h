#pragma once

class QString;
class QWidget;

// What the help, plug-in, folder and screenshot commands reach in the window beside the project
// and the chart: the desktop's file browser and viewer, the 3-D panel and slice view to picture,
// the plug-ins' step to a track and the menus.
class IHelpAndToolsViews
{
public:
    virtual ~IHelpAndToolsViews() = default;

    // The existing folder shown in the desktop's file browser.
    virtual void showFolder(const QString &folder) = 0;
    // The text with an Open button beside Ok that shows the file in its viewer.
    virtual void offerFile(const QString &title, const QString &text, const QString &path) = 0;
    // The project's first track selected, as a plug-in steps to it.
    virtual void selectFirstTrack() = 0;
    virtual QWidget *panel3DWidget() = 0;
    virtual QWidget *sliceViewWidget() = 0;
    // The menus' enabled states after a command.
    virtual void menusChanged() = 0;
};
