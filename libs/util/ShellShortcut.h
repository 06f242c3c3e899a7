#pragma once

#include <QString>

namespace Tvl::Util {

// A shortcut to a folder among the user's favourites: here a symbolic link named linkName in
// userLinksFolder(). A link cannot carry the description and icon; they are kept for the
// caller only.
struct ShellShortcut
{
    QString target;
    QString linkName; // with ".lnk"
    QString description;
    QString iconPath;
    int iconIndex = 0;

    // Replaces an existing shortcut of that name; true when the link was made.
    bool create() const;
};

// The user's data folder + "/Tarvelin/Links", made when missing.
QString userLinksFolder();

} // namespace Tvl::Util
