#pragma once

#include "data/results/PingResult.h"
#include "decode/files/IPointExporter.h"
#include "decode/files/IResultFileReader.h"

#include <QString>

#include <vector>

// The reading and writing that Export Edits does on one point file, for the tests that write
// edits back into files of other kinds.
namespace EditExportCalls {

// The pings the reader hands out, in file order (with beamsOnly, those that carry beams); none
// when it cannot open the file.
inline std::vector<Tvl::Data::PingResult> readPings(
    Tvl::Decode::IResultFileReader &reader, const QString &path, bool beamsOnly = false)
{
    std::vector<Tvl::Data::PingResult> pings;
    if (!reader.open(path))
        return pings;
    Tvl::Data::PingResult ping;
    while (reader.readNextPing(ping)) {
        if (!beamsOnly || !ping.beams.empty())
            pings.push_back(ping);
    }
    return pings;
}

// Opens the file for updating, writes each ping into its record and closes the file: the number
// of pings that failed, or -1 when the file did not open or close.
inline int updatePings(Tvl::Decode::IPointExporter &exporter, const QString &path,
    const std::vector<Tvl::Data::PingResult> &pings)
{
    using Tvl::Decode::IPointExporter;
    if (!exporter.open(path, IPointExporter::ModeUpdate, IPointExporter::SelectAll, true))
        return -1;
    int failed = 0;
    for (const Tvl::Data::PingResult &ping : pings)
        failed += exporter.updatePing(ping) ? 0 : 1;
    return exporter.close(IPointExporter::CloseNormal) ? failed : -1;
}

} // namespace EditExportCalls
