#pragma once

#include "acquisition/packetizers/DataMessage.h"
#include "modules/replay/FileReader.h"

#include <QObject>
#include <QString>
#include <QSet>
#include <QStringList>
#include <QtGlobal>

#include <memory>

class QThread;

// Replays recorded raw files in place of the device ports: one file at a
// time, each read by a FileReader in a thread of its own, in list order and,
// with repeat, from the first file again. The packets reach the data
// handling through hasNewMessage. A stop request ends the replay.
class Replayer : public QObject
{
    Q_OBJECT

public:
    explicit Replayer(QObject *parent = nullptr);
    ~Replayer() override;

    // Stops a running replay first; the replay starts again with start.
    void setFiles(const QStringList &files, double speed, bool repeat);
    // One file at the current speed and repeat setting.
    void setFiles(const QString &path);
    // Replays from the first file; false with no files.
    bool start();

    const QStringList &files() const { return m_files; }
    double speed() const { return m_speed; }
    bool repeat() const { return m_repeat; }
    // The file being replayed, -1 when none.
    int index() const { return m_index; }
    bool isReplaying() const { return m_index >= 0; }

signals:
    void hasNewMessage(Tvl::IO::DataMessage_Ptr pNewData);
    // The decoded items of one record of another maker's raw file.
    void hasNewItems(ReplayItems items);
    void replayStarted();
    // True at the end of the list, false after a stop request.
    void replayFinished(bool bAtFileEnd);
    // The last file of the list has ended: on every pass, before a repeat starts the first
    // file again and before replayFinished.
    void passFinished();
    // A replayed file that could not be read, or not to its end; the words are for the user.
    void fileProblem(const QString &text);
    void requestNextMessage();
    // Emitted by the owner to end the replay (also on setFiles).
    void requestStopThread();

private:
    void onStopRequested();
    void startFile();
    // Stops and joins the current reader; what it still sends is dropped.
    void stopReader();
    void onMessageRead(quint64 generation, const Tvl::IO::DataMessage_Ptr &message);
    void onItemsRead(quint64 generation, const ReplayItems &items);
    void onFileProblem(quint64 generation, const QString &text);
    void onReaderFinished(quint64 generation);

    QStringList m_files;
    int m_index = -1;
    double m_speed = 1.0;
    bool m_repeat = false;

    std::unique_ptr<QThread> m_thread;
    std::unique_ptr<FileReader> m_reader;
    // Tells the current reader's signals from those still queued from a
    // reader that was stopped.
    quint64 m_generation = 0;
    // With repeat, a pass over the list that gives no packet ends the replay.
    bool m_packetsThisPass = false;
    // What this run told already: a looped list tells a file's problem once, not each pass.
    QSet<QString> m_told;
};
