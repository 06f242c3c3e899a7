#pragma once

#include "data/results/ESSystemInfoContainer.h"
#include "decode/files/PlannedLine.h"

#include <QByteArray>
#include <QString>
#include <QUuid>

// What the logger hands to a session when it opens a pair of files.
struct LogSessionOpenParams
{
    // Full path of the raw file, extension ".tvlraw"; the result file takes the same base.
    QString rawPath;
    // Written as a line record into both files.
    Tvl::Decode::PlannedLine line;
    // The survey configuration as XML, already compressed with qCompress.
    QByteArray configurationBytes;
    // The enabled sounding systems (id, name, kind) for both headers.
    Tvl::Data::ESSystemInfoContainer systems;
    unsigned int remoteSystemId = 0;
    unsigned int sequenceNumber = 0;
    // Number of this file within its recording, 1 for the first.
    unsigned int splitIndex = 1;
    // Shared by all files of one recording.
    QUuid sessionId;
    // The recording's number in this run of the logger (1 for the first), shared by its splits.
    quint64 recordingNumber = 0;
    // Move an existing pair of files at the path aside first (LogFileBackup), as part of the open:
    // a disk slow to answer holds the open, not its caller.
    bool moveAside = false;
};
