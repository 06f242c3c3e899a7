#pragma once

#include <QString>
#include <QStringList>

// What the command line asks of this run.
struct StartupRequest
{
    // Raw files to replay; empty for live acquisition.
    QStringList replayFiles;
    double replaySpeed = 1.0;
    bool replayRepeat = false;
    // Survey configuration to open at start-up; empty for none.
    QString startConfiguration;
    QString startDisplaySet;
    // "yes" when asked to go online.
    QString startOnline;
    // Information for the user about the replay configuration, shown shortly after start.
    QStringList replayNotes;
};
