/*
 * Loads the built plug-in library as a host does and checks first its metadata, then one instance
 * from initialize to unload. The second test is a single sequence in which each step relies on the
 * ones before. The ping requests counted by FakeApplication show when the editor fetches a line.
 */
#include "DrelmWidget.h"
#include "FakeApplication.h"
#include "SbePlot.h"

#include "planning/geolocators/GLCollectionWrapper.h"
#include "plugin/PluginInterface.h"
#include "testing/ReferenceTool.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPluginLoader>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace Tvl;

TEST(SWPluginDrelmTest, MetadataAsTheHostAndQtplugininfoSeeIt)
{
    QPluginLoader loader(QStringLiteral(TVL_DRELM_PLUGIN));
    // The metadata is read without creating the plug-in's instance.
    const QJsonObject meta = loader.metaData();
    EXPECT_EQ(meta.value("IID").toString(), QStringLiteral("Tvl.SW.Plugin.Drelm"));
    EXPECT_EQ(meta.value("className").toString(), QStringLiteral("SWPluginDrelm"));
    EXPECT_FALSE(meta.value("debug").toBool());
    EXPECT_TRUE(meta.value("MetaData").toObject().isEmpty());

    // The checks above need no tool; those below repeat them on the tool's output.
    if (QStandardPaths::findExecutable("qtplugininfo").isEmpty())
        TVL_MISSING_TOOL("qtplugininfo is not installed");
    QProcess info;
    info.start("qtplugininfo", { "--full-json", QFileInfo(QStringLiteral(TVL_DRELM_PLUGIN)).absoluteFilePath() });
    // Also false if the process could not be started, which ends the test here.
    ASSERT_TRUE(info.waitForFinished(30000));
    const QByteArray out = info.readAllStandardOutput();
    EXPECT_TRUE(out.contains("\"IID\": \"Tvl.SW.Plugin.Drelm\"")) << out.constData();
    EXPECT_TRUE(out.contains("\"className\": \"SWPluginDrelm\"")) << out.constData();
    // No metadata of its own: the key is left out.
    EXPECT_FALSE(out.contains("\"MetaData\"")) << out.constData();
}

TEST(SWPluginDrelmTest, TheWindowComesOnFirstUseAndLinesOnlyWhileShown)
{
    QPluginLoader loader(QStringLiteral(TVL_DRELM_PLUGIN));
    auto *plugin = qobject_cast<Plugin::PluginInterface *>(loader.instance());
    // Null if the library fails to load or its object lacks the interface; the loader's error text
    // helps to tell which.
    ASSERT_NE(plugin, nullptr) << loader.errorString().toStdString();
    QTemporaryDir dir;
    FakeApplication host;
    host.settingsPath = dir.filePath("host.ini");
    host.rawFolder = dir.path();
    {
        // The block ends the life of settings, which writes the value to the file before the
        // plug-in is initialized.
        QSettings settings(host.settingsPath, QSettings::IniFormat);
        settings.setValue("SbeAppSettings/RawUserDefinedFolder", false);
    }
    EXPECT_EQ(plugin->initialize(&host), 1);
    EXPECT_EQ(plugin->getName(), QStringLiteral("Single Beam Editor"));
    EXPECT_EQ(plugin->getVersion(), QStringLiteral("0.0.0.0"));
    EXPECT_TRUE(plugin->getImage().isNull());
    EXPECT_FALSE(plugin->isActive());

    // Asking for the actions must not open the window, hence the second isActive check.
    const AppWidgets::ShortcutList actions = plugin->getShortcutActions();
    EXPECT_GE(actions.size(), 18);
    EXPECT_FALSE(plugin->isActive());

    // No window yet, so the new line must not cause a request for pings.
    plugin->onSelectedLineChanged(3, dir.filePath("L3.tvlres"), 0);
    EXPECT_EQ(host.pingRequests, 0);

    // execute is not told a line, so the host's selection is set beforehand.
    host.selectedId = 5;
    host.selectedPath = dir.filePath("L5.tvlres");
    // The host does not own the service. As a local it lives until the test ends, after the
    // unload.
    GL::GLCollectionWrapper service;
    host.geoLocators = &service;
    const Plugin::ExecuteResult result = plugin->execute({}, {}, nullptr);
    // execute does not return the window, so it is looked up among the application's top-level
    // widgets.
    Drelm::DrelmWidget *window = nullptr;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *w = qobject_cast<Drelm::DrelmWidget *>(top))
            window = w;
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->plot()->geoLocatorAccess(), &service)
        << "the host's service reaches the plot";
    EXPECT_EQ(result.status, 1);
    EXPECT_TRUE(result.message.isEmpty());
    EXPECT_TRUE(plugin->isActive());
    // Exactly one request, made by execute. The host delivers an empty ping list here, and the
    // status is still 1.
    EXPECT_EQ(host.pingRequests, 1);
    EXPECT_FALSE(plugin->getImage().isNull());

    // The same call as before execute, but with the window shown it now fetches the line: the
    // count goes from 1 to 2.
    plugin->onSelectedLineChanged(6, dir.filePath("L6.tvlres"), 16);
    EXPECT_EQ(host.pingRequests, 2);
    // The window goes with the plug-in, while the application runs.
    EXPECT_TRUE(loader.unload());
}
