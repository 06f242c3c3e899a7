#include "SWPluginDrelm.h"

#include "DrelmWidget.h"

#include "plugin/ApplicationInterface.h"

#include <QAction>
#include <QCoreApplication>

SWPluginDrelm::SWPluginDrelm() = default;

SWPluginDrelm::~SWPluginDrelm()
{
    // A plug-in that outlives the application cannot delete its window any more.
    if (QCoreApplication::instance() == nullptr)
        (void)m_window.release();
}

int SWPluginDrelm::initialize(Tvl::Plugin::ApplicationInterface *app)
{
    // A window made for another host must never call it again.
    if (m_window && app != m_app)
        m_window.reset();
    m_app = app;
    return 1;
}

void SWPluginDrelm::onSelectedLineChanged(int fileId, const QString &filePath, int flags)
{
    if (isActive())
        m_window->openLine(fileId, filePath, flags, false);
}

void SWPluginDrelm::onProjectOpened(const QString &, const QString &, const QString &) { }

void SWPluginDrelm::onProjectRenamed(const QString &previousFolder, const QString &projectFolder)
{
    if (m_window)
        m_window->followProjectRename(previousFolder, projectFolder);
}

QString SWPluginDrelm::getDescription()
{
    return tr("This plugin allows you to edit the single beam data in Sweldra");
}

QString SWPluginDrelm::getName()
{
    return tr("Single Beam Editor");
}

QImage SWPluginDrelm::getImage()
{
    return isActive() ? m_window->grabPlotImage() : QImage();
}

QString SWPluginDrelm::getVersion()
{
    return QStringLiteral("0.0.0.0");
}

void SWPluginDrelm::ensureWindow()
{
    if (m_window)
        return;
    m_window = std::make_unique<Tvl::Drelm::DrelmWidget>(m_app);
    // The host never unloads its plug-ins: the window goes while the application still runs.
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this,
        [this] { m_window.reset(); });
}

Tvl::AppWidgets::ShortcutList SWPluginDrelm::getShortcutActions()
{
    ensureWindow();
    return m_window->findChildren<QAction *>(QString(), Qt::FindDirectChildrenOnly);
}

Tvl::Plugin::ExecuteResult SWPluginDrelm::execute(
    const QVariantMap &, const QStringList &, Tvl::Util::IProgress *)
{
    int lineId = -1;
    QString path;
    int flags = 0;
    if (m_app != nullptr)
        m_app->getSelectedLine(&lineId, &path, &flags);
    const bool created = !m_window;
    ensureWindow();
    // Handed again every time: the host may have a new service since the window was made.
    m_window->setGeoLocatorAccess(m_app != nullptr ? m_app->getGeoLocatorService() : nullptr);
    m_window->openLine(lineId, path, flags, true);
    m_window->show();
    if (!created) {
        m_window->activateWindow();
        m_window->raise();
        m_window->setFocus(Qt::OtherFocusReason);
    }
    Tvl::Plugin::ExecuteResult result;
    result.status = Tvl::Plugin::ExecuteResult::DoneWindowOpened;
    return result;
}

bool SWPluginDrelm::isActive()
{
    return m_window && m_window->isVisible();
}
