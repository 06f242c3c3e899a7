/*
 * Keeps a project's history as an appended text file and tells from its last line whether the
 * previous session closed properly. open() reads that line before it adds its own, and close() or
 * the destructor adds the closing one. Lines go through writeLine(), which records the file's size
 * in m_seenEnd after each success. writtenElsewhereSince() looks behind that mark for foreign
 * lines, so it has to be asked before reopen(), which moves the mark to the current end.
 */
#include "history/ProjectHistoryLog.h"

#include "history/UndoKind.h"
#include "util/FilePaths.h"
#include "util/FileReplacement.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

ProjectHistoryLog::~ProjectHistoryLog()
{
    close();
}

// Each tag is seven characters long, which keeps the columns aligned. The tags are also searched
// for when a file is read back, so changing one would make existing histories read differently.
QString ProjectHistoryLog::historyTag(int tag)
{
    switch (tag) {
    case TagCreate:
        return QStringLiteral("#CREATE");
    case TagOpened:
        return QStringLiteral("#OPENED");
    case TagClosed:
        return QStringLiteral("#CLOSED");
    case TagEdited:
        return QStringLiteral("#EDITED");
    case TagGeneric:
        return QStringLiteral("#GENERI");
    default:
        return QStringLiteral("#??????");
    }
}

QString ProjectHistoryLog::historyFilePath(const QString &projectFolder)
{
    // Without cleaning, a trailing slash would leave the file name empty. "/data/Harbour/" gives
    // "/data/Harbour/Harbour.history.txt".
    const QString folder = QDir::cleanPath(projectFolder);
    return folder + QLatin1Char('/') + QFileInfo(folder).fileName()
        + QStringLiteral(".history.txt");
}

QString ProjectHistoryLog::filePath() const
{
    return m_file ? m_file->fileName() : QString();
}

bool ProjectHistoryLog::lastLineIsClosed(QFile &file)
{
    const qint64 size = file.size();
    // The last 200 bytes are enough to find the last line; if it is longer, the whole tail is
    // searched.
    const qint64 tail = qMin<qint64>(size, 200);
    if (!file.seek(size - tail))
        return false;
    const QString text = QString::fromLatin1(file.read(tail));
    // A line break that ends the file does not start the last line.
    const int from = text.size() - 3;
    const int lineStart = from < 0 ? -1 : text.lastIndexOf(QStringLiteral("\r\n"), from);
    const QString last = lineStart < 0 ? text : text.mid(lineStart + 2);
    return last.contains(historyTag(TagClosed));
}

ProjectHistoryLog::OpenResult ProjectHistoryLog::open(const QString &projectFolder)
{
    close();
    m_folder = projectFolder;
    m_projectName = QFileInfo(QDir::cleanPath(projectFolder)).fileName();
    if (!QFileInfo(projectFolder).isDir())
        return Failed;
    // Asked before openFile(), which creates a missing file and would make every project look as
    // if it had a history.
    const bool existed = QFileInfo::exists(historyFilePath(projectFolder));
    if (!openFile())
        return Failed;
    OpenResult result = Created;
    // The last line has to be read before the new line is written, or it would be this session's
    // own.
    if (existed)
        result = lastLineIsClosed(*m_file) ? Opened : OpenedUnclosed;
    if (result == Created)
        writeLine(TagCreate, QStringLiteral("Project created: ") + m_projectName);
    else
        writeLine(TagOpened, QStringLiteral("Project opened: ") + m_projectName);
    return result;
}

bool ProjectHistoryLog::openFile()
{
    auto file = std::make_unique<QFile>(historyFilePath(m_folder));
    // Has to be known before open() creates the file, as group access is set on new files alone.
    const bool made = !file->exists();
    // Unbuffered, so that a line the disk refused does not land later behind others; appending,
    // so that every line goes to the end the file has then, also behind the lines another
    // program with the project open wrote meanwhile.
    if (!file->open(QIODevice::ReadWrite | QIODevice::Append | QIODevice::Unbuffered)) {
        m_lastError = file->fileName() + QStringLiteral(": ") + file->errorString();
        return false;
    }
    // Another account of the project's group writes its lines into it too.
    if (made)
        Tvl::Util::takeFolderGroupAccess(int(file->handle()), m_folder);
    // The member is replaced after the open succeeded, so a failure leaves no half-opened file
    // behind.
    m_file = std::move(file);
    m_lastError.clear();
    m_seenEnd = m_file->size();
    return true;
}

bool ProjectHistoryLog::writtenElsewhereSince(const QString &text) const
{
    // Opened afresh by path, because the handle in m_file may belong to a mount that has gone. A
    // file that cannot be opened or has not grown counts as holding nothing new.
    QFile file(historyFilePath(m_folder));
    if (m_folder.isEmpty() || !file.open(QIODevice::ReadOnly) || file.size() <= m_seenEnd
        || !file.seek(m_seenEnd))
        return false;
    // The leading comma ties the match to the start of a field: "saved" matches a line ending in
    // ",saved" but not one ending in ",not saved".
    const QString wanted = QLatin1Char(',') + text;
    const QStringList lines = QString::fromLatin1(file.readAll()).split(QStringLiteral("\r\n"));
    return std::any_of(lines.begin(), lines.end(), [&](const QString &line) {
        return line.startsWith(historyTag(TagGeneric) + QLatin1Char(',')) && line.endsWith(wanted);
    });
}

bool ProjectHistoryLog::reopen()
{
    if (m_folder.isEmpty()) {
        m_lastError = QStringLiteral("The history was never opened");
        return false;
    }
    // The old handle goes first, without a closing line. If the open then fails, the log stays
    // closed and further writes return false.
    release();
    return openFile();
}

void ProjectHistoryLog::close()
{
    if (!m_file)
        return;
    // The file is released even when this line could not be written.
    writeLine(TagClosed, m_projectName);
    release();
}

void ProjectHistoryLog::release()
{
    if (!m_file)
        return;
    m_file->close();
    m_file.reset();
}

bool ProjectHistoryLog::logGeneric(const QString &text, bool onDisk)
{
    return writeLine(TagGeneric, text, onDisk);
}

bool ProjectHistoryLog::logEdit(int undoKind, const QString &text, double seconds)
{
    QString line = text.isEmpty() ? undoKindText(undoKind) : text;
    // 0.5 itself adds nothing; 12.34 adds " [Duration: 12.3 seconds]".
    if (seconds > 0.5)
        line += QStringLiteral(" [Duration: ") + QString::number(seconds, 'f', 1)
            + QStringLiteral(" seconds]");
    return writeLine(TagEdited, line);
}

bool ProjectHistoryLog::writeLine(int tag, const QString &text, bool onDisk)
{
    if (!m_file) {
        // The open's own reason, where it failed, tells more.
        if (m_lastError.isEmpty())
            m_lastError = historyFilePath(m_folder) + QStringLiteral(": the history file is not open");
        return false;
    }
    const QString line = historyTag(tag) + QLatin1Char(',')
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))
        + QLatin1Char(',') + text + QStringLiteral("\r\n");
    QString reason;
    // With onDisk the line counts as written once the sync has succeeded too; a refused sync
    // returns false with its reason.
    if (Tvl::Util::appendWhole(*m_file, line.toLatin1(), &reason)
        && (!onDisk || Tvl::Util::syncToDisk(*m_file, &reason))) {
        // Takes the file's whole size, so lines other programs wrote before this one count as seen
        // as well.
        m_seenEnd = m_file->size();
        return true;
    }
    m_lastError = m_file->fileName() + QStringLiteral(": ") + reason;
    return false;
}
