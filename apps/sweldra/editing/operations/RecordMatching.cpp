#include "editing/operations/RecordMatching.h"

#include "decode/sp/PingEdit.h"

#include "data/results/PingResult.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <tuple>

namespace EditStateRecords {

namespace {

// A system, a footprint count and a value of the ping's.
using Key = std::tuple<int32_t, int32_t, uint64_t>;
using Lookup = std::map<Key, std::vector<size_t>>;

// Times compare by their bits, so that pings without a time are alike.
uint64_t bitsOf(double value)
{
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

constexpr size_t MostShapesLookedAt = 512;

// A ping of the file by its system, footprint count and sum of height steps, which no shift of
// its heights moves.
struct StepsEntry
{
    int32_t systemId;
    int32_t footprintCount;
    float steps;
    size_t ping;

    bool operator<(const StepsEntry &other) const
    {
        return std::tie(systemId, footprintCount, steps, ping)
            < std::tie(other.systemId, other.footprintCount, other.steps, other.ping);
    }
};

} // namespace

PingEvidence evidenceOf(const Tvl::Data::PingResult &ping)
{
    PingEvidence e;
    e.systemId = ping.systemId;
    e.footprintCount = int32_t(ping.beams.size());
    e.time = ping.time;
    e.number = uint64_t(uint32_t(ping.pingNumber));
    e.places = Tvl::Sp::PingEdit::placesOf(ping);
    e.shape = shapeOf(ping);
    return e;
}

std::vector<size_t> matchRecords(
    const std::vector<PingEdit> &records, const std::vector<PingEvidence> &pings, const FileEntry &saved)
{
    std::vector<size_t> result(pings.size(), NoRecord);
    // Only the values some record asks for are looked up: the rest of a long file takes no room.
    std::set<Key> placesWanted;
    std::set<Key> timesWanted;
    std::set<std::pair<int32_t, int32_t>> shapesWanted;
    std::set<Key> numbersWanted;
    for (const PingEdit &r : records) {
        if (r.places != 0)
            placesWanted.insert({ r.systemId, r.footprintCount, r.places });
        timesWanted.insert({ r.systemId, r.footprintCount, bitsOf(r.time) });
        if (r.pingNumber != 0)
            numbersWanted.insert({ r.systemId, r.footprintCount, r.pingNumber });
        if (r.shape.present)
            shapesWanted.insert({ r.systemId, r.footprintCount });
    }
    Lookup byPlaces;
    Lookup byTime;
    std::vector<StepsEntry> bySteps;
    Lookup byNumber;
    for (size_t p = 0; p < pings.size(); ++p) {
        const PingEvidence &e = pings[p];
        const Key places { e.systemId, e.footprintCount, e.places };
        if (placesWanted.count(places) > 0)
            byPlaces[places].push_back(p);
        const Key time { e.systemId, e.footprintCount, bitsOf(e.time) };
        if (timesWanted.count(time) > 0)
            byTime[time].push_back(p);
        const Key number { e.systemId, e.footprintCount, e.number };
        if (numbersWanted.count(number) > 0)
            byNumber[number].push_back(p);
        if (e.shape.present && std::isfinite(e.shape.values[4])
            && shapesWanted.count({ e.systemId, e.footprintCount }) > 0)
            bySteps.push_back({ e.systemId, e.footprintCount, e.shape.values[4], p });
    }
    std::sort(bySteps.begin(), bySteps.end());
    // A file of an earlier version carries neither places nor shapes: the place among the
    // pings the save visited names a ping while the file holds as many.
    const bool samePings = pings.size() == saved.pingsVisited;
    const int64_t gained = int64_t(pings.size()) - int64_t(saved.pingsVisited);
    std::vector<uint64_t> systemPlaces(pings.size());
    {
        std::map<int32_t, uint64_t> counts;
        for (size_t p = 0; p < pings.size(); ++p)
            systemPlaces[p] = ++counts[pings[p].systemId];
    }

    // The record that names each ping; Contested where two do.
    constexpr size_t Contested = NoRecord - 1;
    std::vector<size_t> claims(pings.size(), NoRecord);
    for (size_t r = 0; r < records.size(); ++r) {
        const PingEdit &rec = records[r];
        const auto shapeFits = [&](size_t p) { return rec.shape.agreesWith(pings[p].shape); };
        const auto numberFits
            = [&](size_t p) { return rec.pingNumber != 0 && pings[p].number == rec.pingNumber; };
        const auto placeFits = [&](size_t p) { return rec.sequence == uint64_t(p) + 1; };
        const auto timeFits = [&](size_t p) { return bitsOf(pings[p].time) == bitsOf(rec.time); };
        // The one ping of the list whose shape fits (and that passes the check), or where
        // several fit within what a re-import changes, the one that fits to the millimetre;
        // NoRecord for none or several.
        const auto onlyFitting = [&](const Lookup &lookup, uint64_t value,
                                     const std::function<bool(size_t)> &check = {}) {
            const auto found = lookup.find({ rec.systemId, rec.footprintCount, value });
            if (found == lookup.end())
                return NoRecord;
            size_t only = NoRecord;
            size_t fitting = 0;
            size_t exact = NoRecord;
            size_t exactly = 0;
            for (const size_t p : found->second) {
                if (!shapeFits(p) || (check && !check(p)))
                    continue;
                only = p;
                ++fitting;
                if (rec.shape.agreesExactly(pings[p].shape)) {
                    exact = p;
                    ++exactly;
                }
            }
            return fitting == 1 ? only : exactly == 1 ? exact : NoRecord;
        };
        std::vector<size_t> named;
        const auto name = [&named](size_t p) {
            if (p != NoRecord && std::find(named.begin(), named.end(), p) == named.end())
                named.push_back(p);
        };
        // Soundings where they were saved, at a place no other ping of that shape has, where no
        // other ping had them when saved (a held position gives its places to several pings, and
        // to the next once the first is gone).
        if (rec.places != 0 && !rec.placesShared)
            name(onlyFitting(byPlaces, rec.places));
        // A time of the system's own, where its saved times told its pings apart, with the
        // number or the place: a time moved by whole intervals gives the time to another ping,
        // a numbering by order the number and the place, never both.
        // So does a place moved by as many pings as the line gained or lost, which a time
        // moved by whole intervals leaves alone.
        if (saved.timesTellPingsApart(rec.systemId)) {
            const size_t p = onlyFitting(byTime, bitsOf(rec.time));
            const bool placeMovedWithTheLine = gained != 0 && int64_t(p) + 1 - int64_t(rec.sequence) == gained;
            if (p != NoRecord && (numberFits(p) || placeFits(p) || placeMovedWithTheLine))
                name(p);
        }
        // A shape of more than one sounding that one ping of the file alone has, with anything
        // else of it: no numbering or time makes another ping look like it. Where pings agree
        // within what a re-import changes, the one that agrees to the millimetre.
        if (rec.shape.present && rec.footprintCount > 1 && std::isfinite(rec.shape.values[4])) {
            size_t only = NoRecord;
            int fitting = 0;
            size_t exact = NoRecord;
            int exactly = 0;
            // A flat seabed gives many pings one sum of steps: past so many looked at, the shape is
            // taken as not telling (the other evidence still may), so a long line costs no more
            // than so many comparisons a record.
            size_t looked = 0;
            const double reach = rec.shape.stepsReach() * (1.0 + 1e-6) + 1e-6;
            const double steps = rec.shape.values[4];
            auto at = std::lower_bound(bySteps.begin(), bySteps.end(),
                StepsEntry { rec.systemId, rec.footprintCount, float(steps - reach), 0 });
            for (; at != bySteps.end() && (fitting < 2 || exactly < 2); ++at) {
                if (at->systemId != rec.systemId || at->footprintCount != rec.footprintCount
                    || !(double(at->steps) <= steps + reach))
                    break;
                if (++looked > MostShapesLookedAt) {
                    fitting = 2;
                    exactly = 2;
                    break;
                }
                if (!shapeFits(at->ping))
                    continue;
                only = at->ping;
                ++fitting;
                if (rec.shape.agreesExactly(pings[at->ping].shape)) {
                    exact = at->ping;
                    ++exactly;
                }
            }
            if (fitting != 1 && exactly == 1) {
                only = exact;
                fitting = 1;
            }
            if (fitting == 1 && (timeFits(only) || numberFits(only) || placeFits(only)))
                name(only);
        }
        // A number that stayed with its ping while its place in the line and among its
        // system's pings changed is the ping's own: a numbering by order, of the file or of the
        // system, moves with one of them. Where heads share numbers, the one whose soundings lie
        // where they were saved.
        if (rec.pingNumber != 0 && rec.systemPlace != 0) {
            size_t p = onlyFitting(byNumber, rec.pingNumber);
            if (p == NoRecord && rec.places != 0)
                p = onlyFitting(byNumber, rec.pingNumber,
                    [&](size_t q) { return pings[q].places == rec.places; });
            if (p != NoRecord && !placeFits(p) && systemPlaces[p] != rec.systemPlace)
                name(p);
        }
        if (rec.places == 0 && !rec.shape.present && samePings && rec.sequence >= 1
            && rec.sequence <= pings.size()) {
            const size_t p = size_t(rec.sequence - 1);
            if (pings[p].systemId == rec.systemId && pings[p].footprintCount == rec.footprintCount
                && pings[p].number == rec.pingNumber)
                name(p);
        }
        // Evidence that names two pings decides nothing.
        if (named.size() == 1) {
            size_t &claim = claims[named.front()];
            claim = claim == NoRecord ? r : Contested;
        }
    }
    // Nor does a ping two records name.
    for (size_t p = 0; p < pings.size(); ++p)
        if (claims[p] != Contested)
            result[p] = claims[p];
    return result;
}

} // namespace EditStateRecords
