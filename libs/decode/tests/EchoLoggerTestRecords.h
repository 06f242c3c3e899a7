#pragma once

#include "util/ByteWriter.h"

#include <QByteArray>
#include <QtGlobal>

#include <vector>

// EchoLogger records: the little-endian binary form and the keyed text form.
namespace EchoLoggerTestRecords {

inline QByteArray binary(quint32 width, const std::vector<quint16> &samples)
{
    QByteArray bytes(62, '\0');
    Tvl::Util::ByteWriter w(bytes);
    w.write("ECHOLOGG", 8);
    w.seek(10);
    w.u32(1);
    w.seek(22);
    w.u32(42);
    w.f32(12.5f);
    w.seek(34);
    w.f32(1.5f);
    w.f32(-2.0f);
    w.u32(width);
    w.u32(quint32(samples.size()));
    w.seek(54);
    w.u32(200000);
    w.u32(10000);
    for (quint16 s : samples) {
        if (width == 1)
            w.u8(quint8(s));
        else
            w.u16(s);
    }
    return bytes;
}

inline const QByteArray textHeader = "#Ping 17\r\n#Altitude 12.5\r\n#Offset,m 0.5\r\n"
                                     "#SoundSpeed,mps 1500\r\n#NSamples 3\r\n#Resolution,mm 10\r\n"
                                     "#Pitch,deg 1.0\r\n#Roll,deg -1.0\r\n#DeviceID ABC-D24\r\n"
                                     "#OutputMode 4\r\n";
inline const QByteArray textData = "##DataStart\r\n100\r\n200\r\n##DataEnd\r\n";

} // namespace EchoLoggerTestRecords
