#pragma once

#include "plugin/ShortcutGroup.h"

#include <QList>
#include <QString>

#include <vector>

namespace Tvl::Plugin {

class ApplicationInterface;
class PluginInterface;

// The plug-ins of the process, loaded once from fixed file names in one folder. The plug-in
// objects belong to Qt's plug-in loader and are never unloaded.
class PluginCollection
{
public:
    // The process's list, over the program's folder.
    static PluginCollection *instance();

    explicit PluginCollection(const QString &folder);
    virtual ~PluginCollection() = default;

    PluginCollection(const PluginCollection &) = delete;
    PluginCollection &operator=(const PluginCollection &) = delete;

    // Once only: false when plug-ins are already listed or none could be loaded.
    bool loadPlugins(ApplicationInterface *app);
    // fileName is matched exactly in the folder; index is -1 unless the plug-in is listed.
    bool loadPlugin(const QString &fileName, int &index, ApplicationInterface *app);
    // The listed plug-ins serve another host from now on; a window going away hands them null,
    // so that they never call a host that is gone.
    void setHost(ApplicationInterface *app);
    ApplicationInterface *host() const { return m_host; }
    // Appends one group per plug-in with shortcuts, numbered on from the list's end.
    int collectShortcutActions(QList<ShortcutGroup> &groups) const;

    static QString drelmFileName();
    static QString rawDataFileName();
    static QString backscatterFileName();

    int drelmIndex = -1;
    int rawDataIndex = -1;
    int backscatterIndex = -1;
    std::vector<PluginInterface *> plugins;

private:
    QString m_folder;
    ApplicationInterface *m_host = nullptr;
};

} // namespace Tvl::Plugin
