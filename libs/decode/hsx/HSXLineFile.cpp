/*
 * Reads a mapped text file line by line and gathers the lines into record groups. open() uses the
 * same readGroup() for the header and remembers where it ended, so that rewind() returns to the
 * first data group. peekLine() finds a line without moving, and only readGroup() advances the
 * position past lines it has accepted.
 */
#include "decode/hsx/HSXLineFile.h"

#include "decode/files/ChangedWhileRead.h"

#include <QFileInfo>

#include <cstring>

namespace Tvl::Decode::Hsx {

bool HSXLineFile::open(const QString &path)
{
    m_header = HSXHeader();
    m_position = m_dataStart = 0;
    m_readError.clear();
    if (!m_file.open(path))
        return false;
    m_path = path;
    // Any suffix other than HSX makes the file a companion, even when it is the one the user
    // opened.
    m_companion = QFileInfo(path).suffix().compare(QLatin1String("HSX"), Qt::CaseInsensitive) != 0;
    QStringList lines;
    for (;;) {
        const HSXGroup group = readGroup();
        if (group.isEmpty())
            break;
        // Neighbouring header lines may share a group when their second and third fields happen to
        // read as the same device and a time, so every record is taken. Only the keyword lines go
        // to the header.
        for (const QStringList &record : group.records)
            lines.append(record.first());
        if (!lines.isEmpty() && lines.last().left(3) == QLatin1String("EOH"))
            break;
    }
    // Without an "EOH" line the loop runs to the end, and no data groups are left after it.
    m_dataStart = m_position;
    m_header.parse(lines);
    if (lines.isEmpty()) {
        m_file.close();
        return false;
    }
    return true;
}

void HSXLineFile::close()
{
    m_file.close();
    m_position = m_dataStart = 0;
}

int HSXLineFile::progressPercent() const
{
    if (!m_file.isOpen() || m_file.size() == 0)
        return 0;
    // Multiplied before dividing, since the integer quotient alone would be 0 until the end.
    return int(m_position * 100 / m_file.size());
}

bool HSXLineFile::isKeywordLine(const QString &line)
{
    if (line.size() < 3)
        return false;
    bool upper = false;
    // One capital among the first three characters is enough, so "SB2" and "EC1" count while a
    // data line starting with "12.5" does not.
    for (int k = 0; k < 3; ++k)
        upper = upper || (line[k] >= QLatin1Char('A') && line[k] <= QLatin1Char('Z'));
    return upper && (line.size() == 3 || line[3] == QLatin1Char(' '));
}

bool HSXLineFile::deviceAndTime(const QString &line, int &device, double &time)
{
    const QStringList tokens = line.split(QLatin1Char(' '));
    if (tokens.size() < 3)
        return false;
    bool deviceOk = false;
    bool timeOk = false;
    const int d = tokens[1].toInt(&deviceOk);
    const double t = tokens[2].toDouble(&timeOk);
    // The outputs are written only when both values parse.
    if (!deviceOk || !timeOk)
        return false;
    device = d;
    time = t;
    return true;
}

bool HSXLineFile::peekLine(QString &line, qint64 &next) const
{
    if (!m_file.isOpen())
        return false;
    const char *begin = reinterpret_cast<const char *>(m_file.begin());
    const qint64 size = m_file.size();
    // The bound leaves room for the two-character line end. A lone CR or LF does not end a line
    // and stays in its text.
    for (qint64 at = m_position; at + 1 < size; ++at) {
        if (begin[at] == '\r' && begin[at + 1] == '\n') {
            line = QString::fromLocal8Bit(begin + m_position, int(at - m_position));
            next = at + 2;
            return true;
        }
    }
    return false;
}

HSXGroup HSXLineFile::readGroup()
{
    HSXGroup group;
    const qint64 start = m_position;
    QString line;
    qint64 next = 0;
    while (peekLine(line, next)) {
        if (isKeywordLine(line)) {
            const QString keyword = line.left(3);
            if (group.isEmpty()) {
                if (!deviceAndTime(line, group.device, group.time)) {
                    group.device = -1;
                    group.time = 0.0;
                }
            } else {
                int device = 0;
                double time = 0.0;
                bool seen = false;
                for (const QStringList &record : group.records)
                    seen = seen || record.first().left(3) == keyword;
                // A group ends at another device, at a line without device and time, or at a
                // repeated keyword. After RAW, QUA and POS of device 0, the next RAW of device 0
                // starts a new group. Times are not compared. The position has not moved past this
                // line, so the next call reads it again.
                if (!deviceAndTime(line, device, time) || device != group.device || seen)
                    break; // starts the next group
            }
            group.records.push_back(QStringList { line });
        } else if (!group.isEmpty()) {
            group.records.back().append(line);
        }
        // A continuation line before the group's first record is passed over.
        m_position = next;
    }
    // Lines are taken from the mapping after their ends were found: they are the file's only
    // when they end by where the file now ends.
    if (!group.isEmpty()
        && !recordIntact(m_file, start, m_position - start, m_path, QStringLiteral("lines"),
            m_readError)) {
        // Moving to the end makes atEnd() true, so reading stops here instead of trying the same
        // bytes again.
        m_position = m_file.size();
        return HSXGroup();
    }
    if (group.isEmpty())
        endsWhole(m_file, m_position, m_path, QStringLiteral("lines"), m_readError);
    return group;
}

} // namespace Tvl::Decode::Hsx
