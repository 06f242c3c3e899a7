#pragma once

#include "tessik/readers/LogPacket.h"

#include <QString>

// Cuts one log file into the packets that are sent one by one.
class ILogFileReader
{
public:
    virtual ~ILogFileReader();

    // Closes an open file first; the time-tag flag is the format's whatever the outcome.
    virtual LogFileInfo open(const QString &path) = 0;
    virtual void close() = 0;
    // Back to the first packet.
    virtual bool rewind() = 0;
    // False at the end of the file, on a damaged record and with no file open.
    virtual bool readNext(LogPacket &packet) = 0;
};
