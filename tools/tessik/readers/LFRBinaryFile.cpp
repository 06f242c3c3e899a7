#include "tessik/readers/LFRBinaryFile.h"

LFRBinaryFile::LFRBinaryFile()
    : FramedFileReader(false)
{ }

bool LFRBinaryFile::readPacket(QFile &file, LogPacket &packet)
{
    packet.bytes = file.read(chunkSize);
    return true;
}
