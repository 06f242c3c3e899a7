#pragma once

#include <QString>

#include <memory>

class MainWindow;
class ShortcutSettings;

// The main window's layout and settings: the docks and tool bars with their icon size, the
// views' and the commands' settings, the layout backup file and the keyboard shortcuts.
class MainWindowLayout
{
public:
    explicit MainWindowLayout(MainWindow &window);
    ~MainWindowLayout();

    // "LayoutBackup.ini" in the user's local application data.
    static QString backupPath();
    // Empty outside the suite's own settings folder.
    static QString shortcutFilePath();

    // Once, at construction: the default layout recorded, the user's layout and settings read.
    void restore();
    void save();
    // The tool bars' icon size from the checked size entry.
    void applyToolbarHeight();
    // Once the actions and the plug-ins exist: the shortcut file's keys.
    void setupShortcuts();
    ShortcutSettings &shortcuts() const { return *m_shortcuts; }

    // After the user's yes.
    void restoreDefault();
    void loadBackup();
    void saveBackup();

private:
    // The size entry nearest to the size checked, the icons following.
    void setToolbarIconSize(int size);
    // 16, 20, 24 or 32 by the checked size entry; 24 without one.
    int checkedToolbarSize() const;

    MainWindow &m_window;
    std::unique_ptr<ShortcutSettings> m_shortcuts;
};
