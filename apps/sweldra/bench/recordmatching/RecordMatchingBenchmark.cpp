// Load Project Edits' matching of saved records to a line's pings, at two line lengths: a
// rough seabed with every tenth ping edited, and a flat one (every ping alike) with every ping
// edited, the line imported again a ping longer and every height 0.37 m higher. Prints the time
// and the process's peak memory of each, and the ratio of the longer line's time to the
// shorter's.
//
//   sweldra_recordmatching_bench [--pings A,B]
//
// A and B default to 100000 and 1000000 pings of 20 soundings.

#include "data/results/PingResult.h"
#include "editing/operations/EditStateRecords.h"
#include "editing/operations/RecordMatching.h"
#include "testing/BenchRun.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <sys/resource.h>

#include <cmath>
#include <vector>

namespace {

using namespace EditStateRecords;
using Tvl::Testing::BenchRun::print;
using Tvl::Testing::BenchRun::secondsOf;

Tvl::Data::PingResult pingOf(int i, bool rough, bool again)
{
    Tvl::Data::PingResult ping;
    ping.time = 1.7e9 + 0.1 * i;
    ping.systemId = 1;
    ping.pingNumber = i + 1 + (again ? 1 : 0);
    for (int b = 0; b < 20; ++b) {
        Tvl::Data::PingBeam beam;
        beam.easting = 500000.0 + 0.2 * i;
        beam.northing = 5700000.0 + 2.0 * b;
        const int64_t k = i % 9973;
        const int noise = int((37 * k * k + 11 * b + 5 * int64_t(i) * b) % 101);
        beam.height = -20.0 - (rough ? 0.01 * noise : 0.0) + (again ? 0.37 : 0.0);
        ping.beams.push_back(beam);
    }
    ping.updateBeamsFromHeader();
    return ping;
}

long peakMegabytes()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

double run(int pings, bool rough)
{
    std::vector<PingEdit> records;
    SavedFileEvidence saved;
    const int every = rough ? 10 : 1;
    for (int i = 0; i < pings; ++i) {
        const Tvl::Data::PingResult ping = pingOf(i, rough, false);
        const uint64_t place = saved.visit(ping);
        if (i % every == 0) {
            records.push_back(composePingEdit(ping, uint64_t(i) + 1));
            records.back().systemPlace = place;
        }
    }
    FileEntry entry;
    entry.startTime = 1.7e9;
    entry.endTime = 1.7e9 + 0.1 * (pings - 1);
    entry.pingsVisited = uint64_t(pings);
    entry.systemTimesKnown = true;
    entry.systemsRepeatingTimes = saved.systemsRepeatingTimes();
    std::vector<PingEvidence> evidence;
    evidence.reserve(size_t(pings) + 1);
    evidence.push_back(evidenceOf(pingOf(-1, rough, true)));
    for (int i = 0; i < pings; ++i)
        evidence.push_back(evidenceOf(pingOf(i, rough, true)));
    QElapsedTimer timer;
    timer.start();
    const std::vector<size_t> byPing = matchRecords(records, evidence, entry);
    const double seconds = secondsOf(timer);
    size_t matched = 0;
    for (const size_t r : byPing)
        matched += r != NoRecord ? 1 : 0;
    print(QStringLiteral("%1 pings, %2: %3 records, %4 matched in %5 s; peak %6 MB")
              .arg(pings)
              .arg(rough ? QStringLiteral("rough") : QStringLiteral("flat"))
              .arg(records.size())
              .arg(matched)
              .arg(seconds, 0, 'f', 2)
              .arg(peakMegabytes()));
    return seconds;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const auto options = Tvl::Testing::BenchRun::parse(app.arguments().mid(1), QStringLiteral("--pings"),
        { 100000, 1000000 }, QStringLiteral("sweldra_recordmatching_bench [--pings A,B]"));
    if (!options.ok || options.sizes.size() != 2)
        return 1;
    for (const bool rough : { true, false }) {
        const double small = run(options.sizes[0], rough);
        const double large = run(options.sizes[1], rough);
        print(QStringLiteral("%1: ratio %2 for %3 times the pings")
                  .arg(rough ? QStringLiteral("rough") : QStringLiteral("flat"))
                  .arg(small > 0.0 ? large / small : 0.0, 0, 'f', 1)
                  .arg(double(options.sizes[1]) / options.sizes[0], 0, 'f', 0));
    }
    return 0;
}
