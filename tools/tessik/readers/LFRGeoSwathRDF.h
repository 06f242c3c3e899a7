#pragma once

#include "tessik/readers/FramedFileReader.h"

// GeoSwath RDF: the file header, each ping header, and the ping's data in 1024-byte blocks.
class LFRGeoSwathRDF : public FramedFileReader
{
public:
    LFRGeoSwathRDF();

protected:
    bool readPacket(QFile &file, LogPacket &packet) override;
    void restart() override;

private:
    quint32 m_remaining = 0;
};
