#pragma once

#include "tessik/readers/ILogFileReader.h"

#include <QObject>
#include <QStringList>

#include <memory>

// The chosen log files read one after the other as one stream of packets.
class LogFileWrapper : public QObject
{
    Q_OBJECT

public:
    explicit LogFileWrapper(QObject *parent = nullptr);
    ~LogFileWrapper() override;

    void setFiles(const QStringList &files);
    void setSingleFile(const QString &path);
    QString firstFile() const;
    const QStringList &files() const { return m_files; }
    int currentIndex() const { return m_currentIndex; }
    bool hasReader() const { return m_reader != nullptr; }

    LogFileInfo openFirst();
    // Not opened, and nothing changed, for an index beyond the list.
    LogFileInfo openFile(int index);
    void closeReader();
    LogFileInfo restart();
    // Moves on to the next file that opens when one ends.
    bool readNext(LogPacket &packet);

signals:
    void fileChanged(const QString &sNewFile, int nIndex, int nFileCount);
    // "Unknown format, File: ..." or "Opening file failed, File: ..."; the window shows it.
    void warning(const QString &text);

private:
    std::unique_ptr<ILogFileReader> m_reader;
    int m_currentIndex = 0;
    QStringList m_files;
};
