/*
 * Opens a project from its index file and renames the open one. Both ask first whether the current
 * project may close. open() turns the flags from openProject into at most one message or question,
 * tells any notices, then settles the window's markers, inspection area, title and menus. The
 * questions come after loading, so a declined project is one that has to be closed again. rename()
 * ends in open() as well: with the new index path on success, with the old one when a failed
 * rename left nothing open.
 */
#include "shell/commands/ProjectOpenCommand.h"

#include "filterwidgets/setup/WidgetFilterSetup.h"
#include "plugin/PluginCollection.h"
#include "plugin/PluginInterface.h"
#include "project/ProjectManagement.h"
#include "project/ProjectNames.h"
#include "shell/GlobalSettings.h"
#include "shell/commands/HeldEditsClose.h"
#include "shell/commands/ICommandContext.h"
#include "shell/commands/IProjectOpenViews.h"
#include "store/Index.h"
#include "util/FilePaths.h"
#include "views/ChartView.h"

#include <QCoreApplication>
#include <QFileInfo>

// The context, the filter setup and the views are held by reference, so they have to outlive this
// command.
ProjectOpenCommand::ProjectOpenCommand(ICommandContext &context,
    Tvl::Filter::WidgetFilterSetup &filterSetup, IProjectOpenViews &views)
    : m_context(context)
    , m_filterSetup(filterSetup)
    , m_views(views)
{ }

bool ProjectOpenCommand::open(const QString &indexPath)
{
    ProjectManagement &project = m_context.project();
    ChartView &chart = *m_context.chartView();
    const QString title = QStringLiteral("Loading Project");
    // A refused close leaves before anything is changed; the answer then tells whether the earlier
    // project is still open.
    if (!mayCloseProject(m_context, title))
        return project.isOpen();
    // The selected track (-1 is none) and the filter preview belong to the project about to be
    // replaced, so both are dropped before openProject loads the next one.
    chart.selectLine(-1, true, true);
    m_filterSetup.SetFilterPreview(false);
    Tvl::Util::IProgress *progress = m_context.beginProgress(title, false);
    const int flags = project.openProject(indexPath, progress);
    // Ended before the messages and questions below, so that none of them opens while the progress
    // is still running.
    m_context.endProgress();
    // The project closed for this one put both instances' work together.
    tellMergeMade(m_context, title);

    const QString lossQuestion
        = QStringLiteral("\nThis could lead to loss of edits, do you want to load the project anyway?");
    // Set only by the three questions whether to load anyway. It is acted on further down, after
    // the notices have been told, because a declined project can have notices too.
    bool declined = false;
    // The flags are bits and several may be set, but only the first match in this chain is
    // handled, so the order of the branches is their priority. With OpenReadOnly and
    // OpenInUseByOther both set, for example, the user is asked about write access and not about
    // the other user.
    if (flags & ProjectManagement::OpenPathRefused) {
        m_context.inform(QMessageBox::Critical, title, project.lastError());
    } else if (flags & ProjectManagement::OpenIndexFailed) {
        m_context.inform(QMessageBox::Critical, title,
            QStringLiteral("Index file could not be loaded, it is probably created with a newer "
                           "version of Sweldra."));
    } else if (flags & ProjectManagement::OpenGridFailed) {
        m_context.inform(QMessageBox::Critical, title,
            QStringLiteral("There was an error reading the grid file. Grid will be automatically "
                           "rebuild."));
        // The user is told but not asked here: the rebuild starts as soon as the message is
        // closed.
        m_views.rebuildGrid();
    } else if (flags & ProjectManagement::OpenReadOnly) {
        declined = !m_context.askQuestion(title,
            QStringLiteral("The project index file or the project folder has no write access "
                           "user rights or is read-only.")
                + QStringLiteral("\nThis will severely limit the usability of the project, you "
                                 "can not load an Inspection Area etc.")
                + QStringLiteral("\nLoad project anyway?"));
    } else if (flags & ProjectManagement::OpenInOtherInstance) {
        declined = !m_context.askQuestion(title,
            QStringLiteral("The project is already opened in another instance of Sweldra.")
                + lossQuestion);
    } else if (flags & ProjectManagement::OpenInUseByOther) {
        declined = !m_context.askQuestion(title,
            QStringLiteral("The project is already in use by user '")
                + QString::fromStdWString(project.getIndex().owner()) + QStringLiteral("'.")
                + lossQuestion);
    } else if (flags & ProjectManagement::OpenNotClosed) {
        // A no here differs from a no to the questions above: it only skips the rebuild and the
        // project stays open.
        if (m_context.askQuestion(title,
                QStringLiteral("The project was not closed properly the last session. It is "
                               "STRONGLY advised to rebuild the grid to make sure it is in sync "
                               "with the point data.\nRebuild Grid now?")))
            m_views.rebuildGrid();
    } else if (flags != 0) {
        // Catches any bit without a branch of its own and shows the whole flag value as a decimal
        // number.
        m_context.inform(QMessageBox::Critical, title,
            QStringLiteral("Failed to load the complete project: Error = ")
                + QString::number(flags));
    }

    // Files set aside are told whatever else was asked: their place is the user's only copy.
    for (const QString &notice : project.takeNotices())
        m_context.inform(QMessageBox::Warning, title, notice);

    // Reached after failures and declined loads as well, so the markers and the inspection area of
    // the earlier project do not stay behind.
    m_views.hideGridMarkers();
    GlobalSettings::instance().resetInspectionArea();
    // A declined project is closed before the title is shown, so that it names no project.
    if (declined)
        project.closeProject(ProjectManagement::Closing::WriteNothing);
    m_views.showTitle((project.isOpen() ? project.getProjectName() : QStringLiteral("Untitled"))
        + QStringLiteral(" - ") + QCoreApplication::applicationName());
    // Leaves before the current user is registered and before the plug-ins are called, so a
    // declined project is neither marked as this user's nor announced.
    if (declined) {
        m_views.menusChanged();
        m_views.offerRecentProjects();
        return false;
    }
    project.registerCurrentUser();
    // The list may hold null entries, hence the check on each one.
    for (Tvl::Plugin::PluginInterface *plugin : Tvl::Plugin::PluginCollection::instance()->plugins)
        if (plugin)
            plugin->onProjectOpened(project.getProjectName(), project.getProjectFolder(),
                project.getRawFileFolder());
    chart.refreshAll(true);
    m_views.menusChanged();
    return project.isOpen();
}

// True can come only from open() on the renamed index. Every other way out gives false, even when
// the old project has been opened again.
bool ProjectOpenCommand::rename(const QString &newName)
{
    ProjectManagement &project = m_context.project();
    // Told before the project closes: renamed so, it could be saved no more.
    const QString tooLong = project.isOpen()
        ? ProjectNames::lengthFault(project.getProjectFolder(), ProjectNames::cleanedName(newName))
        : QString();
    // Empty when the cleaned name fits or when no project is open. Otherwise the rename stops
    // here, with the project still open and unchanged.
    if (!tooLong.isEmpty()) {
        m_context.inform(QMessageBox::Critical, QStringLiteral("Renaming Project"), tooLong);
        return false;
    }
    if (!mayCloseProject(m_context, QStringLiteral("Renaming Project")))
        return false;
    // Read now because renameProject closes the project. It stays empty when nothing was open, and
    // that keeps the end of this method from opening anything.
    const QString previous = project.isOpen() ? project.getIndexFilePath() : QString();
    // Taken while the folder is there: the plug-ins follow their project by it.
    const QString previousFolder = Tvl::Util::onDiskSpelling(project.getProjectFolder());
    const QString renamed = project.renameProject(newName);
    if (!renamed.isEmpty()) {
        // The plug-ins get the old and the new folder before open() announces the project under
        // its new path. The new folder is that of the returned index file: /data/B/B.idx gives
        // /data/B.
        for (Tvl::Plugin::PluginInterface *plugin :
            Tvl::Plugin::PluginCollection::instance()->plugins)
            if (plugin)
                plugin->onProjectRenamed(previousFolder, QFileInfo(renamed).absolutePath());
        return open(renamed);
    }
    // The project's own error text is added only while the project is still open and has one;
    // after a failure that closed it, the general sentence stands alone.
    m_context.inform(QMessageBox::Critical, QStringLiteral("Renaming Project"),
        QStringLiteral("Renaming the project failed.")
            + (!project.isOpen() || project.lastError().isEmpty()
                    ? QString()
                    : QStringLiteral("\n\n") + project.lastError()));
    // The rename closes the project before it moves the files; a failure there has put them
    // back, so the project opens again as it was.
    if (!project.isOpen() && !previous.isEmpty())
        open(previous);
    return false;
}
