#pragma once

#include "tessik/readers/ILogFileReader.h"

#include <QFile>

#include <memory>

// The common part of the readers that frame a binary file: the open file, opening,
// closing and rewinding. readNext clears the packet and hands over to readPacket.
class FramedFileReader : public ILogFileReader
{
public:
    explicit FramedFileReader(bool hasTimeTags);
    ~FramedFileReader() override;

    LogFileInfo open(const QString &path) override;
    void close() override;
    bool rewind() override;
    bool readNext(LogPacket &packet) override;

protected:
    // The file is open and not at its end.
    virtual bool readPacket(QFile &file, LogPacket &packet) = 0;
    // Called by open and rewind before the first packet.
    virtual void restart() { }
    // Exactly count bytes, or an empty array.
    static QByteArray readExactly(QFile &file, qint64 count);
    QFile *file() const { return m_file.get(); }

private:
    const bool m_hasTimeTags;
    std::unique_ptr<QFile> m_file;
};
