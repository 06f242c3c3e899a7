#pragma once

// The own raw file of a single-beam line as the recorder writes it for an Echotrac Mk3: the
// survey configuration, a ZDA navigation packet that sets the sounder's clock and one acoustic
// packet of channel 1 per ping. Ping k is sounded k seconds after the ZDA and reaches the
// recorder a quarter of a second later; its trace is a ramp of 8-bit samples (byte j at sample
// j) with an echo of byte 51 (k + 1), at most 255, at sample 10 + k. The sounder scales a byte
// by 1/51, so the trace of ping k peaks at min(k + 1, 5).

#include "decode/files/ConfigurationBlock.h"
#include "decode/files/FileWriterTvl.h"
#include "decode/files/TvlFileHeader.h"
#include "math/Point3D.h"
#include "surveyconfig/Device.h"
#include "surveyconfig/OffsetLocation.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/systems/SystemSbe.h"
#include "surveyconfig/vehicle/Vehicle.h"
#include "util/ByteWriter.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace EchotracRawLine {

constexpr int deviceId = 40;
constexpr int systemId = 1;
constexpr int decoderKind = 101;
constexpr int sampleCount = 40;
// 40 samples at 1 kHz over a 30 m window: the sounder's 1500 m/s (2 x 30 / 0.04).
constexpr quint32 sampleRate = 1000;
constexpr quint16 windowMetres = 30;
constexpr double arrivalDelay = 0.25;

inline int echoSample(int ping)
{
    return 10 + ping;
}

inline quint8 sampleByte(int ping, int sample)
{
    return sample == echoSample(ping) ? quint8(std::min(51 * (ping + 1), 255)) : quint8(sample);
}

// The sounder on its device, enabled with its trace observation, on channel (slot) 1.
inline Tvl::SurveyConfig::SurveyConfiguration configuration()
{
    using namespace Tvl::SurveyConfig;
    SurveyConfiguration config;
    Devices::Device sounder;
    sounder.setId(deviceId);
    sounder.setName(QStringLiteral("Echotrac"));
    sounder.setState(1);
    config.devices.insertOrReplace(sounder);
    Vehicle vehicle;
    vehicle.setId(1);
    vehicle.setName(QStringLiteral("Launch"));
    // A vehicle is read back only with an offset location.
    constexpr int referenceId = 10;
    vehicle.getOffsets().append(
        OffsetLocation(1, referenceId, QStringLiteral("Transducer"), Tvl::Math::Point3D(0, 0, 0)));
    SystemSbe sbe;
    sbe.setId(systemId);
    sbe.setName(QStringLiteral("Echotrac Mk3"));
    sbe.setEnabled(true);
    sbe.setDeviceId(deviceId);
    sbe.setSlotId(1);
    sbe.setOffsetId(referenceId);
    sbe.setTraceEnabled(true);
    sbe.renumberObservations();
    vehicle.getSystems().append(sbe.clone());
    config.vehicles.append(vehicle);
    return config;
}

// The acoustic packet of channel 1 in metres: 54 big-endian header bytes and 8-bit samples.
inline QByteArray acousticPacket(int ping, quint32 clockMs, double depth)
{
    QByteArray bytes(54 + sampleCount, '\0');
    Tvl::Util::ByteWriter writer(bytes, QSysInfo::BigEndian);
    writer.write("#MK3,1,M", 8);
    writer.u32(quint32(ping));
    writer.seek(14);
    writer.u32(clockMs);
    writer.u32(quint32(std::lround(depth * 100.0)));
    writer.seek(34);
    writer.u16(windowMetres);
    writer.u16(windowMetres);
    writer.seek(46);
    writer.u16(sampleCount);
    writer.u16(1);
    writer.u32(sampleRate);
    for (int j = 0; j < sampleCount; ++j)
        bytes[54 + j] = char(sampleByte(ping, j));
    return bytes;
}

// The navigation packet passing on a ZDA of the UTC second, read at the sounder's clock.
inline QByteArray zdaPacket(double utc, quint32 clockMs)
{
    QByteArray bytes(118, '\0');
    std::memcpy(bytes.data(), "#MK3,N,M", 8);
    qToBigEndian<quint32>(clockMs, bytes.data() + 12);
    const QDateTime at = QDateTime::fromMSecsSinceEpoch(qRound64(utc * 1000.0), Qt::UTC);
    const QByteArray body
        = "GPZDA," + at.toString(QStringLiteral("HHmmss.00,dd,MM,yyyy")).toLatin1() + ",00,00";
    quint8 checksum = 0;
    for (char c : body)
        checksum ^= quint8(c);
    const QByteArray sentence
        = "$" + body + "*" + QByteArray::number(checksum, 16).rightJustified(2, '0').toUpper();
    std::memcpy(bytes.data() + 18, sentence.constData(), size_t(sentence.size()));
    return bytes;
}

// The sounder's clock reads 0 at firstTime (a whole UTC second); ping k is sounded at
// firstTime + k with the depth depths[k].
inline bool writeRawFile(const QString &path, double firstTime, const std::vector<double> &depths)
{
    QByteArray xml;
    if (!configuration().saveToByteArray(xml))
        return false;
    Tvl::Decode::FileWriterTvl writer;
    if (!writer.openFile(path, true))
        return false;
    bool ok = writer.writeDataRecord(-1, 0, firstTime, Tvl::Decode::compressConfigurationBlock(xml))
        > 0;
    ok = ok
        && writer.writeRawPacket(
               deviceId, 10004, decoderKind, firstTime, 1.0, zdaPacket(firstTime, 0))
            > 0;
    for (int k = 0; ok && k < int(depths.size()); ++k) {
        const double arrival = firstTime + k + arrivalDelay;
        ok = writer.writeRawPacket(deviceId, 10001, decoderKind, arrival, 2.0 + k,
                 acousticPacket(k, quint32(1000 * k), depths[size_t(k)]))
            > 0;
    }
    Tvl::Decode::TvlFileHeader header;
    header.formatVersion = 1;
    header.firstTime = firstTime;
    header.lastTime = firstTime + double(depths.size());
    ok = ok && writer.writeHeader(header) == Tvl::Decode::TvlFileHeader::size;
    writer.close();
    return ok;
}

} // namespace EchotracRawLine
