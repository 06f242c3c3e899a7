#pragma once

#include "decode/hsx/HSXGroup.h"
#include "decode/hsx/HSXHeader.h"
#include "util/MappedFile.h"

#include <QString>

namespace Tvl::Decode::Hsx {

// One HSX text file, main or companion: the header lines up to "EOH", then record groups
// read from a position that rewinds to the data start. Lines end at CR LF; bytes after
// the last CR LF are not read.
class HSXLineFile
{
public:
    // False when the file cannot be read or holds no keyword line.
    bool open(const QString &path);
    void close();
    bool isOpen() const { return m_file.isOpen(); }

    // The next group; empty at the end.
    HSXGroup readGroup();
    void rewind() { m_position = m_dataStart; }
    bool atEnd() const { return m_position >= m_file.size(); }
    // Read position from the file's start, in per cent of its size.
    int progressPercent() const;

    // Empty while the file held what was read; else names the file another program cut shorter
    // while it was read (or whose disk went away) and the byte from which it was not read.
    const QString &readError() const { return m_readError; }

    bool isCompanion() const { return m_companion; }
    const HSXHeader &header() const { return m_header; }

    static bool isKeywordLine(const QString &line);
    // Device and time of a keyword line; false when either does not parse.
    static bool deviceAndTime(const QString &line, int &device, double &time);

private:
    // The line at the position; false at the end. Does not move.
    bool peekLine(QString &line, qint64 &next) const;

    Util::MappedFile m_file;
    QString m_path;
    QString m_readError;
    qint64 m_position = 0;
    qint64 m_dataStart = 0;
    bool m_companion = false;
    HSXHeader m_header;
};

} // namespace Tvl::Decode::Hsx
