#pragma once

// Whole hand-built Kongsberg files for the reader tests and the acquisition program's tests:
// an .all file with installation, profile, positions, attitude, heading and a ping, and a
// KMALL file with installation, profile, position, attitude and a ping.

#include "KongsbergEMTestDatagrams.h"
#include "util/ByteWriter.h"

#include <QByteArray>
#include <QString>
#include <QSysInfo>

#include <utility>
#include <vector>

namespace KongsbergTestFiles {

using KongsbergEMTestDatagrams::allDatagram;
using KongsbergEMTestDatagrams::kmAllDatagram;
using KongsbergEMTestDatagrams::kmSeconds;
using KongsbergEMTestDatagrams::mrzDatagram;
using Tvl::Util::ByteWriter;

inline const QString allInstallationText = QStringLiteral(
    "WLZ=0.75,P1G=1,P1X=1,P1Y=2,P1Z=-3,P2G=1,P2X=4,P2Y=5,P2Z=-6,S1X=0.5,S1Y=0,S1Z=1,S1H=0.5,"
    "S2X=0.7,S2Y=0,S2Z=1.2,");

struct AllFileParts
{
    bool withProfile = true;
    QSysInfo::Endian order = QSysInfo::LittleEndian;
    // Pitch-roll samples of sensor 1 and 2 (each a datagram of that many distinct samples).
    int sensor1Samples = 3;
    int sensor2Samples = 1;
    // The installation's second head (0: none) and the head whose serial the ping carries.
    quint16 secondHeadSerial = 0;
    quint16 pingSerial = KongsbergEMTestDatagrams::allSerial;
    // (serial, counter) of each ping in order; empty: the one ping of pingSerial.
    std::vector<std::pair<quint16, quint16>> pings;
    QString installationText = allInstallationText;
};

inline QByteArray framedAll(const QByteArray &datagram, QSysInfo::Endian order)
{
    QByteArray bytes;
    ByteWriter writer(bytes, order);
    writer.u32(quint32(datagram.size()));
    writer.write(datagram);
    return bytes;
}

inline QByteArray allAttitude(int samples, quint8 descriptor, QSysInfo::Endian order)
{
    const qint64 length = 18 + 12 * samples + 1 + 3;
    return allDatagram(
        'A', 2040, length,
        [=](ByteWriter &w) {
            w.seek(16);
            w.u16(quint16(samples));
            for (int i = 0; i < samples; ++i) {
                w.seek(18 + 12 * i);
                w.u16(quint16(100 * i));
                w.seek(18 + 12 * i + 4);
                w.i16(qint16(i == samples - 1 && samples > 2 ? 100 * (i - 1) : 100 * i)); // roll
            }
            w.seek(18 + 12 * samples);
            w.u8(descriptor);
        },
        order);
}

// A GGA sentence at a time of day ("hhmmss.ss") of a north-eastern position in degrees.
inline QByteArray ggaSentence(const char *timeOfDay, double latitude, double longitude)
{
    const auto field = [](double degrees, int width) {
        const int whole = int(degrees);
        return QByteArray::number(whole).rightJustified(width, '0')
            + QByteArray::number((degrees - whole) * 60.0, 'f', 4).rightJustified(7, '0');
    };
    return QByteArrayLiteral("$GPGGA,") + timeOfDay + ',' + field(latitude, 2) + ",N,"
        + field(longitude, 3) + ",E,1,08,0.9,0.0,M,0.0,M,,";
}

// A framed position datagram stamped `offset` seconds after allTime with the descriptor
// given (0x40: the sentence's own time was used) and the input sentence it came from.
inline QByteArray allSentencePosition(double offset, quint8 descriptor, double latitude,
    double longitude, const QByteArray &sentence, QSysInfo::Endian order = QSysInfo::LittleEndian)
{
    const qint64 length = 34 + sentence.size() + 1 + 3;
    return framedAll(allDatagram(
                         'P', 2040, length,
                         [&](ByteWriter &w) {
                             w.seek(8);
                             w.u32(quint32(qint64(KongsbergEMTestDatagrams::allMilliseconds)
                                 + qint64(offset * 1000.0)));
                             w.seek(16);
                             w.i32(qint32(qRound64(latitude * 20000000.0)));
                             w.i32(qint32(qRound64(longitude * 10000000.0)));
                             w.seek(32);
                             w.u8(descriptor);
                             w.u8(quint8(sentence.size()));
                             w.write(sentence);
                         },
                         order),
        order);
}

// A framed raw range and angle datagram 'N' of one beam, from the head of that serial number.
inline QByteArray allRangeAndAngle(
    quint16 serial, quint16 counter, QSysInfo::Endian order = QSysInfo::LittleEndian)
{
    return framedAll(allDatagram(
                         'N', 2040, 32 + 24 + 16 + 4,
                         [](ByteWriter &w) {
                             w.seek(16);
                             w.u16(15000);
                             w.u16(1);
                             w.u16(1);
                             w.seek(32 + 24 + 8);
                             w.f32(0.01f);
                         },
                         order, counter, serial),
        order);
}

inline QByteArray allFile(const AllFileParts &parts)
{
    const QSysInfo::Endian order = parts.order;
    QByteArray file;
    QByteArray installation = allDatagram(
        'I', 2040, 18 + parts.installationText.size() + 3,
        [&parts](ByteWriter &w) {
            w.seek(16);
            w.u16(parts.secondHeadSerial);
            w.write(parts.installationText.toLatin1());
        },
        order);
    file += framedAll(installation, order);
    if (parts.withProfile)
        file += framedAll(allDatagram(
                              'U', 2040, 28 + 8 + 3,
                              [](ByteWriter &w) {
                                  w.seek(16);
                                  w.u32(20210704);
                                  w.u32(3600);
                                  w.u16(1);
                                  w.u16(1);
                                  w.u32(250);
                                  w.u32(15012);
                              },
                              order),
            order);
    const auto position = [&](quint8 descriptor) {
        return framedAll(allDatagram(
                             'P', 2040, 34 + 3,
                             [=](ByteWriter &w) {
                                 w.seek(16);
                                 w.i32(1040000000);
                                 w.i32(50000000);
                                 w.seek(32);
                                 w.u8(descriptor);
                             },
                             order),
            order);
    };
    file += position(0x81); // system 1, active
    file += position(0x02); // system 2
    file += framedAll(allAttitude(parts.sensor1Samples, 0x00, order), order);
    file += framedAll(allAttitude(parts.sensor2Samples, 0x10, order), order);
    file += framedAll(allDatagram(
                          'H', 2040, 18 + 4 + 1 + 3,
                          [](ByteWriter &w) {
                              w.seek(16);
                              w.u16(1);
                              w.u16(0);
                              w.u16(4500);
                              w.u8(0); // not active
                          },
                          order),
        order);
    if (parts.pings.empty())
        file += allRangeAndAngle(parts.pingSerial, KongsbergEMTestDatagrams::allCounter, order);
    for (const auto &ping : parts.pings)
        file += allRangeAndAngle(ping.first, ping.second, order);
    file += framedAll(allDatagram('k', 2040, 40, nullptr, order), order);
    return file;
}

inline QByteArray kmAttitude(quint16 contents)
{
    return kmAllDatagram("#SKM", 32 + 3 * 132 + 4, [=](ByteWriter &w) {
        w.seek(22);
        w.u8(0);
        w.seek(26);
        w.u16(3);
        w.seek(30);
        w.u16(contents);
        const float rolls[] = { 1.0f, 1.0f, 2.0f };
        for (int i = 0; i < 3; ++i) {
            w.seek(32 + 132 * i + 8);
            w.u32(kmSeconds);
            w.u32(quint32(100000000 * i));
            w.seek(32 + 132 * i + 40);
            w.f32(rolls[i]);
            w.f32(-0.5f);
            w.f32(90.0f);
            w.f32(0.2f);
        }
    });
}

inline const QByteArray kmAllInstallationText
    = "EMXV:EM 2040,TRAI_TX1:X=1;,TRAI_RX1:X=2;,ATTI_1:X=0;Y=0;Z=1;,"
      "POSI_1:X=3;Y=1;Z=-10;,EMXI:SWLZ=-0.5;,";

// The file of that installation text whose pings are one "#MRZ" per entry of `pings`
// (receiver index, ping number).
inline QByteArray kmAllFile(
    bool withProfile, const QByteArray &text, const std::vector<std::pair<quint8, quint16>> &pings)
{
    QByteArray file = kmAllDatagram("#IIP", 30 + text.size(), [&](ByteWriter &w) {
        w.seek(26);
        w.write(text);
    });
    if (withProfile)
        file += kmAllDatagram("#SVP", 48 + 20 + 4, [](ByteWriter &w) {
            w.seek(22);
            w.u16(1);
            w.seek(28);
            w.u32(kmSeconds - 60);
            w.f64(60.5);
            w.f64(5.25);
            w.f32(3.0f);
            w.f32(1481.5f);
        });
    file += kmAllDatagram("#SPO", 72, [](ByteWriter &w) {
        w.seek(22);
        w.u16(0);
        w.u16(1);
        w.seek(40);
        w.f64(60.25);
        w.f64(5.5);
    });
    file += kmAttitude(0);
    file += kmAttitude(0x000e); // roll and pitch, heading, heave
    for (const auto &ping : pings)
        file += mrzDatagram(1, 1, ping.first, ping.second);
    file += kmAllDatagram("#MWC", 40, nullptr);
    return file;
}

inline QByteArray kmAllFile(bool withProfile)
{
    return kmAllFile(withProfile, kmAllInstallationText, { { 0, 4321 } });
}

} // namespace KongsbergTestFiles
