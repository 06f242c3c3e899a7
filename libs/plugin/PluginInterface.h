#pragma once

#include "plugin/ExecuteResult.h"
#include "plugin/ShortcutList.h"

#include <QImage>
#include <QObject>
#include <QString>
#include <QVariantMap>

namespace Tvl::Util {
class IProgress;
} // namespace Tvl::Util

namespace Tvl::Plugin {

class ApplicationInterface;

// The root object of a Sweldra plug-in library derives from QObject and this. The host never
// deletes it; every call comes on the GUI thread.
class PluginInterface
{
public:
    virtual ~PluginInterface() = default;

    // Nonzero when the plug-in accepts; the host drops a plug-in that returns zero.
    virtual int initialize(ApplicationInterface *app) = 0;
    // fileId -1: no line selected. flags: the step bits of ApplicationInterface.
    virtual void onSelectedLineChanged(int fileId, const QString &filePath, int flags) = 0;
    virtual void onProjectOpened(
        const QString &projectName, const QString &projectFolder, const QString &rawFileFolder)
        = 0;
    virtual QString getDescription() = 0;
    virtual QString getName() = 0;
    virtual QImage getImage() = 0;
    virtual QString getVersion() = 0;
    virtual AppWidgets::ShortcutList getShortcutActions() = 0;
    // Runs in the caller's thread; progress may be null.
    virtual ExecuteResult execute(
        const QVariantMap &settings, const QStringList &files, Util::IProgress *progress)
        = 0;
    virtual bool isActive() = 0;
    // The open project was renamed and closed, and is opened again in projectFolder next;
    // previousFolder is its folder before, as Util::onDiskSpelling gives it.
    virtual void onProjectRenamed(const QString &previousFolder, const QString &projectFolder)
    {
        Q_UNUSED(previousFolder)
        Q_UNUSED(projectFolder)
    }
};

} // namespace Tvl::Plugin

#define TVL_PLUGIN_INTERFACE_IID "Tvl.Plugin.Interface"
Q_DECLARE_INTERFACE(Tvl::Plugin::PluginInterface, TVL_PLUGIN_INTERFACE_IID)
