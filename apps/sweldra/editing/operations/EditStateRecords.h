#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <utility>
#include <vector>

namespace Tvl::Data {
class PingResult;
}

// The records of an edit-state file: a file table (type 11) of the project's point files and
// one record (type 12) per ping with its height shift and its edited footprints.
namespace EditStateRecords {

constexpr uint8_t FileTableType = 11;
constexpr uint8_t PingEditType = 12;
constexpr int FileTableHead = 2048;
constexpr int FileEntrySize = 640;
constexpr int PingEditHead = 112;
constexpr int FootprintEntrySize = 12;
// Footprints with any of these flag bits are saved.
constexpr uint8_t SavedFootprintFlags = 0x1f;

struct FileEntry
{
    QString name;
    int64_t size = 0;
    int32_t fileId = 0;
    int32_t fileKind = 0;
    double startTime = 0.0;
    double endTime = 0.0;
    uint64_t pingsVisited = 0;
    uint64_t pingsWithFootprints = 0;
    // Whether the entry says which systems' pings share times (files of earlier versions judged
    // the whole line, in the end time alone); the systems whose saved pings do, and whether more
    // did than the entry has room for (then every system counts as repeating).
    bool systemTimesKnown = false;
    std::vector<int32_t> systemsRepeatingTimes;
    bool repeatsOverflow = false;

    // Whether the saved times of the system's pings told them apart.
    bool timesTellPingsApart(int32_t systemId) const;
};

struct FileTable
{
    double saveTime = 0.0;
    QString projectName;
    QString description;
    QString userText;
    std::vector<FileEntry> files;
};

struct FootprintEntry
{
    int32_t index = 0;
    float offset = 0.0f;
    int32_t flags = 0;
};

// What a ping's soundings look like whatever the CRS or the navigation: their heights and their
// spacing across the swath. Not stored in files of earlier versions (present false).
struct PingShape
{
    static constexpr int Values = 7;
    bool present = false;
    // First, middle, last and mean height; the sum of the height steps between neighbours; the
    // distance from first to last sounding and the length of the path through them all.
    float values[Values] = {};

    // Whether the two are of one ping, within what a re-import or another CRS changes: a
    // shift of all its heights by one amount (tide, draft, heave) changes nothing, a corrected
    // sound velocity or offsets bend it by a few centimetres.
    bool agreesWith(const PingShape &other) const;
    // The same, with the heights about their mean as they were to the millimetre: unchanged
    // or all moved by one amount.
    bool agreesExactly(const PingShape &other) const;
    // How far the sum of height steps of a shape that agrees with this one may lie from its own.
    double stepsReach() const;

private:
    bool agreesWithin(const PingShape &other, double heightTolerance, double stepsScale) const;
};

PingShape shapeOf(const Tvl::Data::PingResult &ping);

struct PingEdit
{
    int32_t fileId = 0;
    uint64_t sequence = 0;
    uint64_t pingNumber = 0;
    double time = 0.0;
    int32_t footprintCount = 0;
    bool hasShift = false;
    double shift = 0.0;
    int32_t systemId = 0;
    // The places of the ping's soundings (Tvl::Sp::PingEdit::placesOf) in the head's free bytes;
    // 0 in files that do not carry them.
    uint64_t places = 0;
    // The ping's place among its system's pings (1-based), and whether another ping of the file
    // had its places (a position held); 0 and false in files that do not carry them.
    uint64_t systemPlace = 0;
    bool placesShared = false;
    PingShape shape;
    std::vector<FootprintEntry> footprints;

    // Neither a shift nor a saved footprint.
    bool isEmpty() const { return !hasShift && footprints.empty(); }
};

// Where the record's mark of shared places lies.
constexpr int PlacesSharedAt = 60;

// What the save learns of a file's pings while it visits them, for the records it writes.
class SavedFileEvidence
{
public:
    // Notes the ping; its place among its system's pings so far.
    uint64_t visit(const Tvl::Data::PingResult &ping);
    // After the last ping: the systems whose pings share a time, and whether another ping of the
    // file had the places of the record's.
    std::vector<int32_t> systemsRepeatingTimes();
    bool placesShared(int32_t systemId, int32_t footprintCount, uint64_t places);

private:
    void sort();

    std::vector<std::pair<int32_t, double>> m_times;
    std::vector<uint64_t> m_places;
    std::vector<std::pair<int32_t, uint64_t>> m_systemPings;
    bool m_sorted = false;
};

QByteArray encodeFileTable(const FileTable &table);
// False unless the bytes are a whole version-1 table.
bool decodeFileTable(const QByteArray &record, FileTable &table);

PingEdit composePingEdit(const Tvl::Data::PingResult &ping, uint64_t sequence);
QByteArray encodePingEdit(const PingEdit &edit);
bool decodePingEdit(const QByteArray &record, PingEdit &edit);

// Adds the record's edits to the ping: a shift it lacks, rejections of footprints it still
// accepts, offsets it lacks. Nothing is accepted or removed. True when the ping changed.
bool mergeInto(const PingEdit &edit, Tvl::Data::PingResult &ping);

} // namespace EditStateRecords
