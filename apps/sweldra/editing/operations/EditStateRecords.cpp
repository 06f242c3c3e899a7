/*
 * Packs the state of edited pings into little-endian binary records, reads them back and applies
 * them to pings again. For saving, SavedFileEvidence visits the pings and then answers which
 * systems repeat times and which places are shared, while composePingEdit and encodePingEdit turn
 * a ping into a record. For loading, the decoders check a record's head and exact length before
 * they read the rest, and mergeInto adds the edits to a ping. PingShape compares two pings by
 * their heights and spacing, to tell whether they can be the same ping after a re-import. Encoders
 * and decoders share fixed byte offsets, so a change on one side needs the same change on the
 * other.
 */
#include "editing/operations/EditStateRecords.h"

#include "decode/sp/PingEdit.h"

#include "data/results/PingResult.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>

namespace EditStateRecords {

namespace {

// In UTF-16 code units: 512 bytes, which is why an entry's size field starts at 512.
constexpr int NameChars = 256;
// The file entry's free bytes: a mark that the systems' times were judged one by one, their
// count (-1: more than fit) and the ids of those whose pings share times.
constexpr int EntryTimesMark = 560;
constexpr int EntryRepeatCount = 564;
constexpr int EntryRepeatIds = 568;
// (640 - 568) / 4 = 18 ids.
constexpr int EntryRepeatRoom = (FileEntrySize - EntryRepeatIds) / 4;
// The ping record's free bytes: a mark, then the shape.
constexpr int ShapeMark = 76;
// Seven floats take bytes 80 to 107, inside the 112-byte head.
constexpr int ShapeValues = 80;
// Records start zero-filled, so a mark that was not written reads as 0 and the data behind it
// counts as absent.
constexpr uint32_t Present = 1;

// There is no bounds check here or in get: the caller sizes the buffer first, and the decoders
// check the length first.
template <typename T> void put(QByteArray &bytes, int offset, T value)
{
    qToLittleEndian(value, bytes.data() + offset);
}

template <typename T> T get(const QByteArray &bytes, int offset)
{
    return qFromLittleEndian<T>(bytes.constData() + offset);
}

// Reals by their IEEE bits.
template <typename Real> using BitsOf = std::conditional_t<sizeof(Real) == 8, uint64_t, uint32_t>;

template <typename Real> void putReal(QByteArray &bytes, int offset, Real value)
{
    BitsOf<Real> bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    put<BitsOf<Real>>(bytes, offset, bits);
}

template <typename Real> Real getReal(const QByteArray &bytes, int offset)
{
    const BitsOf<Real> bits = get<BitsOf<Real>>(bytes, offset);
    Real value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Zero-filled UTF-16 of at most maxChars code units.
void putText(QByteArray &bytes, int offset, const QString &text, int maxChars)
{
    const int n = std::min<int>(text.size(), maxChars);
    for (int i = 0; i < n; ++i)
        put<uint16_t>(bytes, offset + 2 * i, text.at(i).unicode());
}

// Stops at the first zero or after 256 units, so a file name that fills its field completely, with
// no closing zero, still reads back whole.
QString getText(const QByteArray &bytes, int offset)
{
    QString text;
    for (int i = 0; i < NameChars; ++i) {
        const uint16_t c = get<uint16_t>(bytes, offset + 2 * i);
        if (c == 0)
            break;
        text += QChar(c);
    }
    return text;
}

// Stores the buffer's current size, which headIs later compares with the record's length, so the
// buffer must already have its final size.
void putHead(QByteArray &bytes, uint8_t type, uint16_t headSize)
{
    put<uint32_t>(bytes, 0, uint32_t(bytes.size()));
    bytes[4] = char(type);
    bytes[5] = 1;
    put<uint16_t>(bytes, 6, headSize);
}

// The length test comes first, so the reads after it stay inside the record.
bool headIs(const QByteArray &record, uint8_t type, int minimum)
{
    return record.size() >= minimum && get<uint32_t>(record, 0) == uint32_t(record.size())
        && uint8_t(record[4]) == type && uint8_t(record[5]) == 1;
}

} // namespace

QByteArray encodeFileTable(const FileTable &table)
{
    QByteArray bytes(FileTableHead + FileEntrySize * int(table.files.size()), '\0');
    putHead(bytes, FileTableType, FileTableHead);
    putReal<double>(bytes, 8, table.saveTime);
    // A limit of 255 units leaves at least one zero at the end of the 512-byte field.
    putText(bytes, 16, table.projectName, 255);
    putText(bytes, 528, table.description, 255);
    putText(bytes, 1040, table.userText, 255);
    put<int32_t>(bytes, 1652, int32_t(table.files.size()));
    for (size_t i = 0; i < table.files.size(); ++i) {
        const FileEntry &f = table.files[i];
        // Entry 0 starts at 2048, entry 1 at 2688.
        const int at = FileTableHead + FileEntrySize * int(i);
        putText(bytes, at, f.name, NameChars);
        put<int64_t>(bytes, at + 512, f.size);
        put<int32_t>(bytes, at + 520, f.fileId);
        put<int32_t>(bytes, at + 524, f.fileKind);
        putReal<double>(bytes, at + 528, f.startTime);
        putReal<double>(bytes, at + 536, f.endTime);
        put<uint64_t>(bytes, at + 544, f.pingsVisited);
        put<uint64_t>(bytes, at + 552, f.pingsWithFootprints);
        if (f.systemTimesKnown) {
            put<uint32_t>(bytes, at + EntryTimesMark, Present);
            // With 19 repeating systems the count becomes -1 and no ids are written, rather than a
            // partial list that would make the missing systems look distinct.
            const bool overflow
                = f.repeatsOverflow || int(f.systemsRepeatingTimes.size()) > EntryRepeatRoom;
            put<int32_t>(bytes, at + EntryRepeatCount,
                overflow ? -1 : int32_t(f.systemsRepeatingTimes.size()));
            for (size_t k = 0; !overflow && k < f.systemsRepeatingTimes.size(); ++k)
                put<int32_t>(bytes, at + EntryRepeatIds + 4 * int(k), f.systemsRepeatingTimes[k]);
        }
    }
    return bytes;
}

bool decodeFileTable(const QByteArray &record, FileTable &table)
{
    // Reset first, so a refused record leaves an empty table and nothing of the previous one.
    table = FileTable();
    if (!headIs(record, FileTableType, FileTableHead))
        return false;
    const int32_t n = get<int32_t>(record, 1652);
    // The length must match exactly: two entries need 2048 + 2 * 640 = 3328 bytes. The product is
    // taken in 64 bits, so a huge count cannot wrap around to a matching length.
    if (n < 0 || record.size() != FileTableHead + FileEntrySize * qint64(n))
        return false;
    table.saveTime = getReal<double>(record, 8);
    table.projectName = getText(record, 16);
    table.description = getText(record, 528);
    table.userText = getText(record, 1040);
    for (int i = 0; i < n; ++i) {
        const int at = FileTableHead + FileEntrySize * i;
        FileEntry f;
        f.name = getText(record, at);
        f.size = get<int64_t>(record, at + 512);
        f.fileId = get<int32_t>(record, at + 520);
        f.fileKind = get<int32_t>(record, at + 524);
        f.startTime = getReal<double>(record, at + 528);
        f.endTime = getReal<double>(record, at + 536);
        f.pingsVisited = get<uint64_t>(record, at + 544);
        f.pingsWithFootprints = get<uint64_t>(record, at + 552);
        f.systemTimesKnown = get<uint32_t>(record, at + EntryTimesMark) == Present;
        if (f.systemTimesKnown) {
            const int32_t k = get<int32_t>(record, at + EntryRepeatCount);
            // A count above the room is treated like -1, which also keeps the id loop inside the
            // entry.
            f.repeatsOverflow = k < 0 || k > EntryRepeatRoom;
            for (int32_t j = 0; !f.repeatsOverflow && j < k; ++j)
                f.systemsRepeatingTimes.push_back(get<int32_t>(record, at + EntryRepeatIds + 4 * j));
        }
        table.files.push_back(f);
    }
    return true;
}

namespace {

// Folds system, footprint count and places into one number that sorts and compares quickly. The
// factors are odd, so two pings that differ in just one of the three get different keys. The casts
// through uint32_t keep a negative id from spreading its sign over the upper half.
uint64_t placesKey(int32_t systemId, int32_t footprintCount, uint64_t places)
{
    uint64_t key = places;
    key ^= uint64_t(uint32_t(systemId)) * 0x9E3779B97F4A7C15ull;
    key ^= uint64_t(uint32_t(footprintCount)) * 0xC2B2AE3D27D4EB4Full;
    return key;
}

} // namespace

// Returns the ping's 1-based place within its own system: systems 1, 1, 2, 1 give 1, 2, 1, 3. The
// result depends on the order of the visits. A visit also clears the sorted state, so a later
// query sorts again.
uint64_t SavedFileEvidence::visit(const Tvl::Data::PingResult &ping)
{
    m_sorted = false;
    m_times.emplace_back(ping.systemId, ping.time);
    m_places.push_back(
        placesKey(ping.systemId, int32_t(ping.beams.size()), Tvl::Sp::PingEdit::placesOf(ping)));
    for (auto &[system, count] : m_systemPings)
        if (system == ping.systemId)
            return ++count;
    m_systemPings.emplace_back(ping.systemId, 1);
    return 1;
}

// Sorts on the first query after a visit; further queries reuse the order, so asking once per
// record costs one sort in total.
void SavedFileEvidence::sort()
{
    if (m_sorted)
        return;
    std::sort(m_times.begin(), m_times.end());
    std::sort(m_places.begin(), m_places.end());
    m_sorted = true;
}

// Pairs are sorted by system and then time, so equal times of one system lie side by side. After a
// hit the rest of that system is skipped, so it is listed once, and the list comes out ascending:
// (1, 5), (1, 5), (1, 5), (2, 3), (2, 4) gives just 1. Times must be exactly equal to count as
// shared.
std::vector<int32_t> SavedFileEvidence::systemsRepeatingTimes()
{
    sort();
    std::vector<int32_t> systems;
    for (auto at = m_times.begin(); (at = std::adjacent_find(at, m_times.end())) != m_times.end();) {
        const int32_t system = at->first;
        systems.push_back(system);
        while (at != m_times.end() && at->first == system)
            ++at;
    }
    return systems;
}

bool SavedFileEvidence::placesShared(int32_t systemId, int32_t footprintCount, uint64_t places)
{
    sort();
    const auto range = std::equal_range(
        m_places.begin(), m_places.end(), placesKey(systemId, footprintCount, places));
    // The asking ping was itself visited and accounts for one match, so sharing starts at two.
    return range.second - range.first > 1;
}

// Without the per-system marks, the start and end times decide for all systems alike: a zero
// start, or an end equal to the start, means the times do not tell pings apart. With the marks, an
// overflowed list gives no for any system.
bool FileEntry::timesTellPingsApart(int32_t systemId) const
{
    if (!systemTimesKnown)
        return startTime != 0.0 && startTime != endTime;
    return !repeatsOverflow
        && std::find(systemsRepeatingTimes.begin(), systemsRepeatingTimes.end(), systemId)
        == systemsRepeatingTimes.end();
}

namespace {

// What a re-import with corrected sound velocity or offsets may change in a ping's shape: 5 cm
// and 1 % of the depth. A surface sound speed corrected by 5 m/s bends a 60 degree beam so
// that its sounding moves by about 0.6 % of the depth against nadir; a roll offset corrected by
// 0.1 degree moves the outer soundings (three depths out) by about 0.5 %; 5 cm is what heave,
// draft and lever arms leave inside one ping. That is within the 1.3 % of depth of an order 1a
// survey's vertical uncertainty: a larger change is a new survey, not a correction.
constexpr double ReimportChange = 0.05;
constexpr double ReimportChangeOfDepth = 0.01;
// Distances change by another CRS's scale (well under 1 %) and the same bending.
constexpr double ScaleChange = 0.01;

// Expects a depth without sign. At 20 m it allows 0.05 + 0.01 * 20 = 0.25 m.
double reimportTolerance(double depth)
{
    return ReimportChange + ReimportChangeOfDepth * depth;
}

} // namespace

// The comparison behind agreesWith and agreesExactly, which differ in the tolerance and in
// stepsScale. A missing shape on either side is no evidence against a match, so the answer is then
// true.
bool PingShape::agreesWithin(const PingShape &other, double tolerance, double stepsScale) const
{
    if (!present || !other.present)
        return true;
    // Heights about the ping's mean, which one shift of the whole ping moves alone.
    for (int k = 0; k < 3; ++k) {
        const double a = double(values[k]) - double(values[3]);
        const double b = double(other.values[k]) - double(other.values[3]);
        // Written as a negated <= so that a NaN on either side counts as disagreement.
        if (!(std::abs(a - b) <= tolerance))
            return false;
    }
    // The steps between neighbours: a smooth bending changes their sum by at most twice its
    // largest change, and each step by the scale of the depths; distances change by the CRS's
    // scale too.
    for (int k = 4; k < Values; ++k) {
        const double a = values[k];
        const double b = other.values[k];
        // With a tolerance of 0.25 m, distances of 100 m and 101 m agree, as the reach is 0.25 +
        // 0.01 * 100 = 1.25 m. Taking the smaller of the two values keeps the result the same
        // whichever shape is asked.
        const double reach = (k == 4 ? 2.0 * tolerance : tolerance)
            + (k == 4 ? stepsScale : ScaleChange) * std::min(std::abs(a), std::abs(b));
        if (!(std::abs(a - b) <= reach))
            return false;
    }
    return true;
}

bool PingShape::agreesWith(const PingShape &other) const
{
    // The shallower mean gives the stricter tolerance and makes the comparison symmetric.
    const double depth = std::min(std::abs(double(values[3])), std::abs(double(other.values[3])));
    return agreesWithin(other, reimportTolerance(depth), ScaleChange);
}

bool PingShape::agreesExactly(const PingShape &other) const
{
    // Heights are kept to the millimetre; a float holds them to a part in ten million.
    const double depth = std::max(std::abs(double(values[3])), std::abs(double(other.values[3])));
    // At 100 m this is 0.001 + 0.0001 = 0.0011 m. The zero removes the proportional slack from the
    // height steps, but distances keep their 1 %, so a ping brought into another CRS can still
    // agree.
    return agreesWithin(other, 0.001 + 1e-6 * depth, 0.0);
}

// Mirrors the reach that agreesWithin allows for the height steps, but uses this shape's own depth
// and steps. agreesWith takes the smaller of both shapes' values, so this is an upper bound, fit
// for narrowing a search before the full comparison. At 20 m depth with steps of 3 m it is 0.5 +
// 0.03 = 0.53 m. Change the two together.
double PingShape::stepsReach() const
{
    return 2.0 * reimportTolerance(std::abs(double(values[3])))
        + ScaleChange * std::abs(double(values[4]));
}

// Walks the beams once in their stored order, which the steps and the path depend on. Heights -10,
// -11, -10 give steps of 2 and a mean of about -10.33. A ping without beams gets a present shape
// of zeros, and a single beam gives zero steps and distances.
PingShape shapeOf(const Tvl::Data::PingResult &ping)
{
    PingShape shape;
    shape.present = true;
    const auto &beams = ping.beams;
    if (beams.empty())
        return shape;
    double sum = 0.0;
    double steps = 0.0;
    double path = 0.0;
    for (size_t j = 0; j < beams.size(); ++j) {
        sum += beams[j].height;
        if (j > 0) {
            steps += std::abs(beams[j].height - beams[j - 1].height);
            path += std::hypot(
                beams[j].easting - beams[j - 1].easting, beams[j].northing - beams[j - 1].northing);
        }
    }
    const auto &first = beams.front();
    const auto &last = beams.back();
    shape.values[0] = float(first.height);
    shape.values[1] = float(beams[beams.size() / 2].height);
    // With an even count this is the upper of the two middle beams: index 2 of 4.
    shape.values[2] = float(last.height);
    shape.values[3] = float(sum / double(beams.size()));
    shape.values[4] = float(steps);
    shape.values[5] = float(std::hypot(last.easting - first.easting, last.northing - first.northing));
    shape.values[6] = float(path);
    return shape;
}

// Leaves systemPlace and placesShared at their defaults, since one ping alone cannot tell them;
// SavedFileEvidence can supply both.
PingEdit composePingEdit(const Tvl::Data::PingResult &ping, uint64_t sequence)
{
    PingEdit edit;
    edit.fileId = ping.fileId;
    edit.sequence = sequence;
    edit.pingNumber = uint64_t(uint32_t(ping.pingNumber));
    edit.time = ping.time;
    edit.footprintCount = int32_t(ping.beams.size());
    edit.hasShift = (ping.flags & Tvl::Data::PingResult::FlagApplyCorrections) != 0;
    edit.shift = edit.hasShift ? double(ping.verticalCorrection) : 0.0;
    edit.systemId = ping.systemId;
    edit.places = Tvl::Sp::PingEdit::placesOf(ping);
    edit.shape = shapeOf(ping);
    for (size_t j = 0; j < ping.beams.size(); ++j) {
        const auto &beam = ping.beams[j];
        // The beam's position in the ping is its identity in the record, and mergeInto looks it up
        // by that index. The flags are stored whole, though a beam with just bit 0x20 set is not
        // saved.
        if (beam.flags & SavedFootprintFlags)
            edit.footprints.push_back({ int32_t(j), beam.verticalCorrection, beam.flags });
    }
    return edit;
}

QByteArray encodePingEdit(const PingEdit &edit)
{
    // Three footprints make 112 + 3 * 12 = 148 bytes.
    QByteArray bytes(PingEditHead + FootprintEntrySize * int(edit.footprints.size()), '\0');
    putHead(bytes, PingEditType, PingEditHead);
    put<int32_t>(bytes, 8, edit.fileId);
    put<uint64_t>(bytes, 12, edit.sequence);
    put<uint64_t>(bytes, 20, edit.pingNumber);
    putReal<double>(bytes, 28, edit.time);
    put<int32_t>(bytes, 36, edit.footprintCount);
    put<int32_t>(bytes, 40, int32_t(edit.footprints.size()));
    put<int32_t>(bytes, 44, edit.hasShift ? 1 : 0);
    put<uint64_t>(bytes, 48, edit.places);
    // The field has 32 bits, so a larger place is held at the maximum instead of wrapping to a
    // small, plausible one.
    put<uint32_t>(bytes, 56, uint32_t(std::min<uint64_t>(edit.systemPlace, 0xffffffffu)));
    bytes[PlacesSharedAt] = edit.placesShared ? 1 : 0;
    putReal<double>(bytes, 64, edit.hasShift ? edit.shift : 0.0);
    put<int32_t>(bytes, 72, edit.systemId);
    if (edit.shape.present) {
        put<uint32_t>(bytes, ShapeMark, Present);
        for (int k = 0; k < PingShape::Values; ++k)
            putReal<float>(bytes, ShapeValues + 4 * k, edit.shape.values[k]);
    }
    for (size_t j = 0; j < edit.footprints.size(); ++j) {
        const int at = PingEditHead + FootprintEntrySize * int(j);
        const FootprintEntry &f = edit.footprints[j];
        put<int32_t>(bytes, at, f.index);
        putReal<float>(bytes, at + 4, f.offset);
        put<int32_t>(bytes, at + 8, f.flags);
    }
    return bytes;
}

bool decodePingEdit(const QByteArray &record, PingEdit &edit)
{
    // As with the file table, a refused record leaves the output at its defaults.
    edit = PingEdit();
    if (!headIs(record, PingEditType, PingEditHead))
        return false;
    const int32_t m = get<int32_t>(record, 40);
    // Again the exact length, computed in 64 bits, which also bounds the footprint loop below.
    if (m < 0 || record.size() != PingEditHead + FootprintEntrySize * qint64(m))
        return false;
    edit.fileId = get<int32_t>(record, 8);
    edit.sequence = get<uint64_t>(record, 12);
    edit.pingNumber = get<uint64_t>(record, 20);
    edit.time = getReal<double>(record, 28);
    edit.footprintCount = get<int32_t>(record, 36);
    edit.hasShift = get<int32_t>(record, 44) == 1;
    edit.places = get<uint64_t>(record, 48);
    edit.systemPlace = get<uint32_t>(record, 56);
    edit.placesShared = (uint8_t(record[PlacesSharedAt]) & 1) != 0;
    edit.shift = getReal<double>(record, 64);
    edit.systemId = get<int32_t>(record, 72);
    edit.shape.present = get<uint32_t>(record, ShapeMark) == Present;
    for (int k = 0; edit.shape.present && k < PingShape::Values; ++k)
        edit.shape.values[k] = getReal<float>(record, ShapeValues + 4 * k);
    for (int j = 0; j < m; ++j) {
        const int at = PingEditHead + FootprintEntrySize * j;
        FootprintEntry f;
        f.index = get<int32_t>(record, at);
        f.offset = getReal<float>(record, at + 4);
        f.flags = get<int32_t>(record, at + 8);
        edit.footprints.push_back(f);
    }
    return true;
}

bool mergeInto(const PingEdit &edit, Tvl::Data::PingResult &ping)
{
    using Tvl::Data::PingResult;
    bool changed = false;
    const bool pingHasShift = (ping.flags & PingResult::FlagApplyCorrections) != 0;
    // A shift that differs from the record's is replaced. The exact comparison works because
    // composePingEdit widened the saved shift from a float, so merging the same edit a second time
    // finds it equal and reports no change.
    if (edit.hasShift && (!pingHasShift || double(ping.verticalCorrection) != edit.shift)) {
        ping.verticalCorrection = float(edit.shift);
        ping.flags |= PingResult::FlagApplyCorrections;
        ping.correctionEdited = true;
        changed = true;
    }
    for (const FootprintEntry &f : edit.footprints) {
        // The ping may have fewer beams than when it was saved; entries beyond them are passed
        // over and the others still apply.
        if (f.index < 0 || f.index >= int32_t(ping.beams.size()))
            continue;
        auto &beam = ping.beams[size_t(f.index)];
        // A footprint that is already rejected keeps its own flags, whatever kind of rejection the
        // record holds.
        if ((f.flags & 0x01) && !(beam.flags & 0x01)) {
            // One kind is taken when several are saved, with 0x08 before 0x04 before 0x02.
            const quint8 kind = (f.flags & 0x08) ? 0x08
                : (f.flags & 0x04)               ? 0x04
                : (f.flags & 0x02)               ? 0x02
                                                 : 0x00;
            // Clears bits 0x01, 0x04 and 0x08 before setting the new ones; 0x02 and the offset bit
            // 0x10 stay as they were. Saved flags 0x0d on a beam with 0x10 give 0x10 | 0x01 | 0x08
            // | 0x20 = 0x39.
            beam.flags = quint8((beam.flags & ~0x0d) | 0x01 | kind | 0x20);
            changed = true;
        }
        const bool hasOffset = (beam.flags & 0x10) != 0;
        // Independent of the rejection above, so one entry can bring both. An entry without bit
        // 0x10 leaves the beam's offset alone.
        if ((f.flags & 0x10) && (!hasOffset || beam.verticalCorrection != f.offset)) {
            beam.verticalCorrection = f.offset;
            beam.flags |= 0x30;
            changed = true;
        }
    }
    return changed;
}

} // namespace EditStateRecords
