/*
 * Plays a list of files as one packet stream by holding a reader for the current file and going on
 * to the next when it runs dry. A file has to be opened before readNext() gives anything.
 */
#include "tessik/readers/LogFileWrapper.h"

#include "tessik/readers/ReaderChoice.h"

LogFileWrapper::LogFileWrapper(QObject *parent)
    : QObject(parent)
{ }

LogFileWrapper::~LogFileWrapper() = default;

void LogFileWrapper::setFiles(const QStringList &files)
{
    m_files = files;
}

void LogFileWrapper::setSingleFile(const QString &path)
{
    m_files = QStringList { path };
}

QString LogFileWrapper::firstFile() const
{
    return m_files.isEmpty() ? QString() : m_files.first();
}

LogFileInfo LogFileWrapper::openFirst()
{
    m_currentIndex = 0;
    return openFile(0);
}

LogFileInfo LogFileWrapper::openFile(int index)
{
    if (index < 0 || index >= m_files.size())
        return LogFileInfo();
    // Set before the file is tried, so that readNext(), which goes on from the index plus one,
    // does not try a failed file again.
    m_currentIndex = index;
    const QString &path = m_files[index];
    m_reader = createReaderForFile(path);
    if (!m_reader) {
        emit warning(QStringLiteral("Unknown format, File: ") + path);
        return LogFileInfo();
    }
    const LogFileInfo info = m_reader->open(path);
    if (info.opened) {
        emit fileChanged(path, m_currentIndex, static_cast<int>(m_files.size()));
        return info;
    }
    m_reader.reset();
    emit warning(QStringLiteral("Opening file failed, File: ") + path);
    return info;
}

void LogFileWrapper::closeReader()
{
    m_reader.reset();
}

LogFileInfo LogFileWrapper::restart()
{
    m_reader.reset();
    return openFirst();
}

bool LogFileWrapper::readNext(LogPacket &packet)
{
    if (!m_reader || m_currentIndex >= m_files.size())
        return false;
    while (true) {
        if (m_reader && m_reader->readNext(packet))
            return true;
        bool opened = false;
        // With file 1 of 0, 1, 2 missing, the end of 0 leads past a warning for 1 to the first
        // packet of 2.
        while (!opened && m_currentIndex + 1 < m_files.size())
            opened = openFile(m_currentIndex + 1).opened;
        if (!opened)
            return false;
    }
}
