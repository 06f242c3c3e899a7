/*
 * Creates a shell shortcut from the given target, name and description, using the running
 * program's own file as its icon.
 */
#include "shell/LinkShortcutWriter.h"

#include "util/ShellShortcut.h"

#include <QCoreApplication>

bool LinkShortcutWriter::writeShortcut(
    const QString &target, const QString &linkName, const QString &description)
{
    Tvl::Util::ShellShortcut link;
    link.target = target;
    link.linkName = linkName;
    link.description = description;
    link.iconPath = QCoreApplication::applicationFilePath();
    return link.create();
}
