#pragma once

#include <QFile>
#include <QString>

#include <memory>

// The project's history: folder name + ".history.txt" in the project folder, one Latin-1 line
// per event ("tag,yyyy-MM-dd hh:mm:ss,text" and CR LF), each written through whole or not at
// all. Failures are not reported; without an open file every write does nothing and returns
// false.
class ProjectHistoryLog
{
public:
    enum OpenResult { Failed = 0, Opened = 1, Created = 2, OpenedUnclosed = 3 };
    enum Tag { TagCreate = 1, TagOpened = 2, TagClosed = 3, TagEdited = 4, TagGeneric = 5 };

    ProjectHistoryLog() = default;
    ~ProjectHistoryLog();
    ProjectHistoryLog(const ProjectHistoryLog &) = delete;
    ProjectHistoryLog &operator=(const ProjectHistoryLog &) = delete;

    // Closes an open log first. OpenedUnclosed: the last line is not a "#CLOSED" line, the
    // project was left without closing.
    OpenResult open(const QString &projectFolder);
    void close();
    // Closes without the closing line, leaving the file as it was.
    void release();
    // The file of the last open taken again at its path, without a line of its own: the disk it
    // was on came back (a share mounted again) and the handle held is on the mount that went.
    // False, with lastError(), when it cannot be opened there.
    bool reopen();
    // Whether the file at its path holds, behind what this log last saw of it, a line of that
    // text another instance wrote (while the disk this log's file was on had gone).
    bool writtenElsewhereSince(const QString &text) const;
    bool isOpen() const { return m_file != nullptr; }
    QString filePath() const;
    // Why the last line could not be written.
    const QString &lastError() const { return m_lastError; }

    // onDisk: true only once the line has reached the disk itself (synced), as a save tells.
    bool logGeneric(const QString &text, bool onDisk = false);
    // Durations above half a second are added to the text.
    bool logEdit(int undoKind, const QString &text, double seconds);

    static QString historyTag(int tag);
    static QString historyFilePath(const QString &projectFolder);
    // Whether the text after the last CR LF of the file's tail holds "#CLOSED".
    static bool lastLineIsClosed(QFile &file);

private:
    bool writeLine(int tag, const QString &text, bool onDisk = false);
    bool openFile();

    std::unique_ptr<QFile> m_file;
    QString m_folder;
    QString m_projectName;
    QString m_lastError;
    // The file's size after this log's last open or line.
    qint64 m_seenEnd = 0;
};
