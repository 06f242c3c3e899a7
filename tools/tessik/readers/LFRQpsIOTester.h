#pragma once

#include "tessik/readers/ILogFileReader.h"

#include <QFile>

#include <memory>

// The I/O tester's text log: a header with the recorded ports, then one line per packet
// ("time port payload", bytes written as "%ddd" where they are not printable).
class LFRQpsIOTester : public ILogFileReader
{
public:
    static constexpr qint64 lineBufferBytes = 1048576;

    LFRQpsIOTester();
    ~LFRQpsIOTester() override;

    LogFileInfo open(const QString &path) override;
    void close() override;
    bool rewind() override;
    bool readNext(LogPacket &packet) override;

    // A payload with its "%ddd" escapes turned into bytes.
    static QByteArray unescape(const QByteArray &text);

private:
    void skipHeader(QList<RecordedPort> *ports);

    std::unique_ptr<QFile> m_file;
};
