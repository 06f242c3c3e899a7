#include "util/FileWindow.h"

#include <QFile>

#include <algorithm>
#include <cstring>

namespace Tvl::Util {

FileWindow::FileWindow() = default;

FileWindow::~FileWindow() = default;

bool FileWindow::open(const QString &path, bool streamed)
{
    close();
    if (!streamed) {
        if (!m_mapped.openMappedOrRead(path))
            return false;
        m_begin = m_mapped.begin();
        m_size = m_mapped.size();
        m_held = m_size;
        m_openedSize = m_end = m_size;
        return true;
    }
    auto file = std::make_unique<QFile>(path);
    // Unbuffered: the pieces go straight into the buffer.
    if (!file->open(QIODevice::ReadOnly | QIODevice::Unbuffered) || file->size() <= 0)
        return false;
    m_file = std::move(file);
    m_size = m_file->size();
    m_openedSize = m_end = m_size;
    if (m_buffer.size() < size_t(pieceSize))
        m_buffer.resize(size_t(pieceSize));
    m_begin = m_buffer.data();
    if (!fill(pieceSize) || available() <= 0) {
        close();
        return false;
    }
    return true;
}

void FileWindow::close()
{
    m_mapped.close();
    m_file.reset();
    m_begin = nullptr;
    m_base = 0;
    m_held = 0;
    m_cursor = 0;
    m_size = 0;
    m_openedSize = 0;
    m_end = 0;
    // A piece's buffer is kept for the next file; one grown for a long record is not.
    if (m_buffer.size() > size_t(pieceSize)) {
        m_buffer.clear();
        m_buffer.shrink_to_fit();
    }
}

void FileWindow::advance(qint64 count)
{
    count = std::clamp<qint64>(count, 0, m_size - position());
    if (count <= available()) {
        m_cursor += count;
        return;
    }
    m_base = position() + count;
    m_cursor = 0;
    m_held = 0;
}

bool FileWindow::fill(qint64 count)
{
    if (!isOpen())
        return false;
    const qint64 wanted = std::min(count, m_size - position());
    if (m_file == nullptr || available() >= wanted)
        return true;
    return readInto(wanted);
}

qint64 FileWindow::endNow()
{
    if (m_file == nullptr && m_mapped.isOpen()) {
        m_end = std::min(m_end, m_mapped.endNow());
        if (m_end < m_size) {
            m_size = std::max(m_end, position());
            m_held = m_size;
        }
    }
    return m_end;
}

bool FileWindow::readInto(qint64 wanted)
{
    // What is left goes to the front, then the buffer fills as far as it holds.
    const qint64 left = available();
    const size_t capacity = size_t(std::max(wanted, pieceSize));
    if (m_buffer.size() < capacity) {
        std::vector<uchar> larger(capacity);
        std::memcpy(larger.data(), data(), size_t(left));
        m_buffer.swap(larger);
    } else if (left > 0 && m_cursor > 0) {
        std::memmove(m_buffer.data(), data(), size_t(left));
    }
    m_begin = m_buffer.data();
    m_base += m_cursor;
    m_cursor = 0;
    m_held = left;
    const qint64 target = std::min<qint64>(qint64(m_buffer.size()), m_size - m_base);
    while (m_held < target) {
        const qint64 at = m_base + m_held;
        if (m_file->pos() != at && !m_file->seek(at))
            return false;
        const qint64 read = m_file->read(reinterpret_cast<char *>(m_buffer.data()) + m_held,
            target - m_held);
        if (read <= 0) {
            // Shorter than when it was opened, or unreadable from here: it ends here.
            m_size = m_end = at;
            return read == 0;
        }
        m_held += read;
    }
    return true;
}

} // namespace Tvl::Util
