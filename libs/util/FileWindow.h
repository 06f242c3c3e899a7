#pragma once

#include "util/MappedFile.h"

#include <QString>
#include <QtGlobal>

#include <memory>
#include <vector>

class QFile;

namespace Tvl::Util {

// A file's bytes from a cursor that only moves forward. Streamed, the file passes piece by
// piece through a buffer of its own that is reused: many files read at once on many threads
// then cost no mapping and unmapping, and each unmapping interrupts every core that runs one
// of the process's threads. Otherwise the file is mapped whole (or read whole where it cannot
// be mapped), for readers that must see all of it at once.
class FileWindow
{
public:
    // Read at a time when streaming, and so the least a fill holds ahead.
    static constexpr qint64 pieceSize = 1 << 20;

    FileWindow();
    ~FileWindow();
    FileWindow(const FileWindow &) = delete;
    FileWindow &operator=(const FileWindow &) = delete;

    // Closes what is held first; false, with nothing open, when the file is missing, empty or
    // unreadable. Streamed, the first piece is read.
    bool open(const QString &path, bool streamed);
    void close();
    bool isOpen() const { return m_begin != nullptr; }

    // Of the whole file.
    qint64 size() const { return m_size; }
    // In the file, of the cursor.
    qint64 position() const { return m_base + m_cursor; }
    bool atEnd() const { return position() >= m_size; }
    // The bytes held from the cursor on.
    const uchar *data() const { return m_begin + m_cursor; }
    qint64 available() const { return m_held - m_cursor; }
    // Whether what is held runs to the end of the file.
    bool holdsEnd() const { return m_base + m_held >= m_size; }

    // Moves the cursor on, past what is held if need be, never past the end of the file.
    void advance(qint64 count);
    // Holds at least count bytes from the cursor on, or all up to the end of the file; false
    // when the file cannot be read (what is held stays).
    bool fill(qint64 count);
    // In the file, where its bytes end now: where another program cut it shorter or (mapped) its
    // pages were lost, else its size at open. Mapped, asks the file system, so ask after
    // reading; streamed, a read that met the end or failed tells. The window ends there from
    // then on, or at the cursor where that is further.
    qint64 endNow();
    // Whether the count bytes from the cursor on are still the file's (see endNow).
    bool intact(qint64 count) { return position() + count <= endNow(); }
    // Where the file was found to end short of its size at open; -1 while it was not.
    qint64 cutAt() const { return m_end < m_openedSize ? m_end : -1; }

private:
    bool readInto(qint64 wanted);

    MappedFile m_mapped;
    std::unique_ptr<QFile> m_file;
    std::vector<uchar> m_buffer;
    const uchar *m_begin = nullptr;
    // In the file, of m_begin[0].
    qint64 m_base = 0;
    // Valid bytes from m_begin on, and the cursor among them.
    qint64 m_held = 0;
    qint64 m_cursor = 0;
    qint64 m_size = 0;
    qint64 m_openedSize = 0;
    // In the file, where its bytes are known to end.
    qint64 m_end = 0;
};

} // namespace Tvl::Util
