#pragma once

#include "tessik/readers/FramedFileReader.h"

// Any binary file in chunks of 100 bytes, the last one shorter.
class LFRBinaryFile : public FramedFileReader
{
public:
    LFRBinaryFile();

protected:
    bool readPacket(QFile &file, LogPacket &packet) override;

private:
    static constexpr qint32 chunkSize = 100;
};
