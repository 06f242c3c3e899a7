#pragma once

#include "data/results/PingResult.h"
#include "decode/files/FileWriterTvl.h"

#include <QString>

// A straight synthetic swath line for the benchmarks: pings northward from a transducer at
// (easting, northing), each with its beams across from firstBeam, the soundings' northings and
// heights stepping in short cycles so that cells see some spread.
struct SwathLine
{
    int pings = 0;
    int beams = 0;
    double startTime = 1.7e9;
    double timeStep = 0.2;
    double easting = 0.0;
    double northing = 0.0;
    double northingStep = 0.4;
    double firstBeam = -50.0; // across the track, from the transducer
    double beamStep = 0.25;
    int northingCycle = 5;
    double northingCycleStep = 0.02;
    double height = -15.0;
    int heightCycle = 11;
    double heightCycleStep = 0.1;

    // An own result file of the line at path.
    void writeTo(const QString &path) const
    {
        Tvl::Decode::FileWriterTvl writer;
        writer.open(false, path, Tvl::Decode::TvlFileKind::Result);
        for (int p = 0; p < pings; ++p) {
            Tvl::Data::PingResult ping;
            ping.time = startTime + p * timeStep;
            ping.tdEasting = easting;
            ping.tdNorthing = northing + p * northingStep;
            ping.systemId = 1;
            for (int b = 0; b < beams; ++b) {
                Tvl::Data::PingBeam beam;
                beam.beamNumber = b + 1;
                beam.easting = ping.tdEasting + firstBeam + b * beamStep;
                beam.northing = ping.tdNorthing + (b % northingCycle) * northingCycleStep;
                beam.height = height - (b % heightCycle) * heightCycleStep;
                ping.beams.push_back(beam);
            }
            ping.updateBeamsFromHeader();
            writer.writePingResult(ping);
        }
        writer.close();
    }
};
