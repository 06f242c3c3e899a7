#pragma once

class QColor;
class QString;

// What the selection commands change in the window beside the project and the chart: the
// status bar's selection, the slice view's file clip, the plug-ins and the menus.
class ISelectionViews
{
public:
    virtual ~ISelectionViews() = default;

    // The selection's text on the status bar with the enabled track's id (-1 none) and colour.
    virtual void showSelection(const QString &text, int trackId, const QColor &color) = 0;
    // The slice view shows only the file's points; -1 every file's.
    virtual void setClipFileId(int fileId) = 0;
    // The plug-ins hear of the newly selected enabled track.
    virtual void selectedTrackChanged(int fileId) = 0;
    // The menus' enabled states after a command.
    virtual void menusChanged() = 0;
};
