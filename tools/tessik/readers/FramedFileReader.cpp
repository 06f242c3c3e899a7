#include "tessik/readers/FramedFileReader.h"

FramedFileReader::FramedFileReader(bool hasTimeTags)
    : m_hasTimeTags(hasTimeTags)
{ }

FramedFileReader::~FramedFileReader() = default;

LogFileInfo FramedFileReader::open(const QString &path)
{
    close();
    LogFileInfo info;
    info.hasTimeTags = m_hasTimeTags;
    m_file = std::make_unique<QFile>(path);
    if (!m_file->open(QIODevice::ReadOnly)) {
        m_file.reset();
        return info;
    }
    restart();
    info.opened = true;
    return info;
}

void FramedFileReader::close()
{
    m_file.reset();
}

bool FramedFileReader::rewind()
{
    if (m_file)
        m_file->seek(0);
    restart();
    return true;
}

bool FramedFileReader::readNext(LogPacket &packet)
{
    packet.clear();
    packet.time = 0.0;
    if (!m_file || m_file->atEnd())
        return false;
    return readPacket(*m_file, packet) && !packet.bytes.isEmpty();
}

QByteArray FramedFileReader::readExactly(QFile &file, qint64 count)
{
    if (count <= 0)
        return QByteArray();
    QByteArray bytes = file.read(count);
    return bytes.size() == count ? bytes : QByteArray();
}
