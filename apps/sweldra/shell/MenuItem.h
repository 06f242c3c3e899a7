#pragma once

#include <cstddef>

// One line of the main window's menus, in the order the entries appear: an action, a
// separator, a submenu (filled by the lines naming it as parent) or the undo and redo pair.
struct MenuItem
{
    enum Kind
    {
        Action,
        Separator,
        Submenu,
        UndoRedo
    };
    enum Flag : unsigned
    {
        Checkable = 1,
        Checked = 2,
        // The shortcut works in every window of the program.
        AppWide = 4
    };

    Kind kind;
    const char *menu;
    const char *text;
    const char *name;
    const char *shortcut;
    const char *icon;
    const char *toolTip;
    unsigned flags;
    // The main window's slot; with an argument >= 0 the slot takes that int.
    const char *slot;
    int argument;
    // A grid attribute icon id, 0 for none.
    int attributeImage;
};

// The six menus of the menu bar in order: object name and title.
struct TopMenu
{
    const char *name;
    const char *title;
};

const MenuItem *mainMenuItems(std::size_t &count);
const TopMenu *topMenus(std::size_t &count);
