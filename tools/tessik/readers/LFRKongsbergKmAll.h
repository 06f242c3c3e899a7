#pragma once

#include "tessik/readers/FramedFileReader.h"

// Kongsberg .kmall: one datagram per packet, its 4-byte size included.
class LFRKongsbergKmAll : public FramedFileReader
{
public:
    LFRKongsbergKmAll();

protected:
    bool readPacket(QFile &file, LogPacket &packet) override;
};
