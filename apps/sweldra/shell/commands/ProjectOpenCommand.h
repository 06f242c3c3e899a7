#pragma once

class ICommandContext;
class IProjectOpenViews;
class QString;

namespace Tvl::Filter {
class WidgetFilterSetup;
}

// A project opened from its index: a grid that could not be read is rebuilt, a read-only
// project or one open in another instance or by another user is opened only when the user
// agrees, and an unclosed one offers a grid rebuild; the plug-ins hear of an open project.
class ProjectOpenCommand
{
public:
    ProjectOpenCommand(ICommandContext &context, Tvl::Filter::WidgetFilterSetup &filterSetup,
        IProjectOpenViews &views);

    // True when the project is open afterwards; false when it failed or the user declined.
    bool open(const QString &indexPath);
    // The open project under the new name, opened again; a failure is told and leaves the
    // project open under its old name. True when renamed.
    bool rename(const QString &newName);

private:
    ICommandContext &m_context;
    Tvl::Filter::WidgetFilterSetup &m_filterSetup;
    IProjectOpenViews &m_views;
};
