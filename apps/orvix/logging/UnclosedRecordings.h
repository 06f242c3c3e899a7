#pragma once

#include <QString>
#include <QtGlobal>

#include <vector>

// The start-up check of the log folder. A recording that a crash or a power cut left unclosed
// still has its lock beside the raw file (LogSession) with no running program holding it: its
// raw and result files lose what the crash left behind their last complete record (the zero
// tail of the mapped raw file, a record never finished) and each file cut is logged. Files of a
// running recording (its lock is held) and finished ones (no lock) are not touched.
class UnclosedRecordings
{
public:
    struct Trimmed
    {
        QString path;
        qint64 sizeBefore = 0;
        qint64 sizeAfter = 0;
    };

    // The files cut, raw file before result file.
    static std::vector<Trimmed> trimIn(const QString &folder);
};
