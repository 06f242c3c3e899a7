#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

namespace ExportTest {

// Reads an XTF file as its public description lays it out: the 1024-byte file header with
// six channel descriptions (a further 1024-byte block of them when more channels are
// counted), then packets that each start with 0xFACE and state their own size.
class XtfTestReader
{
public:
    struct ChannelInfo
    {
        int typeOfChannel = 0;
        int subChannelNumber = 0;
        int bytesPerSample = 0;
        QString name;
    };
    struct Packet
    {
        int headerType = 0;
        int subChannel = 0;
        quint32 size = 0;
        qint64 offset = 0;
    };
    struct Position
    {
        double latitude = 0.0;
        double longitude = 0.0;
        double height = 0.0;
        quint32 timeTag = 0;
    };

    bool read(const QByteArray &file);

    int fileFormat = 0;
    int systemType = 0;
    QString programName;
    QString thisFileName;
    int navUnits = 0;
    int sonarChannels = 0;
    int bathymetryChannels = 0;
    std::vector<ChannelInfo> channels;
    std::vector<Packet> packets;
    std::vector<Position> positions;
    QString error;

private:
    QByteArray m_file;
};

} // namespace ExportTest
