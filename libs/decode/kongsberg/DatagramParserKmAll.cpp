#include "decode/kongsberg/DatagramParser.h"

#include "decode/kongsberg/DatagramFields.h"
#include "decode/parsers/WholeNumber.h"

#include <QChar>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Tvl::Decode::KongsbergEM {

namespace {

constexpr qint64 attitudeSampleSize = 132;
// Sounding fields read, up to and including the seabed-image sample count at 118.
constexpr qint64 soundingFieldsSize = 120;

bool isLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

float finiteOrZero(float value)
{
    return std::isfinite(value) ? value : 0.0f;
}

// The sounding's quality factor as the point records keep it, in 16 bits.
qint16 boundedQuality(float value)
{
    return std::isnan(value) ? 0 : qint16(std::clamp(value, -32768.0f, 32767.0f));
}

bool soundingAccepted(quint8 detectionType, quint8 detectionMethod)
{
    return detectionType != 2 && detectionMethod != 0;
}

} // namespace

std::pair<quint32, quint32> kmAllDatagramHeader(const char *data, qint64 length)
{
    if (!data || length < 8 || data[4] != '#' || !isLetter(data[5]) || !isLetter(data[6])
        || !isLetter(data[7]))
        return { 0, 0 };
    DatagramFields fields(data, length, false);
    return { fields.u32(4), fields.u32(0) };
}

quint32 kmAllDatagramType(const char *data, qint64 length)
{
    if (!data || length < 8 || data[4] != '#')
        return 0;
    DatagramFields fields(data, length, false);
    return fields.u32(4);
}

MrzLayout mrzLayout(const char *data, qint64 length)
{
    MrzLayout layout;
    DatagramFields fields(data, length, false);
    if (!data || !fields.holds(20, 6))
        return layout;
    const qint64 pingInfo = 24 + qint64(fields.u16(24));
    if (!fields.holds(pingInfo, 144))
        return layout;
    layout.pingInfo = pingInfo;
    layout.txSectors = pingInfo + fields.u16(pingInfo);
    layout.sectorSize = fields.u16(pingInfo + 94);
    layout.sectorCount = fields.u16(pingInfo + 92);
    layout.rxInfo = layout.txSectors + layout.sectorCount * layout.sectorSize;
    if (layout.sectorCount > 0 && layout.sectorSize < 32)
        return layout;
    if (!fields.holds(layout.rxInfo, 32))
        return layout;
    layout.extraClasses = layout.rxInfo + fields.u16(layout.rxInfo);
    layout.soundings = layout.extraClasses;
    const quint16 classCount = fields.u16(layout.rxInfo + 28);
    if (classCount != 0)
        layout.soundings += qint64(classCount) * fields.u16(layout.rxInfo + 30);
    layout.soundingSize = fields.u16(layout.rxInfo + 6);
    layout.mainSoundingCount = fields.u16(layout.rxInfo + 2);
    layout.soundingCount = layout.mainSoundingCount + qint64(fields.u16(layout.rxInfo + 26));
    layout.seabedImage = layout.soundings + layout.soundingCount * layout.soundingSize;
    if (layout.soundingCount > 0 && layout.soundingSize < soundingFieldsSize)
        return layout;
    // The trailing length copy follows the soundings at the least.
    layout.ok = fields.holds(layout.soundings, layout.soundingCount * layout.soundingSize + 4);
    return layout;
}

bool DatagramParser::checkKmAllHeader(const char *data, qint64 length)
{
    byteSwapped = false;
    datagramTime = 0.0;
    datagramType = 0;
    modelNumber = 0;
    counter = 0;
    serialNumber = 0;
    datagramLength = 0;
    if (length < kmAllHeaderSize)
        return false;
    DatagramFields fields(data, length, false);
    datagramTime = fields.u32(12) + fields.u32(16) * 1e-9;
    datagramType = int(kmAllDatagramType(data, length));
    datagramLength = int(fields.u32(0));
    modelNumber = fields.u16(10);
    serialNumber = fields.u8(9);
    return true;
}

bool DatagramParser::parseKmAllDatagram(const char *data, qint64 length)
{
    if (!data || !checkKmAllHeader(data, length))
        return false;
    switch (quint32(datagramType)) {
    case kmAllType("#SKM"):
        return parseKmAttitude(data, length);
    case kmAllType("#SPO"):
        return parseKmPosition(data, length);
    case kmAllType("#IIP"):
        return parseKmInstallation(data, length);
    case kmAllType("#SVP"):
        return parseKmSoundSpeed(data, length);
    case kmAllType("#MRZ"):
        return parseMrz(data, length);
    default:
        return false;
    }
}

bool DatagramParser::parseKmInstallation(const char *data, qint64 length)
{
    if (length < 30)
        return false;
    secondHeadSerial = 0;
    installationText = QString::fromLatin1(data + 26, int(length - 30));
    return !installationText.isEmpty();
}

bool DatagramParser::parseKmSoundSpeed(const char *data, qint64 length)
{
    DatagramFields fields(data, length, false);
    if (!fields.holds(20, 28))
        return false;
    const quint16 count = fields.u16(22);
    if (!fields.holds(48, 20 * qint64(count)))
        return false;
    svpCounter = 0;
    svpTime = fields.u32(28);
    svpLatitude = fields.f64(32);
    svpLongitude = fields.f64(40);
    svpPoints.resize(count);
    for (qint64 k = 0; k < count; ++k)
        svpPoints[size_t(k)] = { fields.f32(48 + 20 * k), fields.f32(52 + 20 * k) };
    return count > 0;
}

bool DatagramParser::parseKmAttitude(const char *data, qint64 length)
{
    DatagramFields fields(data, length, false);
    if (!fields.holds(20, 12))
        return false;
    const quint16 count = fields.u16(26);
    if (!fields.holds(32, attitudeSampleSize * count))
        return false;
    skmSensorNumber = fields.u8(22) + 1;
    const quint8 status = fields.u8(23);
    skmStatusBit1 = (status & 2u) != 0;
    skmStatusBit3 = (status & 8u) != 0;
    // Data contents: bit 0 is position and velocity, then roll and pitch, heading, heave.
    const quint16 contents = fields.u16(30);
    skmRollPitchValid = (contents & 0x02u) != 0;
    skmHeadingValid = (contents & 0x04u) != 0;
    skmHeaveValid = (contents & 0x08u) != 0;
    skmSamples.resize(count);
    for (qint64 i = 0; i < count; ++i) {
        const char *from = data + 32 + attitudeSampleSize * i;
        skmSamples[size_t(i)].assign(from, from + attitudeSampleSize);
    }
    return count > 0;
}

bool DatagramParser::parseKmPosition(const char *data, qint64 length)
{
    DatagramFields fields(data, length, false);
    if (!fields.holds(20, 48))
        return false;
    resetPosition();
    positionSystem = fields.u16(22) + 1;
    posY = fields.f64(40);
    posX = fields.f64(48);
    posZ = fields.f32(64);
    fixQuality = fields.f32(36);
    speed = fields.f32(56);
    course = fields.f32(60);
    positionMode = 0;
    const quint16 status = fields.u16(24);
    positionActive = (status & 1u) != 0;
    inputTimeUsed = (status & 0x200u) != 0;
    if (decodeNmeaInput) {
        // The sentence ends at its zero byte, or at the trailing length copy.
        const qint64 limit = qMax<qint64>(68, length - 4);
        qint64 end = 68;
        while (end < limit && data[end] != '\0')
            ++end;
        if (end > 68)
            takeInputSentence(QString::fromLatin1(data + 68, int(end - 68)));
    }
    return true;
}

bool DatagramParser::parseMrz(const char *data, qint64 length)
{
    DatagramFields fields(data, length, false);
    if (!fields.holds(20, 4) || fields.u16(22) != 1 || fields.u16(20) > 1)
        return false;
    const MrzLayout layout = mrzLayout(data, length);
    if (!layout.ok)
        return false;
    const qint64 p = layout.pingInfo;
    const qint64 count = layout.soundingCount;

    if (mrzMode == 1) {
        heading = fields.f32(p + 96);
        soundSpeed = fields.f32(p + 100);
        transducerDepth = fields.f32(p + 104);
        waterLevelZ = fields.f32(p + 108);
        kmallToAllX = fields.f32(p + 112);
        kmallToAllY = fields.f32(p + 116);
        pingLatitude = fields.f64(p + 124);
        pingLongitude = fields.f64(p + 132);
        pingEllipsoidHeight = fields.f32(p + 140);
        soundings.assign(size_t(count), SoundingRecord());
        for (qint64 i = 0; i < count; ++i) {
            const qint64 at = mrzElement(layout.soundings, i, layout.soundingSize);
            SoundingRecord &sounding = soundings[size_t(i)];
            sounding.beamNumber = qint32(i) + 1;
            sounding.quality = boundedQuality(fields.f32(at + 16));
            sounding.reflectivity = fields.f32(at + 48);
            sounding.acrossTrack = fields.f32(at + 100);
            sounding.alongTrack = fields.f32(at + 104);
            sounding.depth = fields.f32(at + 96);
            sounding.valid = soundingAccepted(fields.u8(at + 3), fields.u8(at + 4)) ? 1 : 0;
        }
        return true;
    }

    // The seabed-image samples of all soundings must be there before anything changes.
    qint64 sampleCount = 0;
    for (qint64 i = 0; i < count; ++i)
        sampleCount += fields.u16(mrzElement(layout.soundings, i, layout.soundingSize) + 118);
    const bool withSamples = makeBackscatter && fields.holds(layout.seabedImage, 2 * sampleCount);
    if (makeBackscatter && !withSamples)
        return false;

    const qint64 middle = layout.sectorCount > 0
        ? mrzElement(layout.txSectors, layout.sectorCount / 2, layout.sectorSize)
        : -1;
    const float middleFrequency = middle >= 0 ? fields.f32(middle + 20) : 0.0f;
    ping.setDecodedTime(datagramTime);
    ping.setTxFrequency(truncatedToInt32(middleFrequency));
    ping.setPulseWidth(fields.f32(p + 32));
    ping.setTxBeamWidth(fields.f32(p + 72));
    ping.setRxBeamWidth(fields.f32(p + 76));
    ping.setPingNumber(fields.u16(26));
    ping.setSoundVelocity(fields.f32(p + 100));
    ping.getSource().second = fields.u8(33);
    std::vector<Data::MbeBeam> &beams = ping.beams();
    beams.resize(size_t(count));
    for (qint64 i = 0; i < count; ++i) {
        const qint64 at = mrzElement(layout.soundings, i, layout.soundingSize);
        Data::MbeBeam &beam = beams[size_t(i)];
        beam.beamNumber = qint32(i) + 1;
        beam.beamAngle = fields.f32(at + 72);
        const quint8 sector = fields.u8(at + 2);
        beam.auxByte = qint8(sector);
        beam.intensity = finiteOrZero(fields.f32(at + 48));
        beam.quality = fields.f32(at + 16);
        beam.delay = 0.0;
        beam.tiltAngle = 0.0f;
        if (sector < layout.sectorCount) {
            const qint64 record = mrzElement(layout.txSectors, sector, layout.sectorSize);
            beam.delay = fields.f32(record + 4);
            beam.tiltAngle = fields.f32(record + 8);
        }
        beam.travelTime = finiteOrZero(fields.f32(at + 80));
        const quint8 type = fields.u8(at + 3);
        const quint8 method = fields.u8(at + 4);
        beam.auxValue = type == 1 ? fields.u8(at + 8) % 100 : 0;
        quint16 flags = beam.flags & ~(beamInvalidFlag | beamPhaseFlag | beamAmplitudeFlag);
        if (!soundingAccepted(type, method))
            flags |= beamInvalidFlag;
        if (method & 1u)
            flags |= beamAmplitudeFlag;
        if (method & 2u)
            flags |= beamPhaseFlag;
        beam.flags = flags;
    }

    if (withSamples) {
        backscatter.clear();
        backscatter.setDecodedTime(datagramTime);
        backscatter.headerWords()[0] = 2;
        backscatter.headerWords()[2] = 6;
        backscatter.setTxFrequency(truncatedToInt32(middleFrequency));
        backscatter.headerValues()[3] = middle >= 0 ? fields.f32(middle + 28) : 0.0;
        backscatter.headerValues()[5] = 0.0;
        backscatter.setPingNumber(fields.u16(26));
        backscatter.setSoundVelocity(fields.f32(p + 100));
        backscatter.getSource().second = fields.u8(33);
        backscatter.setSampleFrequency(fields.f32(layout.rxInfo + 12));
        backscatter.setBeamCount(int(count));
        qint64 sampleAt = layout.seabedImage;
        for (qint64 i = 0; i < count; ++i) {
            const qint64 at = mrzElement(layout.soundings, i, layout.soundingSize);
            Data::BsBeam &beam = backscatter.beams()[size_t(i)];
            beam.beamNumber = qint32(i) + 1;
            // The samples start at the start range; the detection is the centre sample
            // (1-based) among them.
            const quint16 start = fields.u16(at + 114);
            beam.words[0] = start;
            beam.words[1] = qint32(fields.u16(at + 116)) + qint32(start) - 1;
            const quint16 samples = fields.u16(at + 118);
            beam.samples.resize(samples);
            for (qint64 k = 0; k < samples; ++k, sampleAt += 2)
                beam.samples[size_t(k)] = float(fields.i16(sampleAt) * 0.1);
        }
        backscatter.updateMeanBackscatter();
    }
    return true;
}

} // namespace Tvl::Decode::KongsbergEM
