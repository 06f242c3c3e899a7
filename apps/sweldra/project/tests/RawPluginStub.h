#pragma once

#include "plugin/PluginInterface.h"

// The raw-data plug-in as the project sees it, for tests that stand in for its processing:
// everything but execute answers as an idle plug-in without a face.
class RawPluginStub : public Tvl::Plugin::PluginInterface
{
public:
    int initialize(Tvl::Plugin::ApplicationInterface *) override { return 1; }
    void onSelectedLineChanged(int, const QString &, int) override { }
    void onProjectOpened(const QString &, const QString &, const QString &) override { }
    QString getDescription() override { return {}; }
    QString getName() override { return {}; }
    QImage getImage() override { return {}; }
    QString getVersion() override { return {}; }
    Tvl::AppWidgets::ShortcutList getShortcutActions() override { return {}; }
    bool isActive() override { return false; }
};
