#pragma once

#include "plugin/PluginInterface.h"

#include <QObject>
#include <memory>

namespace Tvl::Drelm {
class DrelmWidget;
}

// Sweldra's single-beam editor: opens the selected line in the editor window, which it creates
// on first use and keeps for the life of the plug-in.
class SWPluginDrelm : public QObject, public Tvl::Plugin::PluginInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "Tvl.SW.Plugin.Drelm")
    Q_INTERFACES(Tvl::Plugin::PluginInterface)

public:
    SWPluginDrelm();
    ~SWPluginDrelm() override;

    int initialize(Tvl::Plugin::ApplicationInterface *app) override;
    // Only while the window is shown: a hidden editor loads no lines.
    void onSelectedLineChanged(int fileId, const QString &filePath, int flags) override;
    void onProjectOpened(const QString &projectName, const QString &projectFolder,
        const QString &rawFileFolder) override;
    QString getDescription() override;
    QString getName() override;
    // The plot while the window is shown, else null.
    QImage getImage() override;
    QString getVersion() override;
    Tvl::AppWidgets::ShortcutList getShortcutActions() override;
    Tvl::Plugin::ExecuteResult execute(const QVariantMap &settings, const QStringList &files,
        Tvl::Util::IProgress *progress) override;
    bool isActive() override;
    // The editor's edits go with their project.
    void onProjectRenamed(const QString &previousFolder, const QString &projectFolder) override;

    Tvl::Drelm::DrelmWidget *window() const { return m_window.get(); }

private:
    void ensureWindow();

    Tvl::Plugin::ApplicationInterface *m_app = nullptr;
    std::unique_ptr<Tvl::Drelm::DrelmWidget> m_window;
};
