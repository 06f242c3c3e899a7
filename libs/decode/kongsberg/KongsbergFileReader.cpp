#include "decode/kongsberg/KongsbergFileReader.h"

#include "decode/files/ChangedWhileRead.h"

#include <QFileInfo>

namespace Tvl::Decode::KongsbergEM {

KongsbergFileReader::KongsbergFileReader() = default;

KongsbergFileReader::~KongsbergFileReader() = default;

bool KongsbergFileReader::formatFlag(int) const
{
    return false;
}

int KongsbergFileReader::formatCapabilities() const
{
    return 7;
}

bool KongsbergFileReader::limitsConfigurationToSeenDevices() const
{
    return true;
}

bool KongsbergFileReader::open(const QString &path)
{
    close();
    m_path = path;
    m_readError.clear();
    if (!m_file.open(path))
        return false;
    m_cursor = 0;
    m_installation = InstallationInfo();
    const bool complete = scanInstallation();
    m_cursor = 0;
    m_summary.clear();
    m_installation.fileName = QFileInfo(path).fileName();
    return complete;
}

bool KongsbergFileReader::isOpen() const
{
    return m_file.isOpen();
}

void KongsbergFileReader::close()
{
    if (m_file.isOpen())
        m_file.close();
    m_cursor = 0;
}

void KongsbergFileReader::rewind()
{
    m_summary.clear();
    if (isOpen())
        m_cursor = 0;
}

RawReadSummary KongsbergFileReader::readSummary() const
{
    return m_summary;
}

int KongsbergFileReader::progressPercent() const
{
    if (!isOpen() || size() <= 0)
        return 0;
    return int(m_cursor * 100 / size());
}

bool KongsbergFileReader::datagramIntact(qint64 offset, qint64 length)
{
    if (recordIntact(m_file, offset, length, m_path, QStringLiteral("records"), m_readError))
        return true;
    m_cursor = size();
    return false;
}

bool KongsbergFileReader::endsWhole()
{
    return Decode::endsWhole(m_file, m_cursor, m_path, QStringLiteral("records"), m_readError);
}

} // namespace Tvl::Decode::KongsbergEM
