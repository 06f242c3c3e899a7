#pragma once

#include <QString>

// Writes the user's quick-access links ("Project.lnk", "Source.lnk"), replacing one of the
// same name.
class IShortcutWriter
{
public:
    virtual ~IShortcutWriter() = default;
    virtual bool writeShortcut(
        const QString &target, const QString &linkName, const QString &description)
        = 0;
};
