#include "plugin/PluginCollection.h"
#include "plugin/PluginInterface.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using Tvl::Plugin::PluginCollection;
using Tvl::Plugin::ShortcutGroup;

namespace {

// A scratch program folder holding copies of the test plug-ins under the given names.
class PluginFolder
{
public:
    void addAccepting(const QString &name) { copy(TVL_TEST_PLUGIN_ACCEPTING, name); }
    void addRefusing(const QString &name) { copy(TVL_TEST_PLUGIN_REFUSING, name); }
    void addText(const QString &name)
    {
        QFile file(m_dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a library\n");
    }
    QString path() const { return m_dir.path(); }

private:
    void copy(const char *from, const QString &name)
    {
        ASSERT_TRUE(QFile::copy(QString::fromUtf8(from), m_dir.filePath(name)));
    }

    QTemporaryDir m_dir;
};

// Remembers the host it was last given.
class HostRecorder : public Tvl::Plugin::PluginInterface
{
public:
    int initialize(Tvl::Plugin::ApplicationInterface *app) override
    {
        host = app;
        ++calls;
        return 1;
    }
    void onSelectedLineChanged(int, const QString &, int) override { }
    void onProjectOpened(const QString &, const QString &, const QString &) override { }
    QString getDescription() override { return {}; }
    QString getName() override { return {}; }
    QImage getImage() override { return {}; }
    QString getVersion() override { return {}; }
    Tvl::AppWidgets::ShortcutList getShortcutActions() override { return {}; }
    Tvl::Plugin::ExecuteResult execute(
        const QVariantMap &, const QStringList &, Tvl::Util::IProgress *) override
    {
        return {};
    }
    bool isActive() override { return false; }

    Tvl::Plugin::ApplicationInterface *host = nullptr;
    int calls = 0;
};

} // namespace

TEST(PluginCollectionTest, NoPluginFileLoadsNothing)
{
    PluginFolder folder;
    PluginCollection collection(folder.path());
    EXPECT_FALSE(collection.loadPlugins(nullptr));
    EXPECT_EQ(collection.drelmIndex, -1);
    EXPECT_EQ(collection.rawDataIndex, -1);
    EXPECT_EQ(collection.backscatterIndex, -1);
    EXPECT_TRUE(collection.plugins.empty());
}

TEST(PluginCollectionTest, PluginsAreListedInTheFixedOrder)
{
    PluginFolder folder;
    // Created in the reverse order, so that directory order cannot decide.
    folder.addAccepting("SW_Backscatter.so");
    folder.addAccepting("SW_Drelm.so");
    PluginCollection collection(folder.path());
    EXPECT_TRUE(collection.loadPlugins(nullptr));
    EXPECT_EQ(collection.drelmIndex, 0);
    EXPECT_EQ(collection.rawDataIndex, -1);
    EXPECT_EQ(collection.backscatterIndex, 1);
    ASSERT_EQ(collection.plugins.size(), 2u);
    EXPECT_EQ(collection.plugins[0]->getVersion(), "1.2.3.4");
}

TEST(PluginCollectionTest, OnlyExactFileNamesAreLoaded)
{
    PluginFolder folder;
    for (const char *name : { "libSW_Drelm.so", "sw_drelm.so", "SW_Drelm.so.1", "SW_Drelm.dll",
             "SW_RawData", "SW_RawData.so.bak" })
        folder.addAccepting(name);
    PluginCollection collection(folder.path());
    EXPECT_FALSE(collection.loadPlugins(nullptr));
    EXPECT_EQ(collection.drelmIndex, -1);
    EXPECT_EQ(collection.rawDataIndex, -1);
}

TEST(PluginCollectionTest, BadOrRefusingPluginsLeaveTheOthersLoaded)
{
    PluginFolder folder;
    folder.addRefusing("SW_Drelm.so");
    folder.addText("SW_RawData.so");
    folder.addAccepting("SW_Backscatter.so");
    PluginCollection collection(folder.path());
    EXPECT_TRUE(collection.loadPlugins(nullptr));
    EXPECT_EQ(collection.drelmIndex, -1);
    EXPECT_EQ(collection.rawDataIndex, -1);
    EXPECT_EQ(collection.backscatterIndex, 0);
    EXPECT_EQ(collection.plugins.size(), 1u);
}

TEST(PluginCollectionTest, SecondLoadDoesNothing)
{
    PluginFolder folder;
    folder.addAccepting("SW_Drelm.so");
    PluginCollection collection(folder.path());
    ASSERT_TRUE(collection.loadPlugins(nullptr));
    folder.addAccepting("SW_Backscatter.so");
    EXPECT_FALSE(collection.loadPlugins(nullptr));
    EXPECT_EQ(collection.backscatterIndex, -1);
    EXPECT_EQ(collection.plugins.size(), 1u);
}

TEST(PluginCollectionTest, RootObjectAnswersBothInterfaceNames)
{
    PluginFolder folder;
    folder.addAccepting("SW_Drelm.so");
    PluginCollection collection(folder.path());
    ASSERT_TRUE(collection.loadPlugins(nullptr));
    auto *object = dynamic_cast<QObject *>(collection.plugins[0]);
    ASSERT_NE(object, nullptr);
    EXPECT_NE(object->qt_metacast("Tvl.Plugin.Interface"), nullptr);
    EXPECT_NE(object->qt_metacast("Tvl::Plugin::PluginInterface"), nullptr);
    EXPECT_EQ(object->qt_metacast("Tvl.Other.Interface"), nullptr);
}

TEST(PluginCollectionTest, ShortcutGroupsContinueTheCallersNumbering)
{
    PluginFolder folder;
    folder.addAccepting("SW_Drelm.so");
    PluginCollection collection(folder.path());
    ASSERT_TRUE(collection.loadPlugins(nullptr));
    QList<ShortcutGroup> groups { ShortcutGroup {}, ShortcutGroup {} };
    EXPECT_EQ(collection.collectShortcutActions(groups), 1);
    ASSERT_EQ(groups.size(), 3);
    EXPECT_EQ(groups[2].position, 2);
    EXPECT_EQ(groups[2].name, "Test Plug-in");
    EXPECT_EQ(groups[2].actions.size(), 1);

    PluginCollection empty(QTemporaryDir().path());
    EXPECT_EQ(empty.collectShortcutActions(groups), 0);
    EXPECT_EQ(groups.size(), 3);
}

TEST(PluginCollectionTest, ANewHostReachesEveryListedPlugin)
{
    PluginCollection collection(QStringLiteral("/nonexistent"));
    HostRecorder first;
    HostRecorder second;
    collection.plugins = { &first, &second };
    auto *window = reinterpret_cast<Tvl::Plugin::ApplicationInterface *>(&collection);
    collection.setHost(window);
    EXPECT_EQ(collection.host(), window);
    EXPECT_EQ(first.host, window);
    EXPECT_EQ(second.host, window);
    // The window going away leaves no plug-in holding it.
    collection.setHost(nullptr);
    EXPECT_EQ(first.host, nullptr);
    EXPECT_EQ(second.host, nullptr);
    EXPECT_EQ(first.calls, 2);
    collection.plugins.clear();
}
