#include "util/MappedFile.h"

#include "util/TextFiles.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <limits>
#include <new>
#include <utility>

#ifdef Q_OS_UNIX
#include <sys/mman.h>
#endif

namespace Tvl::Util {

MappedFile::MappedFile() = default;

MappedFile::MappedFile(const QString &path, qint64 threshold)
    : m_threshold(threshold)
{
    open(path);
}

MappedFile::MappedFile(MappedFile &&other) noexcept
    : m_begin(std::exchange(other.m_begin, nullptr))
    , m_end(std::exchange(other.m_end, nullptr))
    , m_mapped(std::exchange(other.m_mapped, false))
    , m_data(std::move(other.m_data))
    , m_file(std::move(other.m_file))
    , m_guard(std::move(other.m_guard))
    , m_threshold(other.m_threshold)
{
    // The copy of a small file moved with its array; the pointers follow it.
    if (!m_mapped && m_begin) {
        m_begin = reinterpret_cast<const uchar *>(m_data.constData());
        m_end = m_begin + m_data.size();
    }
}

MappedFile::~MappedFile()
{
    close();
}

MappedFile MappedFile::fromFileMapped(const QString &path, bool mapAlways)
{
    MappedFile file;
    file.setThreshold(mapAlways ? 1 : 0);
    file.open(path);
    return file;
}

bool MappedFile::open(const QString &path)
{
    if (m_begin || m_file)
        close();
    m_openError.clear();
    const qint64 size = QFileInfo(path).size();
    m_mapped = size > m_threshold;
    if (m_mapped) {
        try {
            m_file = std::make_unique<QFile>(path);
            if (!m_file->open(QIODevice::ReadOnly)) {
                m_openError = m_file->errorString();
                m_mapped = false;
                return false;
            }
            uchar *mapping = m_file->map(0, size);
            if (!mapping) {
                m_openError = m_file->errorString();
                m_mapped = false;
                return false;
            }
            m_begin = mapping;
            m_end = m_begin + size;
            m_guard = MappingGuard(mapping, size, path);
            return true;
        } catch (const std::bad_alloc &) {
            close();
            m_openError = QStringLiteral("Not enough memory");
            return false;
        }
    }
    try {
        if (!readFileBytes(m_data, path)) {
            m_data.clear();
            return false;
        }
    } catch (const std::bad_alloc &) {
        m_data.clear();
        m_openError = QStringLiteral("Not enough memory");
        return false;
    }
    m_begin = reinterpret_cast<const uchar *>(m_data.constData());
    m_end = m_begin + m_data.size();
    return true;
}

qint64 MappedFile::cutAt() const
{
    if (!m_mapped || !m_file)
        return -1;
    const qint64 now = m_file->size();
    return now < size() ? now : -1;
}

qint64 MappedFile::endNow() const
{
    qint64 end = size();
    const qint64 lost = lostAt();
    if (lost >= 0)
        end = std::min(end, lost);
    const qint64 cut = cutAt();
    if (cut >= 0)
        end = std::min(end, cut);
    return end;
}

bool MappedFile::openMappedOrRead(const QString &path)
{
    const qint64 threshold = m_threshold;
    m_threshold = 0;
    bool opened = open(path);
    if (!opened) {
        m_threshold = std::numeric_limits<qint64>::max();
        opened = open(path);
    }
    m_threshold = threshold;
#ifdef Q_OS_UNIX
    // Only a hint: the kernel reads further ahead.
    if (opened && m_mapped)
        ::madvise(const_cast<uchar *>(m_begin), size_t(size()), MADV_SEQUENTIAL);
#endif
    return opened;
}

void MappedFile::close()
{
    m_begin = nullptr;
    m_end = nullptr;
    m_mapped = false;
    m_data.clear();
    m_guard.release();
    if (m_file) {
        // Closing the file also removes its mappings.
        m_file->close();
        m_file.reset();
    }
}

} // namespace Tvl::Util
