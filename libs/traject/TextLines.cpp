/*
 * Splits a byte range into lines on demand. It keeps only a pointer, so the bytes must outlive the
 * object.
 */
#include "traject/TextLines.h"

#include <cstring>

namespace Tvl::Traject {

// A null range gets size 0, so walks over it end at once.
TextLines::TextLines(const uchar *begin, qint64 size)
    : m_begin(begin)
    , m_size(begin ? size : 0)
{ }

TextLines::Line TextLines::lineAt(qint64 offset) const
{
    Line line;
    line.offset = offset;
    const auto *start = m_begin + offset;
    const auto *feed
        = static_cast<const uchar *>(std::memchr(start, '\n', size_t(m_size - offset)));
    // For an offset inside the range the length is at least 1, which keeps the walks advancing.
    // "ab\r\n" has length 4 but text "ab".
    line.length = feed ? (feed - start) + 1 : m_size - offset;
    line.text
        = QString::fromLatin1(reinterpret_cast<const char *>(start), int(line.length)).trimmed();
    return line;
}

std::vector<TextLines::Line> TextLines::linesFrom(qint64 offset) const
{
    std::vector<Line> lines;
    qint64 pos = std::max<qint64>(0, offset);
    // In "ab\ncd", offset 1 and offset 3 both give just "cd".
    if (pos > 0 && pos < m_size && m_begin[pos - 1] != '\n') {
        // Skip the part of a line that began before the offset.
        const auto *feed
            = static_cast<const uchar *>(std::memchr(m_begin + pos, '\n', size_t(m_size - pos)));
        pos = feed ? (feed - m_begin) + 1 : m_size;
    }
    while (pos < m_size) {
        lines.push_back(lineAt(pos));
        pos += lines.back().length;
    }
    return lines;
}

} // namespace Tvl::Traject
