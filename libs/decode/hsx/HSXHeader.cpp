/*
 * Reads the header lines into plain fields and answers questions about units, heads, latencies and
 * offsets from them. parse() resets the object, passes each line to parseLine(), and only then
 * settles what depends on several lines: old-style devices, names, latencies and the date.
 * Distances are stored in the file's own unit, and conversion to metres happens on copies when
 * asked for. The query methods therefore mean something only after parse().
 */
#include "decode/hsx/HSXHeader.h"

#include "util/UnitCodes.h"

#include <cmath>

namespace Tvl::Decode::Hsx {

namespace {

// Text that is not a number gives 0 here and in the two helpers below, so a bad field does not
// reject its line.
int decimal(const QString &text)
{
    return text.toInt();
}

int hexadecimal(const QString &text)
{
    return text.toInt(nullptr, 16);
}

double number(const QString &text)
{
    return text.toDouble();
}

// Reads seven fields in a row starting at first. The caller must have checked the count: "OF2"
// passes 3 with 10 fields, "OFF" passes 2 with 9.
HSXOffset offsetFrom(const QStringList &f, int first, int device, int type)
{
    HSXOffset offset;
    offset.device = device;
    offset.type = type;
    offset.starboard = number(f[first]);
    offset.forward = number(f[first + 1]);
    offset.vertical = number(f[first + 2]);
    offset.yaw = number(f[first + 3]);
    offset.roll = number(f[first + 4]);
    offset.pitch = number(f[first + 5]);
    offset.latency = number(f[first + 6]);
    return offset;
}

// Creates the entry if it is missing, with no flags and not enabled. An offset line for an
// undeclared device therefore still yields a device.
HSXDevice &deviceEntry(std::map<int, HSXDevice> &devices, int number)
{
    HSXDevice &device = devices[number];
    device.number = number;
    return device;
}

// The draft of an "INF" line: four quoted texts, then exactly three numbers.
bool infDraft(const QString &line, double &draft)
{
    if (line.count(QLatin1Char('"')) != 8)
        return false;
    // The quoted texts may hold spaces, so the numbers are taken from behind the last quote. A
    // tail of 0 1.5 1500 gives a draft of 1.5. On failure draft is left as it was.
    const QString tail = line.mid(line.lastIndexOf(QLatin1Char('"')) + 1).trimmed();
    const QStringList numbers = tail.split(QLatin1Char(' '));
    if (numbers.size() != 3)
        return false;
    bool ok[3] = { false, false, false };
    double values[3];
    for (int k = 0; k < 3; ++k)
        values[k] = numbers[k].toDouble(&ok[k]);
    if (!ok[0] || !ok[1] || !ok[2])
        return false;
    draft = values[1];
    return true;
}

} // namespace

// The object is reset first, so headerLines must not be this object's own lines, which would be
// emptied before they are read.
void HSXHeader::parse(const QStringList &headerLines)
{
    *this = HSXHeader();
    lines = headerLines;
    QString dateText;
    for (const QString &line : headerLines)
        parseLine(line, dateText);

    if (devices.empty()) {
        // Old-style headers: the devices come from "DEV" lines, their offsets from "OFF".
        for (const auto &[number, entry] : deviceNames) {
            const int old = entry.first;
            int flags = 0;
            // Any of the low four bits makes the device both a position and a tide source. Old
            // flags 0x21 become 0x64: position, tide and heading.
            if (old & 0xF)
                flags |= DevicePosition | DeviceTide;
            flags |= old & (0x10 | DeviceHeading | DeviceMotion);
            HSXDevice &device = deviceEntry(devices, number);
            device.flags = flags;
            device.enabled = true;
            device.name = entry.second;
        }
        for (const HSXOffset &offset : oldOffsets)
            deviceEntry(devices, offset.device).offsets.push_back(offset);
    } else {
        // "DV2" lines carry no name, so it is taken from the "DEV" line of the same number if
        // there is one.
        for (auto &[number, device] : devices) {
            const auto named = deviceNames.find(number);
            if (named != deviceNames.end())
                device.name = named->second.second;
        }
    }
    // Only position devices get a latency, taken from their first offset of type 0. This has to
    // follow the old-style step, which may have just made the devices.
    latencies.clear();
    for (const auto &[number, device] : devices) {
        if (!(device.flags & DevicePosition))
            continue;
        for (const HSXOffset &offset : device.offsets)
            if (offset.type == 0) {
                latencies[number] = offset.latency;
                break;
            }
    }
    // A missing or unreadable date leaves an invalid QDate, which the decoder accepts.
    date = QDate::fromString(dateText, QStringLiteral("MM/dd/yyyy"));
}

void HSXHeader::parseLine(const QString &line, QString &dateText)
{
    // Empty fields are kept, so a doubled space changes the count, and a line whose count must
    // match exactly is then ignored.
    const QStringList f = line.split(QLatin1Char(' '));
    const QString keyword = f.value(0);
    const int n = f.size();
    if (keyword == QLatin1String("TND") && n >= 3) {
        dateText = f[2];
    } else if (keyword == QLatin1String("HSP") && n == 13) {
        surveyParametersPresent = true;
        surveyUnit = decimal(f[11]);
    } else if (keyword == QLatin1String("DEV") && n >= 4) {
        // The name is cut from the whole line because it may contain spaces. Without a closing
        // quote it runs to the end of the line.
        const int first = line.indexOf(QLatin1Char('"'));
        QString name;
        if (first >= 0) {
            const int second = line.indexOf(QLatin1Char('"'), first + 1);
            name = second < 0 ? line.mid(first + 1) : line.mid(first + 1, second - first - 1);
        }
        deviceNames[decimal(f[1])] = { decimal(f[2]), name };
    } else if (keyword == QLatin1String("DV2") && n >= 5) {
        // A fifth field of 0 adds no device. Otherwise the entry starts afresh and loses offsets
        // read earlier, so the "OF2" lines of a device have to come after its "DV2" line.
        if (decimal(f[4]) != 0) {
            HSXDevice &device = deviceEntry(devices, decimal(f[1]));
            device.flags = hexadecimal(f[2]);
            device.enabled = true;
            device.name.clear();
            device.offsets.clear();
        }
    } else if (keyword == QLatin1String("OF2") && n == 10) {
        const int device = decimal(f[1]);
        deviceEntry(devices, device).offsets.push_back(offsetFrom(f, 3, device, decimal(f[2])));
    } else if (keyword == QLatin1String("OFF") && n == 9) {
        oldOffsets.push_back(offsetFrom(f, 2, decimal(f[1]), 0));
    } else if (keyword == QLatin1String("MBI") && n == 9) {
        HSXMultibeam entry;
        entry.device = decimal(f[1]);
        entry.sonarType = decimal(f[2]);
        entry.sonarFlags = hexadecimal(f[3]);
        entry.dataFlags = hexadecimal(f[4]);
        entry.extra1 = decimal(f[5]);
        entry.extra2 = decimal(f[6]);
        entry.firstBeamAngle = number(f[7]);
        entry.angleIncrement = number(f[8]);
        // A later line for the same device replaces the earlier one.
        multibeams[entry.device] = entry;
    } else if (keyword == QLatin1String("SVC") && n == 4) {
        soundVelocitySamples.push_back({ number(f[1]), number(f[2]), number(f[3]) });
    } else if (keyword == QLatin1String("HVU") && n >= 3) {
        unitsPresent = true;
        horizontalUnitFactor = number(f[1]);
    } else if (keyword == QLatin1String("INF")) {
        infDraft(line, draft);
    }
}

int HSXHeader::unitCode() const
{
    // The survey parameters decide alone when present, even if a unit factor was also read.
    // Otherwise the factor must match a known unit almost exactly, and metres are the fallback.
    if (surveyParametersPresent)
        return surveyUnit == 1 ? 101 : surveyUnit == 2 ? 102 : 100;
    if (unitsPresent) {
        for (int code : { 100, 105, 101, 102, 103, 104 })
            if (std::abs(Util::unitFactor(code) - horizontalUnitFactor) < 1e-10)
                return code;
    }
    return 100;
}

int HSXHeader::headCount() const
{
    // The map runs by device number, so the lowest-numbered sonar that is no laser decides for the
    // whole file. A result of 0 makes the decoder skip multibeam records.
    for (const auto &[device, entry] : multibeams) {
        if (entry.sonarFlags & SonarLaser)
            continue;
        return (entry.sonarFlags & SonarTwoHeads) ? 2 : 1;
    }
    return 0;
}

double HSXHeader::latency(int device) const
{
    const auto found = latencies.find(device);
    return found == latencies.end() ? 0.0 : found->second;
}

// The pointer leads into the map and is valid only until the header is parsed again, assigned or
// destroyed.
const HSXMultibeam *HSXHeader::multibeam(int device) const
{
    const auto found = multibeams.find(device);
    return found == multibeams.end() ? nullptr : &found->second;
}

std::map<int, HSXDevice> HSXHeader::devicesInMetres() const
{
    const double size = Util::unitFactor(unitCode());
    // Scaling a copy keeps the stored offsets in file units, so repeated calls do not scale twice.
    // Angles and latency are not lengths and stay as they are.
    std::map<int, HSXDevice> copy = devices;
    for (auto &[number, device] : copy)
        for (HSXOffset &offset : device.offsets) {
            offset.starboard *= size;
            offset.forward *= size;
            offset.vertical *= size;
        }
    return copy;
}

// The first offset of the type wins. An empty result means there is none, which differs from an
// offset of zeros. Each call converts the whole device map, so a loop does better with one
// devicesInMetres().
std::optional<HSXOffset> HSXHeader::offset(int device, int type) const
{
    const std::map<int, HSXDevice> metres = devicesInMetres();
    const auto found = metres.find(device);
    if (found == metres.end())
        return std::nullopt;
    for (const HSXOffset &offset : found->second.offsets)
        if (offset.type == type)
            return offset;
    return std::nullopt;
}

} // namespace Tvl::Decode::Hsx
