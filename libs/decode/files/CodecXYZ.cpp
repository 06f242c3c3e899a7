/*
 * Writes the beams of a ping as lines of comma-separated x, y and z text, and reads such lines
 * back one point at a time. Reading finds the next line feed, tries a quick scan of the raw bytes,
 * and turns to the QString rules of parseXyzLine only for lines with bytes the scan does not
 * judge. Both ways follow the same rules, so a change to separators or fields belongs in both. A
 * beam is changed only once all three numbers of its line have been read.
 */
#include "decode/files/CodecXYZ.h"

#include "data/results/PingResult.h"
#include "decode/files/FileTypes.h"
#include "util/NumberScan.h"

#include <QStringList>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>

namespace Tvl::Decode {

namespace {

// Enough for a usual line: "500000.000,5800000.000,-12.345" with its CR and LF takes 32 bytes.
// Longer lines only make encodePing grow the buffer more often.
constexpr int bytesPerBeamGuess = 35;
constexpr int growStep = 256;
constexpr int beamCorrectionFlag = 0x10;

// Bit 0 of the flags marks a rejected beam. With both mode bits set every beam passes, with
// neither none does.
bool isWritten(const Data::PingBeam &beam, int mode)
{
    const bool rejected = beam.flags & 0x01;
    return rejected ? (mode & ICodec::RejectedBeams) : (mode & ICodec::AcceptedBeams);
}

bool isAsciiSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

enum class LineRead { Point, NoPoint, NeedsQt };

// The QString rules of parseXyzLine over plain ASCII bytes, without building strings: the line
// simplified, split at commas when it has one, else at white space, the first three fields read.
LineRead scanXyzLine(const char *begin, const char *end, double values[3])
{
    // Looks at the whole line first, since a comma even after the third number decides the
    // separator: "1 2 3, note" has two fields and is no point.
    bool comma = false;
    for (const char *p = begin; p != end; ++p) {
        const auto c = static_cast<unsigned char>(*p);
        if (c >= 0x80 || (c < 0x20 && !isAsciiSpace(char(c))))
            return LineRead::NeedsQt;
        comma |= c == ',';
    }
    while (begin != end && isAsciiSpace(*begin))
        ++begin;
    while (end != begin && isAsciiSpace(end[-1]))
        --end;
    const char *p = begin;
    for (int i = 0; i < 3; ++i) {
        const char *fieldEnd = p;
        if (comma) {
            while (fieldEnd != end && *fieldEnd != ',')
                ++fieldEnd;
        } else {
            while (fieldEnd != end && !isAsciiSpace(*fieldEnd))
                ++fieldEnd;
        }
        if (!Tvl::Util::scanDouble(p, fieldEnd, values[i]))
            return LineRead::NoPoint;
        if (i < 2) {
            if (fieldEnd == end)
                return LineRead::NoPoint;
            // Steps over a single comma, so two in a row enclose an empty field, while a run of
            // white space counts as one separator.
            p = fieldEnd + 1;
            if (!comma) {
                while (p != end && isAsciiSpace(*p))
                    ++p;
            }
        }
    }
    return LineRead::Point;
}

// Clears the correction and its flag, so a beam used before carries no old correction into the new
// point. The other flag bits stay.
void setPoint(Data::PingBeam &beam, const double values[3])
{
    beam.easting = values[0];
    beam.northing = values[1];
    beam.height = values[2];
    beam.verticalCorrection = 0.0f;
    beam.flags &= ~beamCorrectionFlag;
}

} // namespace

CodecXYZ::~CodecXYZ() = default;

int CodecXYZ::fileType() const
{
    return FileType::Xyz;
}

int CodecXYZ::contentKind(const QString &) const
{
    return PointsBySpacing;
}

bool CodecXYZ::formatOptionFlag() const
{
    return false;
}

bool CodecXYZ::hasSystemHeads() const
{
    return false;
}

void CodecXYZ::encodePing(QByteArray &bytes, const Data::PingResult &ping, int mode)
{
    bytes.resize(int(ping.beams.size()) * bytesPerBeamGuess);
    int used = 0;
    char line[1024]; // room for three of the longest "%.3f" doubles
    for (const Data::PingBeam &beam : ping.beams) {
        if (!isWritten(beam, mode))
            continue;
        const int n = std::snprintf(line, sizeof line, "%.3f,%.3f,%.3f\r\n", beam.easting,
            beam.northing, Data::getBeamZ(beam));
        // snprintf returns a negative value on failure; the beam then adds no bytes.
        const int length = std::clamp<int>(n, 0, int(sizeof line) - 1);
        while (bytes.size() - used < std::max(growStep, length))
            bytes.resize(bytes.size() + growStep);
        // Growing can move the buffer, so its address is taken only after the loop above.
        std::memcpy(bytes.data() + used, line, size_t(length));
        used += length;
    }
    bytes.resize(used);
}

bool CodecXYZ::parseXyzLine(const QString &text, Data::PingBeam &beam)
{
    const QString line = text.simplified();
    const QChar separator = line.contains(QLatin1Char(',')) ? QLatin1Char(',') : QLatin1Char(' ');
    const QStringList fields = line.split(separator);
    if (fields.size() < 3)
        return false;
    double values[3];
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        values[i] = fields[i].trimmed().toDouble(&ok);
        if (!ok)
            return false;
    }
    setPoint(beam, values);
    return true;
}

int CodecXYZ::decodePoint(Data::PingBeam &beam, QString &, qint64, const char *data, qint64 size)
{
    if (!data || size <= 0)
        return 0;
    qint64 start = 0;
    while (start < size) {
        const void *found = std::memchr(data + start, '\n', size_t(size - start));
        if (!found)
            return 0; // a stretch without a line feed is not a line
        const qint64 end = static_cast<const char *>(found) - data;
        double values[3];
        const LineRead read = scanXyzLine(data + start, data + end, values);
        bool point = read == LineRead::Point;
        if (point)
            setPoint(beam, values);
        else if (read == LineRead::NeedsQt)
            point = parseXyzLine(QString::fromUtf8(data + start, int(end - start)), beam);
        // Skipped lines count in the returned length: a 7-byte heading line, then "1,2,3" with its
        // line feed, gives 13.
        start = end + 1;
        if (point)
            return int(std::min<qint64>(start, INT_MAX));
    }
    return 0;
}

int CodecXYZ::decodePing(Data::PingResult &ping, const char *data, qint64 size)
{
    return decodePointsAsPing(ping, data, size);
}

} // namespace Tvl::Decode
