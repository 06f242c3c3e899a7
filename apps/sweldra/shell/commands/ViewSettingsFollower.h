#pragma once

#include <functional>

class ICommandContext;
class QAction;
class QComboBox;
class ViewCommands;
class Widget3DPanel;
class WidgetSliceView;

// The window following the settings every view shares: an attribute without its layer's data
// falls back to the mean, the attribute box, the chart, the 3-D panel and the slice view take the
// changes, the menus are updated and an inspection area of too many points is told.
class ViewSettingsFollower
{
public:
    // The slice view and the panel may be null.
    ViewSettingsFollower(ICommandContext &context, const ViewCommands &views,
        QComboBox &attributeCombo, QAction &validationRectangles, WidgetSliceView *sliceView,
        std::function<void()> menusChanged, Widget3DPanel *panel = nullptr);

    // The bits of GlobalSettings' changes; error code 1 is an area refused for its point count.
    void settingsChanged(unsigned changes, int errorCode, int errorInfo);

private:
    ICommandContext &m_context;
    const ViewCommands &m_views;
    QComboBox &m_attributeCombo;
    QAction &m_validationRectangles;
    WidgetSliceView *m_sliceView;
    std::function<void()> m_menusChanged;
    Widget3DPanel *m_panel;
};
