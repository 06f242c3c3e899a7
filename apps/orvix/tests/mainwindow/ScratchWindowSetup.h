#pragma once

#include "mainwindow/Orvix.h"
#include "util/widgets/IUserPrompt.h"

#include <memory>

// A main window whose instance lock, planned lines and shortcut keys stay in the test's folder.
inline OrvixSetup scratchWindowSetup(
    const QString &folder, std::shared_ptr<Tvl::Util::IUserPrompt> prompt)
{
    OrvixSetup setup;
    setup.instanceMutexFolder = folder;
    setup.plannedLinesFile = folder + QStringLiteral("/LinePlanning.csv");
    setup.shortcutFile = folder + QStringLiteral("/ShortcutKeys.ini");
    setup.prompt = std::move(prompt);
    return setup;
}
