#pragma once

#include "mainwindow/StartupRequest.h"

#include <QStringList>

class ReplayConfigCache;

// Orvix [file] [-key[=value]] ...: a raw file ("tvlraw") to replay or a
// survey configuration ("xml") to open, and the options repeat, speed,
// displayset and online. Options count only after a file argument.
class CommandLine
{
public:
    static constexpr double minimumReplaySpeed = 0.1;

    explicit CommandLine(const ReplayConfigCache &replayCache);

    // arguments: as QCoreApplication gives them, the program first.
    StartupRequest read(const QStringList &arguments) const;

    // Reads the options of the arguments after the file into the request.
    static void readOptions(const QStringList &options, StartupRequest &request);

private:
    const ReplayConfigCache &m_replayCache;
};
