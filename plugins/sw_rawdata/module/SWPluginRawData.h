/*
 * Declares the Qt plugin object through which the host starts a raw data run and asks whether one
 * is in progress.
 */
#pragma once

#include "plugin/PluginInterface.h"

#include <QObject>

// Turns raw survey files into result files for the project to import.
class SWPluginRawData : public QObject, public Tvl::Plugin::PluginInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "Tvl.SW.Plugin.RawData")
    Q_INTERFACES(Tvl::Plugin::PluginInterface)

public:
    int initialize(Tvl::Plugin::ApplicationInterface *app) override;
    void onSelectedLineChanged(int fileId, const QString &filePath, int flags) override;
    void onProjectOpened(const QString &projectName, const QString &projectFolder,
        const QString &rawFileFolder) override;
    QString getDescription() override;
    QString getName() override;
    QImage getImage() override;
    QString getVersion() override;
    Tvl::AppWidgets::ShortcutList getShortcutActions() override;
    Tvl::Plugin::ExecuteResult execute(const QVariantMap &settings, const QStringList &files,
        Tvl::Util::IProgress *progress) override;
    bool isActive() override;

    Tvl::Plugin::ExecuteResult processRawData(
        const QVariantMap &settings, const QStringList &rawFiles, Tvl::Util::IProgress *progress);

private:
    // Not owned: set by initialize and null until then, which processRawData allows for.
    Tvl::Plugin::ApplicationInterface *m_app = nullptr;
    // Set at the start of processRawData; each of its return paths has to clear it, or isActive
    // would go on answering true.
    bool m_busy = false;
};
