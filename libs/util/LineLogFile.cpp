#include "util/LineLogFile.h"

#include "util/FileReplacement.h"

namespace Tvl::Util {

LineLogFile::LineLogFile(QString name, Note note)
    : m_name(std::move(name))
    , m_note(std::move(note))
{ }

LineLogFile::~LineLogFile() = default;

bool LineLogFile::open(const QString &path, bool append)
{
    close();
    m_path = path;
    auto file = std::make_unique<QFile>(path);
    // Unbuffered: a line the disk refused is not written later behind the count of lost ones.
    const QIODevice::OpenMode mode = QIODevice::WriteOnly | QIODevice::Unbuffered
        | (append ? QIODevice::Append : QIODevice::Truncate);
    if (!file->open(mode)) {
        fail(QStringLiteral("%1 %2 cannot be opened: %3").arg(m_name, path, file->errorString()));
        return false;
    }
    m_file = std::move(file);
    m_unsynced = false;
    m_syncRefused = false;
    return true;
}

void LineLogFile::close()
{
    // The last lines too, on the disk before the file goes.
    sync();
    m_file.reset();
}

bool LineLogFile::writeLine(const QByteArray &line)
{
    if (!m_file) {
        if (!m_failure.isEmpty())
            ++m_lostLines;
        return false;
    }
    QString reason;
    if (!appendWhole(*m_file, line + "\r\n", &reason)) {
        ++m_lostLines;
        fail(QStringLiteral("%1 %2 cannot be written: %3").arg(m_name, m_path, reason));
        return false;
    }
    m_unsynced = true;
    // After a refused sync the line is in the page cache only: the next good sync tells.
    if (!m_syncRefused)
        recover();
    return true;
}

void LineLogFile::recover()
{
    if (m_failure.isEmpty())
        return;
    m_failure.clear();
    if (m_note)
        m_note(false,
            QStringLiteral("%1 %2 is written again after %3 lost lines")
                .arg(m_name, m_path)
                .arg(m_lostLines));
}

bool LineLogFile::sync()
{
    // A log sent to a device or a pipe keeps nothing to sync.
    if (!m_file || !m_unsynced || m_file->isSequential())
        return true;
    QString reason;
    if (!syncToDisk(*m_file, &reason)) {
        m_syncRefused = true;
        fail(QStringLiteral("%1 %2 cannot be written: %3").arg(m_name, m_path, reason));
        return false;
    }
    m_unsynced = false;
    if (m_syncRefused) {
        m_syncRefused = false;
        recover();
    }
    return true;
}

void LineLogFile::fail(const QString &text)
{
    const bool first = m_failure.isEmpty();
    m_failure = text;
    if (first && m_note)
        m_note(true, text);
}

} // namespace Tvl::Util
