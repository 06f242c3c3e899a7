#pragma once

#include <QString>

class ICommandContext;
class IHelpAndToolsViews;

namespace Tvl::Plugin {
class PluginInterface;
}
namespace Tvl::Util {
class HelpLauncher;
}

// The help menu's manual and about box, the plug-ins (single-beam editor, backscatter
// processor), the folders shown in the file browser, the screenshot export, the OpenGL test and
// the points file viewer.
class HelpAndToolsCommands
{
public:
    // pointsFolder: the folder of the last points file viewed, kept by the window.
    HelpAndToolsCommands(ICommandContext &context, Tvl::Util::HelpLauncher &help,
        QString &pointsFolder, IHelpAndToolsViews &views);
    ~HelpAndToolsCommands();

    void helpContents();
    void about();
    // The loaded plug-in at that index run; nothing for another index.
    void runPlugin(int index);
    void singleBeamEditor();
    // The single-beam editor while its window is open; null otherwise.
    static Tvl::Plugin::PluginInterface *openSingleBeamEditor();
    void backscatterProcessor();
    // The folder in the file browser; a warning when it is no folder.
    void exploreFolder(const QString &folder);
    void exploreProject();
    void exploreAppData();
    void exploreImportPointsFolder();
    void exploreProgramFolder();
    void exploreProgramDataFolder();
    void exportScreenShot();
    void testOpenGL();
    // A points file chosen and shown in the project's coordinate system.
    void viewPointsFile();

private:
    ICommandContext &m_context;
    Tvl::Util::HelpLauncher &m_help;
    QString &m_pointsFolder;
    IHelpAndToolsViews &m_views;
};
