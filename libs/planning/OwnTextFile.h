#pragma once

#include <QString>
#include <QStringList>

// The subsystem's own text files: UTF-16 little-endian with a byte-order mark,
// written whole through a save file so that a failed write keeps the old file.
namespace Tvl::Planning {

bool writeUtf16File(const QString &path, const QString &text, QString *error);
// Other systems' files: UTF-8 without byte-order mark, through a save file too.
bool writeUtf8File(const QString &path, const QString &text, QString *error);
// Every line without its CR LF or LF; a byte-order mark picks UTF-8, UTF-16 or
// UTF-32, else the local 8-bit encoding. False when the file cannot be read.
bool readTextFileLines(const QString &path, QStringList &lines, QString *error);
// The number after "Version=" in a header line, every digit of it; 0 when there is none.
int headerVersion(const QString &line);

// What a reader made of a file's data lines: how many there were and how many it could not take
// whole. A line of nothing but separators and blanks is no data line: nothing of it is lost.
struct DataLines
{
    int count = 0;
    int refused = 0;
};
bool holdsNothing(const QString &line);
// "3 of the 7 data lines of <path> could not be read." and the like.
QString refusedLinesText(const QString &path, const DataLines &lines);

// Reads a collection that is to be written back, which would lose what the reader skips: a file
// of a later version than the collection writes is refused and leaves it empty; one with a data
// line the reader could not take is refused too, the collection then holding what was read.
template <typename Collection>
bool readFileForUpdate(Collection &collection, const QString &path, QString *error)
{
    int version = 0;
    DataLines lines;
    if (!collection.readFile(path, error, &version, &lines))
        return false;
    if (version > Collection::fileVersion) {
        collection.clear();
        if (error)
            *error = QStringLiteral("%1 was written by a later version.").arg(path);
        return false;
    }
    if (lines.refused == 0)
        return true;
    if (error)
        *error = refusedLinesText(path, lines);
    return false;
}

} // namespace Tvl::Planning
