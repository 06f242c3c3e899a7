#pragma once

#include "data/results/PingResult.h"
#include "decode/files/FileWriterTvl.h"
#include "decode/files/PlannedLine.h"
#include "decode/registry/ResultFileReader.h"

#include <QString>

#include <utility>
#include <vector>

namespace WriterFixtures {

// A ping at the reference position with one beam per (x, y, height).
inline Tvl::Data::PingResult makePing(double time, double x, double y,
    const std::vector<std::pair<std::pair<double, double>, double>> &beams, qint32 systemId = 1)
{
    Tvl::Data::PingResult ping;
    ping.time = time;
    ping.tdEasting = x;
    ping.tdNorthing = y;
    ping.tdHeight = 1.5;
    ping.systemId = systemId;
    int number = 1;
    for (const auto &beam : beams) {
        Tvl::Data::PingBeam b;
        b.beamNumber = number++;
        b.easting = beam.first.first;
        b.northing = beam.first.second;
        b.height = beam.second;
        b.intensity = float(10 * number);
        b.time = time;
        b.systemId = systemId;
        ping.beams.push_back(b);
    }
    ping.updateBeamsFromHeader();
    return ping;
}

// An own result file of the pings.
inline bool writeResultFile(const QString &path, const std::vector<Tvl::Data::PingResult> &pings)
{
    Tvl::Decode::FileWriterTvl writer;
    if (!writer.open(false, path, Tvl::Decode::TvlFileKind::Result))
        return false;
    for (const Tvl::Data::PingResult &ping : pings) {
        if (writer.writePingResult(ping) <= 0)
            return false;
    }
    writer.close();
    return true;
}

// An own result file whose first record is the planned line it was sailed along; its path,
// empty when it could not be written.
inline QString writeLineFile(const QString &path, const Tvl::Decode::PlannedLine &line,
    const std::vector<Tvl::Data::PingResult> &pings)
{
    Tvl::Decode::FileWriterTvl writer;
    if (!writer.open(false, path, Tvl::Decode::TvlFileKind::Result))
        return {};
    writer.writeRecord(line, 0.0);
    for (const Tvl::Data::PingResult &ping : pings)
        writer.writePingResult(ping);
    writer.close();
    return path;
}

// Line "Pier 7" due east from (1000, 0) to (1010, 0): a bearing of 90 degrees.
inline Tvl::Decode::PlannedLine pierLine()
{
    Tvl::Decode::PlannedLine line;
    line.name = QStringLiteral("Pier 7");
    Tvl::Math::PolyLine3D vertices;
    vertices.addPoint(Tvl::Math::Point3D(1000.0, 0.0));
    vertices.addPoint(Tvl::Math::Point3D(1010.0, 0.0));
    line.setVertices(vertices, 0.0);
    return line;
}

inline std::vector<Tvl::Data::PingResult> readResultFile(const QString &path)
{
    std::vector<Tvl::Data::PingResult> pings;
    Tvl::Decode::ResultFileReader reader(1, true);
    if (!reader.open(path))
        return pings;
    Tvl::Data::PingResult ping;
    while (reader.readNextPing(ping))
        pings.push_back(ping);
    return pings;
}

} // namespace WriterFixtures
