#pragma once

#include "project/IShortcutWriter.h"

// The project's quick-access links as the user's shell shortcuts, with the program as icon.
class LinkShortcutWriter : public IShortcutWriter
{
public:
    bool writeShortcut(
        const QString &target, const QString &linkName, const QString &description) override;
};
