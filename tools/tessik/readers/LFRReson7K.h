#pragma once

#include "tessik/readers/FramedFileReader.h"

// Reson 7k: one data record per packet behind the 36-byte network frame a sonar sends it in.
class LFRReson7K : public FramedFileReader
{
public:
    LFRReson7K();

protected:
    bool readPacket(QFile &file, LogPacket &packet) override;
};
