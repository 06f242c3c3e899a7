#pragma once

#include <QString>
#include <QtGlobal>

#include <vector>

namespace Tvl::Traject {

// The lines of a byte range: each up to and including its line feed; bytes after the last
// line feed make a last line too, so a file without a final line feed loses nothing.
class TextLines
{
public:
    struct Line
    {
        qint64 offset = 0; // of the line's first byte in the range
        qint64 length = 0; // bytes, line feed included
        QString text; // Latin-1, trimmed
    };

    TextLines(const uchar *begin, qint64 size);

    // The lines from offset on; the first one only when offset starts a line.
    std::vector<Line> linesFrom(qint64 offset) const;
    // Calls f(line) for every line in order until it returns false.
    template <typename F> void forEach(F f) const
    {
        qint64 pos = 0;
        while (pos < m_size) {
            const Line line = lineAt(pos);
            pos += line.length;
            if (!f(line))
                return;
        }
    }

    Line lineAt(qint64 offset) const;
    qint64 size() const { return m_size; }

private:
    const uchar *m_begin;
    qint64 m_size;
};

} // namespace Tvl::Traject
