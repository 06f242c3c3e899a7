#pragma once

#include <QString>

// The main window's title for the applied survey configuration.
namespace WindowTitle {

extern const char *const replayPrefix; // "REPLAY - "
extern const char *const remoteDisplayPrefix; // "REMOTE DISPLAY - "

QString forConfiguration(const QString &configurationPath, bool fileExists, bool replaying,
    bool remoteDisplay, const QString &applicationName);

QString withRemoteDisplayPrefix(const QString &title);
QString withoutRemoteDisplayPrefix(const QString &title);

} // namespace WindowTitle
