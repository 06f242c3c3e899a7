#pragma once

#include "math/Rect2D.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <set>

// What an add-files run did, for the caller's messages.
struct AddFilesResult
{
    // 0 success; 1 creating the project or saving the index failed; 2 nothing imported;
    // 4 cancelled; 5 not enough free disk space; 6 QPD converter missing; 7 a QPD conversion
    // failed; 9 the raw import failed.
    int32_t status = 2;
    uint64_t pointCount = 0;
    // Files whose points came in.
    int32_t fileCount = 0;
    int32_t elapsedSeconds = 0;
    uint64_t pointsPerSecond = 0;
    QString message;
    Tvl::Math::Rect2D area;
    std::set<int32_t> newFileIds;
    // Files that gave no points; reported, never silently dropped.
    QStringList skippedFiles;
    // Files not imported, one line each with the path and why: read, but their project files
    // could not be written; or no reader could open them; or their point file would have been
    // another file's.
    QStringList unwrittenFiles;
    QStringList unreadFiles;
    QStringList refusedFiles;
    // Raw files that held pings the raw-data processing could not decode, one line each.
    QStringList rawWarnings;
    // Files that changed while they were read (cut shorter, their disk gone), one line each:
    // only what came before the change was imported.
    QStringList readErrors;
};
