/*
 * Encodes GSF records in memory, big-endian, and appends them to a file. open truncates the file
 * and puts the header record first; after that each write method builds the data bytes of its
 * record and passes them to writeRecord, which has frameRecord add the size, the id and the
 * padding. A failed file write is remembered in m_failed until the next open, and close reports
 * it. A ping that cannot be encoded is refused by writePing alone and leaves m_failed as it was.
 */
#include "decode/gsf/GsfWriter.h"

#include "util/ByteWriter.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Tvl::Decode::Gsf {

namespace {

// How each array is written: four-byte depths and distances in millimetres, two-byte
// angles in hundredths of a degree, amplitudes in hundredths of a decibel.
struct ArrayLayout
{
    int id;
    double multiplier;
    quint8 compression;
    // Decides both the range checked in putScaled and whether encodePing may choose an offset;
    // signed arrays hold negative values without one.
    bool isSigned;
};

constexpr ArrayLayout depthLayout { ArrayDepth, 1000.0, 0x40, false };
constexpr ArrayLayout acrossLayout { ArrayAcrossTrack, 1000.0, 0x40, true };
constexpr ArrayLayout alongLayout { ArrayAlongTrack, 1000.0, 0x40, true };
constexpr ArrayLayout travelTimeLayout { ArrayTravelTime, 1.0e6, 0x40, false };
constexpr ArrayLayout angleLayout { ArrayBeamAngle, 100.0, 0x20, true };
constexpr ArrayLayout mcLayout { ArrayMeanCalAmplitude, 100.0, 0x20, true };
constexpr ArrayLayout mrLayout { ArrayMeanRelAmplitude, 100.0, 0x20, false };

// One beam array of the ping being encoded, with the factors chosen for it. It borrows the layout
// and the values, so it must not outlive the ping passed to encodePing.
struct ArrayOut
{
    const ArrayLayout *layout;
    const std::vector<double> *values;
    // Added to a value before it is multiplied; a reader subtracts it again after dividing.
    double offset;
    double multiplier;
    quint8 compression;
    // The factors come from the ping's fixedScales, so the offset is not chosen anew.
    bool fixed;
};

int layoutWidth(quint8 compression)
{
    return compression == 0x20 ? 2 : 4;
}

bool fitsRange(double value, double low, double high)
{
    return std::isfinite(value) && value >= low && value <= high;
}

bool putScaled(Util::ByteWriter &writer, double value, double multiplier, bool isSigned, int width)
{
    // Rounded before the range check, so what is tested is the very number to be stored. The check
    // has to precede the casts, since converting a double that does not fit the integer type is
    // undefined.
    const double scaled = std::round(value * multiplier);
    if (width == 2) {
        if (isSigned ? !fitsRange(scaled, -32768.0, 32767.0) : !fitsRange(scaled, 0.0, 65535.0))
            return false;
        // Going through qint16 keeps the two's complement bits: an angle of -1.5 degrees at 100
        // steps becomes -150, stored as 0xFF6A.
        writer.u16(isSigned ? quint16(qint16(scaled)) : quint16(scaled));
        return true;
    }
    if (isSigned ? !fitsRange(scaled, -2147483648.0, 2147483647.0)
                 : !fitsRange(scaled, 0.0, 4294967295.0))
        return false;
    writer.u32(isSigned ? quint32(qint32(scaled)) : quint32(scaled));
    return true;
}

} // namespace

GsfWriter::GsfWriter() = default;

GsfWriter::~GsfWriter()
{
    close();
}

bool GsfWriter::open(const QString &path)
{
    close();
    m_failed = false;
    m_file.setFileName(path);
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return writeRecord(RecordHeader, encodeHeader());
}

bool GsfWriter::writeProcessingParameters(const ProcessingParameters &parameters)
{
    return writeRecord(RecordProcessingParameters, encodeProcessingParameters(parameters));
}

bool GsfWriter::writePing(const SwathPing &ping)
{
    QByteArray data;
    // The whole ping is encoded before anything is written, so a refused ping leaves the file as
    // it was and later records can still follow.
    if (!encodePing(ping, data))
        return false;
    return writeRecord(RecordSwathBathymetryPing, data);
}

bool GsfWriter::writeSoundVelocityProfile(const SoundVelocityProfile &profile)
{
    return writeRecord(RecordSoundVelocityProfile, encodeSoundVelocityProfile(profile));
}

bool GsfWriter::writeSummary(const SwathSummary &summary)
{
    return writeRecord(RecordSwathBathySummary, encodeSummary(summary));
}

bool GsfWriter::close()
{
    // A repeated call gives the result remembered from before.
    if (!m_file.isOpen())
        return !m_failed;
    m_file.close();
    // Closing flushes what is still buffered, so an error such as a full disk may show up only
    // now.
    if (m_file.error() != QFileDevice::NoError)
        m_failed = true;
    return !m_failed;
}

bool GsfWriter::isOpen() const
{
    return m_file.isOpen();
}

bool GsfWriter::writeRecord(quint32 recordId, const QByteArray &data)
{
    if (!m_file.isOpen())
        return false;
    const QByteArray record = frameRecord(recordId, data);
    // A short write counts as failure too; part of the record may then already be in the file.
    if (m_file.write(record) != record.size()) {
        m_failed = true;
        return false;
    }
    return true;
}

QByteArray GsfWriter::frameRecord(quint32 recordId, const QByteArray &data)
{
    QByteArray record;
    Util::ByteWriter writer(record, QSysInfo::BigEndian);
    // Rounds up to a multiple of four: 10 bytes become 12 with two zeros behind, 12 stay 12. The
    // size word holds the padded length without the eight bytes of size and id.
    const int padded = (data.size() + 3) / 4 * 4;
    writer.u32(quint32(padded));
    writer.u32(recordId);
    writer.write(data);
    writer.zeros(padded - data.size());
    return record;
}

QByteArray GsfWriter::encodeHeader()
{
    QByteArray data(versionText);
    // The ten characters of the version get two NULs; a text of up to 11 characters would still
    // end in one.
    data.append(QByteArray(12 - data.size(), '\0'));
    return data;
}

QByteArray GsfWriter::encodeProcessingParameters(const ProcessingParameters &parameters)
{
    QByteArray data;
    Util::ByteWriter writer(data, QSysInfo::BigEndian);
    writer.i32(parameters.seconds);
    writer.i32(parameters.nanoseconds);
    writer.i16(qint16(parameters.texts.size()));
    for (const QByteArray &text : parameters.texts) {
        QByteArray stored = text;
        // The stored size counts the NUL: "A=1" goes out with size 4. A text that already ends in
        // one gets no second.
        if (!stored.endsWith('\0'))
            stored.append('\0');
        writer.i16(qint16(stored.size()));
        writer.write(stored);
    }
    return data;
}

QByteArray GsfWriter::encodeSoundVelocityProfile(const SoundVelocityProfile &profile)
{
    QByteArray data;
    Util::ByteWriter writer(data, QSysInfo::BigEndian);
    writer.i32(profile.observationSeconds);
    writer.i32(profile.observationNanoseconds);
    writer.i32(profile.applicationSeconds);
    writer.i32(profile.applicationNanoseconds);
    // Steps of 1e-7 degree: 180 degrees become 1800000000, which still fits a signed 32-bit field.
    writer.i32(qint32(std::lround(profile.longitude * 1.0e7)));
    writer.i32(qint32(std::lround(profile.latitude * 1.0e7)));
    // Points are pairs, so surplus values of the longer list are dropped.
    const size_t points = std::min(profile.depth.size(), profile.soundSpeed.size());
    writer.i32(qint32(points));
    for (size_t i = 0; i < points; ++i) {
        writer.u32(quint32(std::lround(profile.depth[i] * 100.0)));
        writer.u32(quint32(std::lround(profile.soundSpeed[i] * 100.0)));
    }
    return data;
}

QByteArray GsfWriter::encodeSummary(const SwathSummary &summary)
{
    QByteArray data;
    Util::ByteWriter writer(data, QSysInfo::BigEndian);
    writer.i32(summary.firstSeconds);
    writer.i32(summary.firstNanoseconds);
    writer.i32(summary.lastSeconds);
    writer.i32(summary.lastNanoseconds);
    // Latitude comes before longitude here, the reverse of the order in ping and profile records.
    writer.i32(qint32(std::lround(summary.minLatitude * 1.0e7)));
    writer.i32(qint32(std::lround(summary.minLongitude * 1.0e7)));
    writer.i32(qint32(std::lround(summary.maxLatitude * 1.0e7)));
    writer.i32(qint32(std::lround(summary.maxLongitude * 1.0e7)));
    writer.i32(qint32(std::lround(summary.minDepth * 100.0)));
    writer.i32(qint32(std::lround(summary.maxDepth * 100.0)));
    return data;
}

bool GsfWriter::encodePing(const SwathPing &ping, QByteArray &data)
{
    const int beams = ping.numberOfBeams;
    // The beam count is stored in a signed 16-bit field.
    if (beams < 0 || beams > 32767)
        return false;
    // An array is either absent or has one value for each beam; a partial one would shift values
    // to the wrong beams, so the ping is refused.
    const auto matches = [beams](size_t size) { return size == 0 || size == size_t(beams); };
    if (!matches(ping.depth.size()) || !matches(ping.acrossTrack.size())
        || !matches(ping.alongTrack.size()) || !matches(ping.travelTime.size())
        || !matches(ping.beamAngle.size()) || !matches(ping.mcAmplitude.size())
        || !matches(ping.mrAmplitude.size()) || !matches(ping.beamFlags.size()))
        return false;

    // Checks above leave the caller's data alone; a failure further down leaves it partly filled,
    // so it is of use only when true is returned.
    data.clear();
    Util::ByteWriter writer(data, QSysInfo::BigEndian);
    writer.i32(ping.seconds);
    writer.i32(ping.nanoseconds);
    writer.i32(qint32(std::lround(ping.longitude * 1.0e7)));
    writer.i32(qint32(std::lround(ping.latitude * 1.0e7)));
    writer.i16(qint16(beams));
    writer.i16(qint16(ping.centreBeam));
    writer.u16(ping.pingFlags);
    writer.u16(0);
    writer.i16(qint16(std::lround(ping.tideCorrector * 100.0)));
    writer.i32(qint32(std::lround(ping.depthCorrector * 100.0)));
    writer.u16(quint16(std::lround(ping.heading * 100.0)));
    writer.i16(qint16(std::lround(ping.pitch * 100.0)));
    writer.i16(qint16(std::lround(ping.roll * 100.0)));
    writer.i16(qint16(std::lround(ping.heave * 100.0)));
    writer.u16(quint16(std::lround(ping.course * 100.0)));
    writer.u16(quint16(std::lround(ping.speed * 100.0)));
    // Millimetres: the unknown height 9999.99 goes out as 9999990, which the reader recognises
    // again.
    writer.i32(qint32(std::lround(ping.height * 1000.0)));
    writer.i32(qint32(std::lround(ping.separation * 1000.0)));
    writer.i32(qint32(std::lround(ping.gpsTideCorrector * 1000.0)));
    // Fills the fixed part up to 56 bytes; the subrecords start right behind it.
    writer.u16(0);

    std::vector<ArrayOut> arrays;
    const auto add = [&](const ArrayLayout &layout, const std::vector<double> &v) {
        if (beams <= 0 || v.empty())
            return;
        // The scales are indexed by array id less one, so depth, id 1, is entry 0. A multiplier
        // given there is used with its own offset, and values that do not fit under it make the
        // ping fail rather than change the factor.
        const ScaleFactor &fixed = ping.fixedScales[size_t(layout.id - 1)];
        if (fixed.multiplier > 0.0) {
            arrays.push_back(
                { &layout, &v, fixed.offset, fixed.multiplier, fixed.compression, true });
        } else {
            arrays.push_back({ &layout, &v, 0.0, layout.multiplier, layout.compression, false });
        }
    };
    // The order of these calls is the order of both the factors and the arrays in the record.
    add(depthLayout, ping.depth);
    add(acrossLayout, ping.acrossTrack);
    add(alongLayout, ping.alongTrack);
    add(travelTimeLayout, ping.travelTime);
    add(angleLayout, ping.beamAngle);
    add(mcLayout, ping.mcAmplitude);
    add(mrLayout, ping.mrAmplitude);
    // Unsigned arrays take an offset that lifts their smallest value to 0.
    for (ArrayOut &array : arrays) {
        if (array.layout->isSigned || array.fixed)
            continue;
        // Starting from 0 keeps the offset at 0 for arrays without negative values.
        double lowest = 0.0;
        for (double value : *array.values) {
            // Tested here because an infinite value would give an infinite offset, which has no
            // integer form for the factor field.
            if (!std::isfinite(value))
                return false;
            lowest = std::min(lowest, value);
        }
        // Rounded up because the field holds whole numbers: a lowest depth of -2.3 gives offset 3
        // and is stored as (-2.3 + 3) * 1000 = 700; a reader gets 700 / 1000 - 3 = -2.3.
        array.offset = std::ceil(-lowest);
    }

    const ScaleFactor &flagScale = ping.fixedScales[size_t(ArrayBeamFlags - 1)];
    // Flags get a factor entry only when the ping asks for one; the flag bytes themselves are
    // written unscaled either way.
    const bool flagFactor = beams > 0 && !ping.beamFlags.empty() && flagScale.multiplier > 0.0;
    const size_t factorCount = arrays.size() + (flagFactor ? 1 : 0);
    if (factorCount > 0) {
        // The id sits in the top byte and the size, without this word, in the lower 24 bits. Three
        // factors take 4 + 12 * 3 = 40 bytes, giving 0x64000028. The factors precede the arrays so
        // that a sequential reader has them in time.
        writer.u32((quint32(SubrecordScaleFactors) << 24) | quint32(4 + 12 * factorCount));
        writer.u32(quint32(factorCount));
        for (const ArrayOut &array : arrays) {
            // Id in the top byte, field size in the next: a four-byte depth array gives
            // 0x01400000.
            writer.u32((quint32(array.layout->id) << 24) | (quint32(array.compression) << 16));
            writer.i32(qint32(array.multiplier));
            writer.i32(qint32(array.offset));
        }
        if (flagFactor) {
            writer.u32((quint32(ArrayBeamFlags) << 24) | (quint32(flagScale.compression) << 16));
            writer.i32(qint32(flagScale.multiplier));
            writer.i32(qint32(flagScale.offset));
        }
    }
    for (const ArrayOut &array : arrays) {
        // A factor without a field size keeps the array's usual one.
        const int width = layoutWidth(
            (array.compression & 0xF0) != 0 ? array.compression : array.layout->compression);
        // 100 beams of four-byte depths announce 400 bytes. Arrays follow each other unpadded;
        // only the end of the record is padded, in frameRecord.
        writer.u32((quint32(array.layout->id) << 24) | quint32(width * beams));
        for (double value : *array.values) {
            if (!putScaled(
                    writer, value + array.offset, array.multiplier, array.layout->isSigned, width))
                return false;
        }
    }
    // One byte for each beam, last in the record, and left out when the ping has no flags.
    if (beams > 0 && !ping.beamFlags.empty()) {
        writer.u32((quint32(ArrayBeamFlags) << 24) | quint32(beams));
        for (quint8 flag : ping.beamFlags)
            writer.u8(flag);
    }
    return true;
}

} // namespace Tvl::Decode::Gsf
