#pragma once

#include <functional>

class ICommandContext;
class QAction;

// The grid's holes shown on the chart while their entry is checked, and the points interpolated
// into holes deleted again.
class GridHoleCommands
{
public:
    // showEntry: the checkable "Show Holes" entry; syncTools: the grid tools told what the
    // views show before they search.
    GridHoleCommands(
        ICommandContext &context, QAction &showEntry, std::function<void()> syncTools);

    // The holes found by the quality rules while the entry is checked, cleared otherwise; a
    // cancelled search unchecks it.
    void showHoles();
    // After the grid or the rules changed: the holes found again when they are shown.
    void redetectShownHoles();
    // The entry checked and the holes found again.
    void refreshHoles();
    // After the user's yes: the interpolated points deleted and the grid rebuilt.
    void removeInterpolation();

private:
    ICommandContext &m_context;
    QAction &m_showEntry;
    std::function<void()> m_syncTools;
};
