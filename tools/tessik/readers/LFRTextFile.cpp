#include "tessik/readers/LFRTextFile.h"

LFRTextFile::LFRTextFile() = default;

LFRTextFile::~LFRTextFile() = default;

LogFileInfo LFRTextFile::open(const QString &path)
{
    close();
    LogFileInfo info;
    m_file = std::make_unique<QFile>(path);
    if (!m_file->open(QIODevice::ReadOnly)) {
        m_file.reset();
        return info;
    }
    m_stream = std::make_unique<QTextStream>(m_file.get());
    info.opened = true;
    return info;
}

void LFRTextFile::close()
{
    m_stream.reset();
    m_file.reset();
}

bool LFRTextFile::rewind()
{
    if (m_file) {
        m_file->seek(0);
        m_stream = std::make_unique<QTextStream>(m_file.get());
    }
    return true;
}

bool LFRTextFile::readNext(LogPacket &packet)
{
    packet.clear();
    packet.time = 0.0;
    if (!m_stream || m_stream->atEnd())
        return false;
    packet.bytes = (m_stream->readLine() + QStringLiteral("\r\n")).toLatin1();
    return true;
}
