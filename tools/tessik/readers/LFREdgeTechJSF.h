#pragma once

#include "tessik/readers/FramedFileReader.h"

// EdgeTech JSF: one message, its 16-byte header and its data, per packet.
class LFREdgeTechJSF : public FramedFileReader
{
public:
    LFREdgeTechJSF();

protected:
    bool readPacket(QFile &file, LogPacket &packet) override;
};
