#pragma once

#include <QString>
#include <QtGlobal>

#include <vector>

namespace Tvl::Util {

class MappedFile;

// For a reader that walks a mapped file's records in file order and stores what it reads. The
// zeros after a cut read as records without a fault, so where the file now ends is asked of the
// file system once per stretch and at the end; the records read before a question are the
// file's only when they end by there, and what was stored from the others is undone.
class MappedRecords
{
public:
    // What the reader had stored (the sizes of up to two lists) before the record at offset.
    struct Mark
    {
        qint64 offset = 0;
        size_t first = 0;
        size_t second = 0;
    };

    // stretch: bytes read between two questions, each a call into the kernel.
    explicit MappedRecords(const MappedFile &file, qint64 stretch = 512 * 1024);

    // Before the record at offset is read. False when one read before reaches past where the
    // file now ends: the reader keeps what kept() names and stops.
    bool before(qint64 offset, size_t first, size_t second = 0);
    // Once the records read end at offset; false as before.
    bool end(qint64 offset);
    // After a false answer: the first record not read and what was stored before it.
    const Mark &kept() const { return m_kept; }

private:
    bool ask(qint64 readTo);

    const MappedFile &m_file;
    qint64 m_stretch = 0;
    qint64 m_askedTo = 0;
    std::vector<Mark> m_marks;
    Mark m_kept;
};

// For the user, of a file another program cut shorter while it was read (or whose disk went
// away): "<path> changed while it was read (cut shorter, or its disk went away): the <what>
// from byte <at> on were not read".
QString changedWhileRead(const QString &path, qint64 at, const QString &what);

} // namespace Tvl::Util
