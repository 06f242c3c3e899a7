#include "util/MappedRecords.h"

#include "util/MappedFile.h"

namespace Tvl::Util {

MappedRecords::MappedRecords(const MappedFile &file, qint64 stretch)
    : m_file(file)
    , m_stretch(stretch)
{ }

bool MappedRecords::before(qint64 offset, size_t first, size_t second)
{
    if (offset - m_askedTo >= m_stretch && !ask(offset))
        return false;
    m_marks.push_back({ offset, first, second });
    return true;
}

bool MappedRecords::end(qint64 offset)
{
    return ask(offset);
}

bool MappedRecords::ask(qint64 readTo)
{
    const qint64 end = m_file.endNow();
    for (size_t i = 0; i < m_marks.size() && end < readTo; ++i) {
        const qint64 recordEnd = i + 1 < m_marks.size() ? m_marks[i + 1].offset : readTo;
        if (recordEnd > end) {
            m_kept = m_marks[i];
            return false;
        }
    }
    m_marks.clear();
    m_askedTo = readTo;
    return true;
}

QString changedWhileRead(const QString &path, qint64 at, const QString &what)
{
    return QStringLiteral("%1 changed while it was read (cut shorter, or its disk went away): "
                          "the %2 from byte %3 on were not read")
        .arg(path, what)
        .arg(at);
}

} // namespace Tvl::Util
