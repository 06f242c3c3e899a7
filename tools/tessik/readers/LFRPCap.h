#pragma once

#include "tessik/readers/ILogFileReader.h"

#include <QFile>

#include <memory>

// A packet capture (microsecond time stamps, either byte order): one transport payload per
// packet, timed by its capture time.
class LFRPCap : public ILogFileReader
{
public:
    LFRPCap();
    ~LFRPCap() override;

    LogFileInfo open(const QString &path) override;
    void close() override;
    bool rewind() override;
    bool readNext(LogPacket &packet) override;

private:
    bool readGlobalHeader();

    std::unique_ptr<QFile> m_file;
    bool m_swap = false;
    quint32 m_linkType = 0;
};
