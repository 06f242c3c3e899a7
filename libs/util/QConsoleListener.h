#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QThread>

class QSocketNotifier;

namespace Tvl::Util {

// Delivers the lines arriving on standard input as signals in the owner's thread, without
// ever blocking it: a reader thread waits on the input and reads what is there. A line is
// the text up to the line feed, a carriage return in front of it kept. After the input has
// ended no line follows; a last line without its line feed is dropped.
class QConsoleListener : public QObject
{
    Q_OBJECT

public:
    explicit QConsoleListener(QObject *parent = nullptr);
    // Another readable descriptor in place of standard input (tests use a pipe).
    QConsoleListener(int descriptor, QObject *parent);
    ~QConsoleListener() override;

signals:
    void newLine(const QString &strNewLine);
    // Emitted in the reader thread; carries the line to the owner's.
    void finishedGetLine(const QString &strNewLine);

private slots:
    void on_finishedGetLine(const QString &strNewLine);

private:
    void readAvailable();

    QThread m_thread;
    int m_descriptor;
    QSocketNotifier *m_notifier = nullptr; // lives in the reader thread, deleted as it ends
    QByteArray m_pending; // reader thread only
};

} // namespace Tvl::Util
