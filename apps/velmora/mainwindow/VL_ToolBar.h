/*
 * Tool bar that borrows the main window's actions, so that a menu entry and its button share one
 * state, and that follows the window's modes when syncModes is called.
 */
#pragma once

#include <QToolBar>

namespace Tvl::Widgets {
class QDropDownToolButton;
class ToggleToolButton;
} // namespace Tvl::Widgets

// The editor's most used actions with the cursor-mode and selection-mode buttons.
class VL_ToolBar : public QToolBar
{
    Q_OBJECT

public:
    // The constructor uses each of these pointers, so all have to be set beforehand.
    struct Actions
    {
        QAction *zoomAll;
        QAction *settings;
        QAction *undo;
        QAction *pan;
        QAction *interpolate;
        QAction *accept;
        QAction *reject;
        QAction *waterline;
        QAction *polygon;
        QAction *lasso;
        QAction *rectangle;
    };

    VL_ToolBar(const Actions &actions, QWidget *parent);

    // Call it after the cursor actions have their check marks; only the selection mode is passed
    // as a number.
    void syncModes(int selectionMode);

    Tvl::Widgets::QDropDownToolButton *cursorButton() const { return cursorButton_; }
    Tvl::Widgets::ToggleToolButton *selectionButton() const { return selectionButton_; }

signals:
    void cursorModeChanged(int nEditMode);
    void selectionModeChanged(int nNewSelMode);

private:
    void showSelectionName();

    Tvl::Widgets::QDropDownToolButton *cursorButton_;
    Tvl::Widgets::ToggleToolButton *selectionButton_;
};
