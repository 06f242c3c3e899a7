#include "plugin/PluginCollection.h"

#include "plugin/PluginInterface.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPluginLoader>

namespace Tvl::Plugin {

namespace {

// Plug-in libraries are Qt modules without the lib prefix.
QString moduleName(const char *base)
{
    return QString::fromLatin1(base) + QStringLiteral(".so");
}

} // namespace

PluginCollection *PluginCollection::instance()
{
    // Lives as long as the process: the plug-ins it lists are never unloaded.
    static PluginCollection collection(QCoreApplication::applicationDirPath());
    return &collection;
}

PluginCollection::PluginCollection(const QString &folder)
    : m_folder(folder)
{
}

QString PluginCollection::drelmFileName()
{
    return moduleName("SW_Drelm");
}

QString PluginCollection::rawDataFileName()
{
    return moduleName("SW_RawData");
}

QString PluginCollection::backscatterFileName()
{
    return moduleName("SW_Backscatter");
}

bool PluginCollection::loadPlugins(ApplicationInterface *app)
{
    if (!plugins.empty())
        return false;
    m_host = app;
    loadPlugin(drelmFileName(), drelmIndex, app);
    loadPlugin(rawDataFileName(), rawDataIndex, app);
    loadPlugin(backscatterFileName(), backscatterIndex, app);
    return !plugins.empty();
}

void PluginCollection::setHost(ApplicationInterface *app)
{
    m_host = app;
    for (PluginInterface *plugin : plugins)
        plugin->initialize(app);
}

bool PluginCollection::loadPlugin(const QString &fileName, int &index, ApplicationInterface *app)
{
    index = -1;
    const QString path = m_folder + QLatin1Char('/') + fileName;
    if (!QFileInfo(path).isFile())
        return false;
    // The loader is not unloaded when it goes: the plug-in object must outlive it.
    QPluginLoader loader(path);
    QObject *root = loader.instance();
    if (!root)
        return false;
    auto *plugin = qobject_cast<PluginInterface *>(root);
    if (!plugin)
        return false;
    if (plugin->initialize(app) == 0)
        return false;
    index = static_cast<int>(plugins.size());
    plugins.push_back(plugin);
    return true;
}

int PluginCollection::collectShortcutActions(QList<ShortcutGroup> &groups) const
{
    const int start = groups.size();
    int count = 0;
    for (PluginInterface *plugin : plugins) {
        AppWidgets::ShortcutList actions = plugin->getShortcutActions();
        if (actions.isEmpty())
            continue;
        groups.append(ShortcutGroup { actions, start + count, plugin->getName() });
        ++count;
    }
    return count;
}

} // namespace Tvl::Plugin
