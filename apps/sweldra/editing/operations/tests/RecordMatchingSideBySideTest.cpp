// Old and new side by side: the record matching of Load Project Edits as it was before the
// soundings' places were kept (earlierLoop), as it was before each system's times and each
// ping's shape were kept (todaysLoop), and as it is (matchRecords), over families of lines
// saved and imported again, each record counted right (on its own ping), wrong (on another) or
// unmatched. The old loops are the shipped code, only fed from vectors instead of the store.
#include "data/results/PingResult.h"
#include "editing/operations/EditStateRecords.h"
#include "editing/operations/RecordMatching.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <tuple>
#include <vector>

using namespace EditStateRecords;
using Tvl::Data::PingResult;

namespace {

using NumberKey = std::tuple<uint64_t, int32_t, int32_t>;
using TimeKey = std::tuple<double, int32_t, int32_t>;
using TimeNumberKey = std::tuple<double, uint64_t, int32_t, int32_t>;

std::vector<size_t> earlierLoop(const std::vector<PingEdit> &batch, const std::vector<PingEvidence> &evidence,
    const FileEntry &savedEntry)
{
    std::vector<size_t> result(evidence.size(), NoRecord);
    const bool byTime = savedEntry.startTime != 0.0 && savedEntry.startTime != savedEntry.endTime;
    const bool placesHold = evidence.size() == savedEntry.pingsVisited;
    std::map<NumberKey, uint64_t> pingsOfNumber;
    std::map<TimeKey, uint64_t> pingsOfTime;
    std::map<TimeNumberKey, uint64_t> pingsOfTimeAndNumber;
    {
        for (const PingEvidence &ping : evidence) {
            const uint64_t number = ping.number;
            const int32_t count = ping.footprintCount;
            if (number != 0)
                ++pingsOfNumber[{ number, ping.systemId, count }];
            ++pingsOfTime[{ ping.time, ping.systemId, count }];
            ++pingsOfTimeAndNumber[{ ping.time, number, ping.systemId, count }];
        }
    }
    std::map<NumberKey, std::vector<size_t>> recordsOfNumber;
    std::map<TimeKey, std::vector<size_t>> recordsOfTime;
    for (size_t r = 0; r < batch.size(); ++r) {
        const PingEdit &e = batch[r];
        if (e.pingNumber != 0)
            recordsOfNumber[{ e.pingNumber, e.systemId, e.footprintCount }].push_back(r);
        recordsOfTime[{ e.time, e.systemId, e.footprintCount }].push_back(r);
    }
    std::vector<bool> used(batch.size(), false);
    uint64_t matched = 0;
    uint64_t place = 0;
    const std::vector<size_t> none;
    for (const PingEvidence &ping : evidence) {
        ++place;
        const uint64_t number = ping.number;
        const int32_t count = ping.footprintCount;
        // By number, where the times do not tell the pings apart, else by time: the same
        // system and footprint count. A number may come from another source's order, but the
        // soundings of a line imported again (moved by corrected navigation, another offset)
        // are nowhere the same, so a key one ping and one record alone have is that ping.
        const bool byNumber = !byTime && number != 0;
        const auto records = [&]() -> const std::vector<size_t> & {
            if (byNumber) {
                const auto found = recordsOfNumber.find({ number, ping.systemId, count });
                return found == recordsOfNumber.end() ? none : found->second;
            }
            const auto found = recordsOfTime.find({ ping.time, ping.systemId, count });
            return found == recordsOfTime.end() ? none : found->second;
        }();
        if (records.empty())
            continue;
        const uint64_t sharing = byNumber ? pingsOfNumber[{ number, ping.systemId, count }]
                                          : pingsOfTime[{ ping.time, ping.systemId, count }];
        // A number a format gives by the order in the file names another ping once pings were
        // added or removed before it: a record of another time is not of this ping.
        std::vector<size_t> candidates;
        for (const size_t r : records) {
            if (!used[r] && (!byNumber || batch[r].time == ping.time))
                candidates.push_back(r);
        }
        // One ping and one record of the key.
        bool told = sharing == 1 && records.size() == 1;
        // Pings sharing a time (two heads, a clock's repeat, a file of an earlier version that
        // judged the times among the edited pings only) are told apart by their numbers, and
        // pings sharing a number by their times.
        if (!told && (byNumber || number != 0)
            && pingsOfTimeAndNumber[{ ping.time, number, ping.systemId, count }] == 1) {
            candidates.erase(std::remove_if(candidates.begin(), candidates.end(),
                                 [&](size_t r) {
                                     return byNumber ? batch[r].time != ping.time
                                                     : batch[r].pingNumber != number;
                                 }),
                candidates.end());
            told = candidates.size() == 1;
        }
        size_t chosen = batch.size();
        if (told && candidates.size() == 1) {
            chosen = candidates.front();
        } else if (!candidates.empty()) {
            // Still more than one: the record of the ping whose soundings lie where they were
            // saved; without places (a file of an earlier version), while the file holds the
            // pings the save visited, the record of the ping at its place among them.
            const uint64_t places = ping.places;
            const auto found = std::find_if(candidates.begin(), candidates.end(), [&](size_t r) {
                const PingEdit &e = batch[r];
                return e.places != 0 ? e.places == places : placesHold && e.sequence == place;
            });
            if (found != candidates.end())
                chosen = *found;
        }
        if (chosen == batch.size())
            continue;
        used[chosen] = true;
        ++matched;
        result[place - 1] = chosen;
    }
    (void)matched;
    return result;
}

std::vector<size_t> todaysLoop(const std::vector<PingEdit> &batch, const std::vector<PingEvidence> &evidence,
    const FileEntry &savedEntry)
{
    std::vector<size_t> result(evidence.size(), NoRecord);
    const bool byTime = savedEntry.startTime != 0.0 && savedEntry.startTime != savedEntry.endTime;
    const bool timesTold = savedEntry.startTime != savedEntry.endTime;
    const bool placesHold = evidence.size() == savedEntry.pingsVisited;
    std::map<NumberKey, uint64_t> pingsOfNumber;
    std::map<TimeKey, uint64_t> pingsOfTime;
    std::map<TimeNumberKey, uint64_t> pingsOfTimeAndNumber;
    {
        for (const PingEvidence &ping : evidence) {
            const uint64_t number = ping.number;
            const int32_t count = ping.footprintCount;
            if (number != 0)
                ++pingsOfNumber[{ number, ping.systemId, count }];
            ++pingsOfTime[{ ping.time, ping.systemId, count }];
            ++pingsOfTimeAndNumber[{ ping.time, number, ping.systemId, count }];
        }
    }
    std::map<NumberKey, std::vector<size_t>> recordsOfNumber;
    std::map<TimeKey, std::vector<size_t>> recordsOfTime;
    for (size_t r = 0; r < batch.size(); ++r) {
        const PingEdit &e = batch[r];
        if (e.pingNumber != 0)
            recordsOfNumber[{ e.pingNumber, e.systemId, e.footprintCount }].push_back(r);
        recordsOfTime[{ e.time, e.systemId, e.footprintCount }].push_back(r);
    }
    std::vector<bool> used(batch.size(), false);
    uint64_t matched = 0;
    uint64_t place = 0;
    const std::vector<size_t> none;
    for (const PingEvidence &ping : evidence) {
        ++place;
        const uint64_t number = ping.number;
        const int32_t count = ping.footprintCount;
        // By number, where the times do not tell the pings apart, else by time: the same
        // system and footprint count.
        const bool byNumber = !byTime && number != 0;
        const auto records = [&]() -> const std::vector<size_t> & {
            if (byNumber) {
                const auto found = recordsOfNumber.find({ number, ping.systemId, count });
                return found == recordsOfNumber.end() ? none : found->second;
            }
            const auto found = recordsOfTime.find({ ping.time, ping.systemId, count });
            return found == recordsOfTime.end() ? none : found->second;
        }();
        if (records.empty())
            continue;
        const TimeKey timeKey { ping.time, ping.systemId, count };
        const uint64_t sharing
            = byNumber ? pingsOfNumber[{ number, ping.systemId, count }] : pingsOfTime[timeKey];
        // The record of a ping whose soundings lie where they were saved; without places (a
        // file of an earlier version), while the file holds the pings the save visited, the
        // record of the ping at its place among them.
        const uint64_t places = ping.places;
        const auto whereSaved = [&](const PingEdit &e) {
            return e.places != 0 ? e.places == places : placesHold && e.sequence == place;
        };
        // Many formats number pings by their order in the file, so after a re-import that added
        // or removed pings before it a number names another ping, of other soundings: a number
        // holds only with a time that is this ping's and one record's alone in a line whose
        // saved times told its pings apart, or with the soundings where they were saved; so does
        // a time in a line whose saved times did not.
        const auto recordsAtTime = recordsOfTime.find(timeKey);
        const bool ownTime = pingsOfTime[timeKey] == 1 && recordsAtTime != recordsOfTime.end()
            && recordsAtTime->second.size() == 1;
        const bool namedByTime = byTime || (timesTold && (!byNumber || ownTime));
        std::vector<size_t> candidates;
        for (const size_t r : records) {
            if (used[r])
                continue;
            if (byNumber && batch[r].time != ping.time)
                continue;
            if (!namedByTime && !whereSaved(batch[r]))
                continue;
            candidates.push_back(r);
        }
        // One ping and one record of the key.
        bool told = sharing == 1 && records.size() == 1;
        // Pings sharing a time (two heads, a clock's repeat, a file of an earlier version that
        // judged the times among the edited pings only) are told apart by their numbers where
        // the soundings agree, and pings sharing a number by their times.
        if (!told && (byNumber || number != 0)
            && pingsOfTimeAndNumber[{ ping.time, number, ping.systemId, count }] == 1) {
            candidates.erase(std::remove_if(candidates.begin(), candidates.end(),
                                 [&](size_t r) {
                                     return byNumber
                                         ? batch[r].time != ping.time
                                         : batch[r].pingNumber != number || !whereSaved(batch[r]);
                                 }),
                candidates.end());
            told = candidates.size() == 1;
        }
        size_t chosen = batch.size();
        if (told && candidates.size() == 1) {
            chosen = candidates.front();
        } else if (!candidates.empty()) {
            // Still more than one: the record whose soundings lie where they were saved.
            const auto found = std::find_if(candidates.begin(), candidates.end(),
                [&](size_t r) { return whereSaved(batch[r]); });
            if (found != candidates.end())
                chosen = *found;
        }
        if (chosen == batch.size())
            continue;
        used[chosen] = true;
        ++matched;
        result[place - 1] = chosen;
    }
    (void)matched;
    return result;
}

// How the heads of a line are kept: one, two of one system (the reader keeps a multibeam by
// its first head's id), or two systems.
enum class Heads
{
    One,
    TwoOfOneSystem,
    TwoSystems
};

// What a re-import does to the heights: nothing, another tide (every height 0.37 m up), a heave
// of each ping's own, a corrected sound velocity (0.3 % deeper, the outer soundings 5 cm more).
enum class Lift
{
    None,
    Tide,
    Heave,
    SoundVelocity
};

struct Family
{
    std::string name;
    // Pings that share one time and one position; pings a second.
    int held = 1;
    int rate = 1;
    // Pings added (more than 0) or removed at the start when imported again; the times moved by
    // whole steps of the line's times.
    int added = 0;
    int timeSteps = 0;
    Heads heads = Heads::One;
    bool ownNumbers = true;
    double dx = 0.0;
    // Soundings whose heights are each ping's own, as a real seabed gives them, or all alike.
    bool rough = true;
    Lift lift = Lift::None;
    int pings = 30;
};

double liftedHeight(const Family &f, double height, int ping, int beam)
{
    switch (f.lift) {
    case Lift::None:
        return height;
    case Lift::Tide:
        return height + 0.37;
    case Lift::Heave:
        return height + 0.1 * double((7 * ping + 100) % 5 - 2);
    case Lift::SoundVelocity:
        return height * 1.003 - 0.025 * std::abs(beam - 2);
    }
    return height;
}

struct Line
{
    std::vector<PingResult> pings;
    // Which ping of the line saved each is, -1 for a ping the save did not see.
    std::vector<int> identity;
};

Line lineOf(const Family &f, bool again)
{
    Line line;
    const int first = again ? -f.added : 0;
    const int heads = f.heads == Heads::One ? 1 : 2;
    for (int i = first; i < f.pings; ++i) {
        const int group = int(std::floor(double(i) / f.held)) * f.held;
        for (int h = 0; h < heads; ++h) {
            PingResult ping;
            ping.time = 1.7e9 + double(group + (again ? f.timeSteps * f.held : 0)) / f.rate;
            ping.systemId = f.heads == Heads::TwoSystems ? 1 + h : 1;
            for (int b = 0; b < 5; ++b) {
                Tvl::Data::PingBeam beam;
                beam.easting = 500000.5 + 0.5 * group + (again ? f.dx : 0.0);
                beam.northing = 5700000.0 + 2.0 * b + 12.0 * h;
                const int noise = (37 * i * i + 11 * b + 5 * i * b + 17 * h + 100000) % 101;
                beam.height = -20.0 - 0.1 * b - (f.rough ? 0.01 * noise : 0.0);
                if (again)
                    beam.height = liftedHeight(f, beam.height, i, b);
                ping.beams.push_back(beam);
            }
            ping.updateBeamsFromHeader();
            ping.pingNumber = f.ownNumbers ? 1000 + i : int(line.pings.size()) + 1;
            line.pings.push_back(ping);
            line.identity.push_back(i >= 0 ? i * heads + h : -1);
        }
    }
    return line;
}

// The records the save writes of every ping of the line, and its file entry: as the versions
// before judged times (the whole line) and as this one does (system by system).
struct Saved
{
    std::vector<PingEdit> records;
    std::vector<int> identity;
    FileEntry before;
    FileEntry now;
};

Saved saveOf(const Line &line)
{
    Saved s;
    SavedFileEvidence evidence;
    double start = line.pings.front().time;
    double end = start;
    for (size_t p = 0; p < line.pings.size(); ++p) {
        PingResult ping = line.pings[p];
        ping.beams[0].flags |= 0x25;
        s.records.push_back(composePingEdit(ping, p + 1));
        s.records.back().systemPlace = evidence.visit(ping);
        s.identity.push_back(line.identity[p]);
        start = std::min(start, ping.time);
        end = std::max(end, ping.time);
    }
    for (PingEdit &r : s.records)
        r.placesShared = evidence.placesShared(r.systemId, r.footprintCount, r.places);
    s.before.startTime = start;
    s.before.endTime = end;
    s.before.pingsVisited = line.pings.size();
    s.now = s.before;
    s.now.systemTimesKnown = true;
    s.now.systemsRepeatingTimes = evidence.systemsRepeatingTimes();
    if (!s.now.systemsRepeatingTimes.empty()) {
        s.before.endTime = s.before.startTime;
        s.now.endTime = s.now.startTime;
    }
    return s;
}

struct Counts
{
    uint64_t right = 0;
    uint64_t wrong = 0;
    uint64_t unmatched = 0;
};

// Each record's ping by the loop (-2 for none); counted into the totals.
std::vector<int> landings(const std::vector<size_t> &byPing, const Line &again, const Saved &saved,
    Counts &counts)
{
    std::vector<int> landed(saved.records.size(), -2);
    for (size_t p = 0; p < byPing.size(); ++p)
        if (byPing[p] != NoRecord)
            landed[byPing[p]] = again.identity[p];
    for (size_t r = 0; r < landed.size(); ++r) {
        if (landed[r] == -2)
            ++counts.unmatched;
        else if (landed[r] == saved.identity[r])
            ++counts.right;
        else
            ++counts.wrong;
    }
    return landed;
}

std::vector<PingEvidence> evidenceOfLine(const Line &line)
{
    std::vector<PingEvidence> evidence;
    for (const PingResult &ping : line.pings)
        evidence.push_back(evidenceOf(ping));
    return evidence;
}

// The records as a version before wrote them: no shape, no system place or shared places.
std::vector<PingEdit> withoutShapes(std::vector<PingEdit> records)
{
    for (PingEdit &r : records) {
        r.shape = PingShape();
        r.systemPlace = 0;
        r.placesShared = false;
    }
    return records;
}

struct Tally
{
    Counts earlier;
    Counts today;
    Counts now;
    // Records an old loop put on their own ping and the new did not, where the pings are rough.
    uint64_t lost = 0;
    // The same where the pings look all alike: there nothing but a number or a time tells them
    // apart, which a numbering by order or a time moved by whole intervals gives another ping.
    uint64_t lostAlike = 0;
};

void runLines(const std::string &name, const Line &saved, const Line &again, bool rough,
    const std::vector<size_t> &edited, Tally &run, bool print)
{
    Saved state = saveOf(saved);
    if (!edited.empty()) {
        Saved only = state;
        only.records.clear();
        only.identity.clear();
        for (const size_t p : edited) {
            only.records.push_back(state.records[p]);
            only.identity.push_back(state.identity[p]);
        }
        state = only;
    }
    const std::vector<PingEvidence> evidence = evidenceOfLine(again);
    Counts e, t, n;
    const auto byEarlier = landings(
        earlierLoop(withoutShapes(state.records), evidence, state.before), again, state, e);
    const auto byToday
        = landings(todaysLoop(withoutShapes(state.records), evidence, state.before), again, state, t);
    const auto byNow = landings(matchRecords(state.records, evidence, state.now), again, state, n);
    for (size_t r = 0; r < state.records.size(); ++r) {
        const bool oldRight = byEarlier[r] == state.identity[r] || byToday[r] == state.identity[r];
        if (oldRight && byNow[r] != state.identity[r])
            ++(rough ? run.lost : run.lostAlike);
    }
    for (auto [total, part] : { std::pair { &run.earlier, e }, { &run.today, t }, { &run.now, n } }) {
        total->right += part.right;
        total->wrong += part.wrong;
        total->unmatched += part.unmatched;
    }
    if (print)
        std::printf("%-60s | %3llu %3llu %3llu | %3llu %3llu %3llu | %3llu %3llu %3llu\n",
            name.c_str(), (unsigned long long)e.right, (unsigned long long)e.wrong,
            (unsigned long long)e.unmatched, (unsigned long long)t.right,
            (unsigned long long)t.wrong, (unsigned long long)t.unmatched,
            (unsigned long long)n.right, (unsigned long long)n.wrong,
            (unsigned long long)n.unmatched);
}

// Every ping edited, and every third (a ping whose neighbour has no record).
void runFamily(const Family &f, Tally &run, bool print)
{
    const Line saved = lineOf(f, false);
    const Line again = lineOf(f, true);
    runLines(f.name, saved, again, f.rough, {}, run, print);
    std::vector<size_t> sparse;
    for (size_t p = 0; p < saved.pings.size(); p += 3)
        sparse.push_back(p);
    runLines(f.name + ", every third", saved, again, f.rough, sparse, run, print);
}

void printTotals(const char *what, const Tally &run)
{
    std::printf("%s: right / wrong / unmatched: before places %llu / %llu / %llu, before shapes "
                "%llu / %llu / %llu, now %llu / %llu / %llu; right matches lost where the pings "
                "are rough: %llu, where they look all alike: %llu\n",
        what, (unsigned long long)run.earlier.right, (unsigned long long)run.earlier.wrong,
        (unsigned long long)run.earlier.unmatched, (unsigned long long)run.today.right,
        (unsigned long long)run.today.wrong, (unsigned long long)run.today.unmatched,
        (unsigned long long)run.now.right, (unsigned long long)run.now.wrong,
        (unsigned long long)run.now.unmatched, (unsigned long long)run.lost,
        (unsigned long long)run.lostAlike);
}

const char *headsName(Heads h)
{
    return h == Heads::One ? "one head" : h == Heads::TwoOfOneSystem ? "two heads, one system" : "two systems";
}

} // namespace

// Held positions (1, 2, 4, 10 pings of one time and place) at 1, 2, 4, 10 pings a second, one
// or two pings added or removed at the start, one head or two, numbered by the pings or by
// order, as they were or moved 5 cm, rough or alike; and every time moved by one or two steps;
// each with the heights as they were, another tide, a heave or a corrected sound velocity.
TEST(RecordMatchingSideBySide, GeneratedFamilies)
{
    const bool print = qEnvironmentVariableIsSet("TVL_PRINT_MATCH_TABLE");
    const char *liftNames[] = { "", ", another tide", ", heave", ", sound velocity" };
    for (const Lift lift : { Lift::None, Lift::Tide, Lift::Heave, Lift::SoundVelocity }) {
        Tally held;
        Tally shifted;
        for (const int h : { 1, 2, 4, 10 })
            for (const int rate : { 1, 2, 4, 10 })
                for (const Heads heads : { Heads::One, Heads::TwoOfOneSystem, Heads::TwoSystems })
                    for (const bool own : { true, false })
                        for (const double dx : { 0.0, 0.05 })
                            for (const bool rough : { true, false }) {
                                Family f;
                                f.held = h;
                                f.rate = rate;
                                f.heads = heads;
                                f.ownNumbers = own;
                                f.dx = dx;
                                f.rough = rough;
                                f.lift = lift;
                                const std::string name = "held " + std::to_string(h) + ", "
                                    + std::to_string(rate) + "/s, " + headsName(heads)
                                    + (own ? ", own" : ", by order") + (dx != 0.0 ? ", moved" : "")
                                    + (rough ? ", rough" : ", alike") + liftNames[int(lift)];
                                // Each run makes no wrong match and loses no right one.
                                const auto run = [&](Tally &tally, const std::string &what) {
                                    f.name = name + what;
                                    SCOPED_TRACE(f.name);
                                    const uint64_t wrong = tally.now.wrong;
                                    const uint64_t lost = tally.lost;
                                    runFamily(f, tally, print);
                                    EXPECT_EQ(tally.now.wrong, wrong);
                                    EXPECT_EQ(tally.lost, lost);
                                };
                                for (const int added : { 1, -1, 2, -2 }) {
                                    f.added = added;
                                    f.timeSteps = 0;
                                    run(held, ", " + std::to_string(added) + " pings");
                                }
                                for (const int steps : { 1, 2, -1 }) {
                                    f.added = 0;
                                    f.timeSteps = steps;
                                    run(shifted, ", times " + std::to_string(steps) + " steps later");
                                }
                            }
        printTotals(("pings added or removed" + std::string(liftNames[int(lift)])).c_str(), held);
        printTotals(("times moved" + std::string(liftNames[int(lift)])).c_str(), shifted);
    }
}

// The table of the tests of Load Project Edits: lines of 8 alike pings of no, one or distinct
// times (from 1.7e9 or from 0) or two heads' pairs sharing times, numbered by the pings or by
// order, the pings 2 and 5 edited, imported again with pings added or removed at the start (two
// only where pairs need them), as they were or moved 5 cm.
TEST(RecordMatchingSideBySide, TheTableOfTheLoadTests)
{
    enum class Times
    {
        None,
        Shared,
        Distinct,
        FromZero,
        Heads
    };
    const char *names[] = { "no times", "one shared time", "distinct times", "times from 0",
        "two heads sharing times" };
    const bool print = qEnvironmentVariableIsSet("TVL_PRINT_MATCH_TABLE");
    const auto lineAt = [](Times times, bool own, double dx, int first) {
        Line line;
        for (int p = first; p < first + 8; ++p) {
            PingResult ping;
            ping.time = times == Times::None ? 0.0
                : times == Times::Shared     ? 1.7e9
                : times == Times::Distinct   ? 1.7e9 + p
                : times == Times::FromZero   ? double(p)
                                             : 1.7e9 + std::floor(p / 2.0);
            ping.systemId = 1;
            for (int b = 0; b < 2; ++b) {
                Tvl::Data::PingBeam beam;
                beam.easting = 40.5 + p + dx;
                beam.northing = 0.5 + b;
                beam.height = -4.0 - b;
                ping.beams.push_back(beam);
            }
            ping.updateBeamsFromHeader();
            ping.pingNumber = 100 + (own ? p : p - first);
            line.pings.push_back(ping);
            line.identity.push_back(p);
        }
        return line;
    };
    Tally table;
    int rows = 0;
    for (const Times times : { Times::None, Times::Shared, Times::Distinct, Times::FromZero, Times::Heads })
        for (const bool own : { true, false })
            for (const int first : { -1, 1, -2, 2 }) {
                if (std::abs(first) == 2 && times != Times::Shared && times != Times::Heads)
                    continue;
                for (const double dx : { 0.0, 0.05 }) {
                    const std::string name = std::string(names[int(times)]) + (own ? ", own" : ", by order")
                        + ", first ping " + std::to_string(first) + (dx != 0.0 ? ", moved" : "");
                    SCOPED_TRACE(name);
                    const uint64_t wrong = table.now.wrong;
                    runLines(name, lineAt(times, own, 0.0, 0), lineAt(times, own, dx, first), false,
                        { 2, 5 }, table, print);
                    EXPECT_EQ(table.now.wrong, wrong);
                    ++rows;
                }
            }
    EXPECT_EQ(rows, 56);
    printTotals("the table", table);
}
