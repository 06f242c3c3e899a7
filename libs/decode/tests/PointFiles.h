#pragma once

#include "data/results/PingResult.h"
#include "decode/files/CodecTvlResult.h"
#include "decode/sp/PingQuery.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <vector>

// Point files of the suite's result format for the stored-ping tests: a 256-byte header of
// zeros, then the ping records the codec writes, with the query records that select them.
namespace PointFiles {

// Offsets exact in single precision, so that a decoded ping encodes to the same bytes.
inline Tvl::Data::PingResult makePing(int number, int beamCount)
{
    Tvl::Data::PingResult ping;
    ping.time = 1700000000.0 + number;
    ping.tdEasting = 500000.0 + 10.0 * number;
    ping.tdNorthing = 5800000.0;
    ping.tdHeight = 1.0;
    ping.heading = 90.0;
    ping.pingNumber = number;
    ping.systemId = 3;
    ping.flags = 0x20; // with intensities
    for (int i = 0; i < beamCount; ++i) {
        Tvl::Data::PingBeam beam;
        beam.beamNumber = i + 1;
        beam.easting = ping.tdEasting + 0.5 * (i - beamCount / 2);
        beam.northing = ping.tdNorthing + 2.25;
        beam.height = ping.tdHeight - 20.0 - 0.125 * i;
        beam.intensity = 10.0f + i;
        if (i == 1) {
            beam.flags = Tvl::Data::PingResult::BeamFlagApplyCorrection;
            beam.verticalCorrection = 0.25f;
        }
        ping.beams.push_back(beam);
    }
    ping.updateBeamsFromHeader();
    return ping;
}

struct Written
{
    QByteArray bytes;
    Tvl::Sp::PingQueryFile file;
};

inline Written build(const QString &path, qint32 fileId,
    const std::vector<Tvl::Data::PingResult> &pings, const QByteArray &afterHeader = QByteArray())
{
    Written w;
    w.bytes = QByteArray(256, '\0') + afterHeader;
    w.file.path = path.toStdWString();
    w.file.fileId = fileId;
    Tvl::Decode::CodecTvlResult codec;
    for (const Tvl::Data::PingResult &ping : pings) {
        QByteArray record;
        codec.encodePing(
            record, ping, Tvl::Decode::ICodec::AcceptedBeams | Tvl::Decode::ICodec::RejectedBeams);
        Tvl::Sp::PingQueryRecord r;
        r.recordPosition = w.bytes.size();
        r.recordLength = record.size();
        w.bytes.append(record);
        w.file.records.push_back(r);
    }
    return w;
}

inline bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

inline QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace PointFiles
