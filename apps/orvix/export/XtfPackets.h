#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace Tvl::Data {
class RawDataMbe;
class RawDataMotion;
class RawDataPos;
class RawDataSbe;
class RawDataSbp;
} // namespace Tvl::Data

namespace GenericExport {

// Builders of the XTF packets the exporter writes; little-endian, into zeroed buffers.
class XtfPackets
{
public:
    static constexpr quint16 Magic = 0xFACE;
    static constexpr int FileHeaderSize = 1024;
    static constexpr int ChannelInfoSize = 128;
    static constexpr int ChannelsInHeader = 6;
    static constexpr int PingHeaderSize = 256;
    static constexpr int ChannelHeaderSize = 64;

    // Milliseconds from the day start, rounded half away from zero; 0 when not after it.
    static quint32 timeTag(double time, double dayStart);
    // Text NUL-padded into a field, cut by whole characters to leave room for the NUL.
    static void putText(QByteArray &bytes, int offset, int fieldSize, const QString &text);

    static QByteArray position(const Tvl::Data::RawDataPos &position, double dayStart);
    static QByteArray attitude(double pitch, double roll, double heave, double heading,
        double time, double dayStart);
    static QByteArray multibeam(const Tvl::Data::RawDataMbe &ping, int head, double dayStart);
    static QByteArray singleBeam(const Tvl::Data::RawDataSbe &sounding, int subChannel,
        double dayStart);
    // Bytes per sample in the file: 3-byte samples take 4.
    static int storedSampleWidth(const Tvl::Data::RawDataSbp &trace);
    static bool isFloatTrace(const Tvl::Data::RawDataSbp &trace);
    static int subBottomSize(int sampleWidth, int samples);
    static QByteArray subBottom(const Tvl::Data::RawDataSbp &trace, int subChannel,
        double heading, double dayStart);

private:
    static QByteArray pingHeader(int size, double time, double dayStart);
};

} // namespace GenericExport
