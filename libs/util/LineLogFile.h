#pragma once

#include <QFile>
#include <QString>

#include <functional>
#include <memory>

namespace Tvl::Util {

// A log written a line at a time, each line straight through to the disk. A line the disk
// refuses leaves no part of it in the file and is counted as lost; failure() keeps what went
// wrong until a line reaches the file again, or after a refused sync until a sync takes them. The note is given once when lines begin to be lost
// and once when they reach the file again, never per line.
class LineLogFile
{
public:
    using Note = std::function<void(bool failing, const QString &text)>;

    // name begins the texts: "Anchor log file".
    explicit LineLogFile(QString name, Note note = {});
    ~LineLogFile();
    LineLogFile(const LineLogFile &) = delete;
    LineLogFile &operator=(const LineLogFile &) = delete;

    // Anew or for appending; false, counted as a failure, when the file cannot be opened.
    bool open(const QString &path, bool append);
    void close();
    bool isOpen() const { return m_file != nullptr; }
    // The line and "\r\n". Without a file it is lost only while a failure stands.
    bool writeLine(const QByteArray &line);
    // The lines written since the last sync on the disk; its owner calls it at an interval, off
    // the path of a line. A disk that did not take them is a failure as a refused line is.
    bool sync();

    // Empty while lines reach the file; otherwise name, path and reason.
    QString failure() const { return m_failure; }
    qint64 lostLineCount() const { return m_lostLines; }
    QString path() const { return m_path; }

private:
    void fail(const QString &text);
    // The failure cleared, with its note.
    void recover();

    QString m_name;
    Note m_note;
    QString m_path;
    std::unique_ptr<QFile> m_file;
    QString m_failure;
    qint64 m_lostLines = 0;
    bool m_unsynced = false;
    // The last sync was refused: lines written since are not on the disk yet.
    bool m_syncRefused = false;
};

} // namespace Tvl::Util
