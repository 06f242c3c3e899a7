#pragma once

#include <QString>

namespace Tvl::Util {

// The lock file beside a raw file that its recorder holds while it writes the file.
QString recordingLockPath(const QString &rawPath);

// What the lock beside a raw file tells of its recording.
struct RecordingLockState
{
    enum Kind
    {
        Free, // no lock, or one whose program is gone: the file may be read
        Recording, // a running program holds it, here or on another machine
        Unjudged, // the lock cannot be read: whether the file is recorded is not known
    };
    Kind kind = Free;
    // For Recording and Unjudged: the sentence that names the lock and why it counts.
    QString note;
};

// A lock that a program left behind when it ended counts for nothing, however old or new. A
// lock of another machine cannot be told stale from here: it counts while its raw file is
// being written (changed within the last few minutes), so that one copied along with a raw
// folder does not count for ever.
RecordingLockState recordingLockState(const QString &rawPath);
// Whether the raw file must be left alone: a recording holds it or its lock cannot be judged.
bool isBeingRecorded(const QString &rawPath);

} // namespace Tvl::Util
