#pragma once

#include "tessik/readers/FramedFileReader.h"

// WASSP .wmbf: one record per packet, from its sync word to its end.
class LFRWasspWmbf : public FramedFileReader
{
public:
    LFRWasspWmbf();

protected:
    bool readPacket(QFile &file, LogPacket &packet) override;
};
