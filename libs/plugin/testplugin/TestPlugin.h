#pragma once

#include "plugin/PluginInterface.h"

#include <QAction>
#include <QObject>

// A plug-in for the loading tests: accepts or refuses initialisation as it was built, and
// offers one shortcut action.
class TestPlugin : public QObject, public Tvl::Plugin::PluginInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "Tvl.Test.Plugin")
    Q_INTERFACES(Tvl::Plugin::PluginInterface)

public:
    int initialize(Tvl::Plugin::ApplicationInterface *app) override;
    void onSelectedLineChanged(int, const QString &, int) override { }
    void onProjectOpened(const QString &, const QString &, const QString &) override { }
    QString getDescription() override { return QStringLiteral("A plug-in for tests"); }
    QString getName() override { return QStringLiteral("Test Plug-in"); }
    QImage getImage() override { return {}; }
    QString getVersion() override { return QStringLiteral("1.2.3.4"); }
    Tvl::AppWidgets::ShortcutList getShortcutActions() override;
    Tvl::Plugin::ExecuteResult execute(
        const QVariantMap &, const QStringList &files, Tvl::Util::IProgress *) override;
    bool isActive() override { return false; }

private:
    QAction m_action { QStringLiteral("Test Action"), this };
};
