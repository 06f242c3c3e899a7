#pragma once

#include <QString>

#include <functional>

// A file that is there but that its reader refuses (damaged, another program's, written by a
// later version) is the user's only copy of it. It is copied aside whole, to
// "<path>.unreadable-<yyyyMMdd-hhmmss>" in UTC ("_1", "_2", ... added when one of that second
// is there), so that a new file can take its place without a byte of the old one being lost.
// The file stays at its path until the new one is written over it.
namespace Tvl::Util::UnreadableFile {

enum class Outcome {
    Read, // the reader took the file
    Missing, // there was no file: a new one may be written there
    SetAside, // refused and copied aside: a new one may be written over it
    Left, // refused and could not be copied: it must never be written over
};

// The reader returns false, with its reason in the error, for a file it cannot take. For a
// refused file that was there the error goes on to say where it went, or that it stays.
using Reader = std::function<bool(QString *error)>;
Outcome read(const QString &path, const Reader &reader, QString *error);

// read, and for a file set aside the writer puts what was read in its place at once, so that
// the next open reads it whole and sets nothing aside again; a write that fails is told with
// its reason in place of the new file.
using Writer = std::function<bool(QString *error)>;
Outcome readInPlace(
    const QString &path, const Reader &reader, const Writer &writer, QString *error);

// readInPlace, for a file that is written whatever its reader found (a program's settings, which
// Qt writes at any sync): one that cannot be copied aside gets the copy's name as a second name
// instead, and what was read is written at its path. The file never leaves its path: a write that
// fails leaves it there, read as before. Left only when it can be neither copied nor named: then
// nothing may be written over it (what was read stays readable there) until a copy is kept. A
// second name is the same file: what takes the path must do so by a rename (FileReplacement,
// QSaveFile), never by writing into it.
Outcome readInPlaceOrMoveAside(
    const QString &path, const Reader &reader, const Writer &writer, QString *error);

// Whether a copy aside of the file as it is now (by the names read gives) is there.
bool copyKept(const QString &path);

} // namespace Tvl::Util::UnreadableFile
