/*
 * Stands in for the kit with records held in memory, keyed by path. Opening a file points m_open
 * at its record list; reads, flag writes and updates work only while that pointer is set, and
 * closing clears it. Counters record the calls for a test to check.
 */
#include "platform/hs2/Hs2KitSimulated.h"

#include <cstring>

namespace Tvl::Platform {

void Hs2KitSimulated::addFile(const QByteArray &latin1Path, const std::vector<QByteArray> &records)
{
    m_files.insert(latin1Path, records);
}

bool Hs2KitSimulated::isAvailable() const
{
    return true;
}

QString Hs2KitSimulated::errorString() const
{
    return QString();
}

int Hs2KitSimulated::openHs2File(const QByteArray &latin1Path)
{
    const auto found = m_files.constFind(latin1Path);
    if (found == m_files.constEnd())
        return 0;
    ++m_openCount;
    // Points into m_files rather than at a copy, so add every file before opening one: an
    // insertion can invalidate it.
    m_open = &found.value();
    return int(m_open->size());
}

void Hs2KitSimulated::closeHs2File()
{
    ++m_closeCount;
    m_open = nullptr;
}

bool Hs2KitSimulated::readHs2RecordEx(int recordIndex, char *buffer)
{
    if (!m_open || !buffer || recordIndex < 0 || recordIndex >= int(m_open->size())
        || recordIndex == m_failingRecord)
        return false;
    const QByteArray &record = (*m_open)[size_t(recordIndex)];
    std::memset(buffer, 0, recordBufferSize);
    std::memcpy(buffer, record.constData(), size_t(qMin(record.size(), recordBufferSize)));
    return true;
}

bool Hs2KitSimulated::writeHs2FlagsEx(int recordIndex, const char *flags)
{
    if (!m_open || !flags || recordIndex < 0 || recordIndex >= int(m_open->size())
        || recordIndex == m_failingRecord)
        return false;
    // Copies all flagBufferSize bytes, zeros included, so the caller's buffer must be at least
    // that long.
    m_flags.insert(recordIndex, QByteArray(flags, flagBufferSize));
    return true;
}

bool Hs2KitSimulated::updateHs2File()
{
    if (!m_open)
        return false;
    ++m_updateCount;
    return true;
}

} // namespace Tvl::Platform
