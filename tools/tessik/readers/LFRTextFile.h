#pragma once

#include "tessik/readers/ILogFileReader.h"

#include <QFile>
#include <QTextStream>

#include <memory>

// Any other file: one line per packet, sent with CR LF.
class LFRTextFile : public ILogFileReader
{
public:
    LFRTextFile();
    ~LFRTextFile() override;

    LogFileInfo open(const QString &path) override;
    void close() override;
    bool rewind() override;
    bool readNext(LogPacket &packet) override;

private:
    std::unique_ptr<QFile> m_file;
    std::unique_ptr<QTextStream> m_stream;
};
