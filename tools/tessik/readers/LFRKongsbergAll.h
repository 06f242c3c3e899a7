#pragma once

#include "tessik/readers/FramedFileReader.h"

// Kongsberg .all: one datagram per packet, without its 4-byte length prefix.
class LFRKongsbergAll : public FramedFileReader
{
public:
    LFRKongsbergAll();

protected:
    bool readPacket(QFile &file, LogPacket &packet) override;
};
