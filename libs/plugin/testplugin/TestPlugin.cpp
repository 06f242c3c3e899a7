#include "TestPlugin.h"

int TestPlugin::initialize(Tvl::Plugin::ApplicationInterface *)
{
    return TVL_TEST_PLUGIN_ACCEPTS;
}

Tvl::AppWidgets::ShortcutList TestPlugin::getShortcutActions()
{
    return { &m_action };
}

Tvl::Plugin::ExecuteResult TestPlugin::execute(
    const QVariantMap &, const QStringList &files, Tvl::Util::IProgress *)
{
    return { Tvl::Plugin::ExecuteResult::DoneWindowOpened, QString(), files };
}
