#include "decode/geoswath/GeoSwathRDFParser.h"

#include "data/ObservationTypes.h"
#include "data/raw/RawDataAux.h"
#include "data/raw/RawDataMbe.h"
#include "data/raw/RawDataMotion.h"
#include "data/raw/RawDataPos.h"
#include "data/raw/RawDataSbe.h"
#include "decode/parsers/ObservationValue.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>

namespace Tvl::Decode {

namespace {

constexpr qint64 sampleSize = 6;
constexpr qint64 positionSize = 37;
constexpr qint64 attitudeSize = 20;
constexpr qint64 headingSize = 12;
constexpr qint64 echosounderSize = 16;
constexpr qint64 soundVelocitySize = 12;
constexpr double degreesPerRadian = 57.29577951308232;
constexpr double nominalSoundVelocity = 1500.0;
constexpr double fullPhase = 32000.0;
constexpr qint32 crsUnitCode = 50;
constexpr qint32 metreUnitCode = 100;
constexpr qint32 speedUnitCode = 200;
constexpr qint32 pingFlagGeoSwath = 512;
constexpr quint16 beamInvalid = 0x100;

template <typename T> T field(const char *at, qint64 offset)
{
    return qFromLittleEndian<T>(at + offset);
}

double f32(const char *at, qint64 offset)
{
    return double(field<float>(at, offset));
}

double f64(const char *at, qint64 offset)
{
    return field<double>(at, offset);
}

template <typename Item> std::shared_ptr<Item> stamped(double time, quint32 source, qint32 slot)
{
    auto item = std::make_shared<Item>();
    item->getSource() = { qint32(source), slot };
    item->setTimeTag(time);
    item->setDecodedTime(time);
    return item;
}

} // namespace

struct GeoSwathRDFParser::Blocks
{
    int positions = 0;
    int attitudes = 0;
    int headings = 0;
    int echosounders = 0;
    int velocities = 0;
    qint64 samples = 0;

    explicit Blocks(const char *ping)
        : positions(quint8(ping[20]))
        , attitudes(quint8(ping[21]))
        , headings(quint8(ping[22]))
        , echosounders(quint8(ping[23]))
        , velocities(quint8(ping[24]))
        , samples(field<qint32>(ping, 32))
    { }

    qint64 bytes() const
    {
        return samples * sampleSize + positions * positionSize + attitudes * attitudeSize
            + headings * headingSize + echosounders * echosounderSize
            + velocities * soundVelocitySize;
    }
};

GeoSwathRDFParser::GeoSwathRDFParser() = default;

GeoSwathRDFParser::GeoSwathRDFParser(
    bool decodePosTimeFromGPS, bool decodeHeave, bool waitForFirstSV, double modelFrequency)
    : soundVelocity(0.0)
    , decodePosTimeFromGPS(decodePosTimeFromGPS)
    , decodeHeave(decodeHeave)
    , waitForFirstSV(waitForFirstSV)
    , modelFrequency(modelFrequency)
{ }

std::vector<Data::IData_Ptr> &GeoSwathRDFParser::parsePing(std::vector<Data::IData_Ptr> &items,
    const char *ping, qint64 available, qint64 &consumed, quint32 source)
{
    items.clear();
    sourceId = source;
    consumed = 0;
    if (!ping || available < pingHeaderSize)
        return items;
    const qint64 dataLength = field<qint32>(ping, 16);
    const quint8 side = quint8(ping[36]);
    const Blocks blocks(ping);
    // The blocks must lie within the record and the record within the bytes given.
    if (dataLength < 0 || dataLength > available - pingHeaderSize || side > 1 || blocks.samples < 0
        || blocks.bytes() > dataLength)
        return items;
    consumed = dataLength + pingHeaderSize;

    const char *samples = ping + pingHeaderSize;
    const char *positions = samples + blocks.samples * sampleSize;
    const char *attitudes = positions + blocks.positions * positionSize;
    const char *headings = attitudes + blocks.attitudes * attitudeSize;
    const char *echosounders = headings + blocks.headings * headingSize;
    const char *velocities = echosounders + blocks.echosounders * echosounderSize;

    decodePositions(items, positions, blocks.positions);
    decodeHeading(items, headings, blocks.headings);
    decodeAttitude(items, attitudes, blocks.attitudes);
    decodeHeaveAsDraft(items, attitudes, blocks.attitudes);
    decodeSoundVelocity(items, velocities, blocks.velocities);
    const bool velocityKnown = !waitForFirstSV || soundVelocity != 0.0;
    if (velocityKnown)
        decodeEchosounder(items, echosounders, blocks.echosounders);
    if (velocityKnown && blocks.samples > 0)
        decodeBathymetry(items, ping, samples);
    return items;
}

void GeoSwathRDFParser::decodePositions(
    std::vector<Data::IData_Ptr> &items, const char *at, int count) const
{
    for (int i = 0; i < count; ++i, at += positionSize) {
        const double time = f64(at, 28);
        auto position = stamped<Data::RawDataPos>(time, sourceId, 0);
        position->setDecodedTime(decodePosTimeFromGPS ? f64(at, 20) : time);
        position->setPositionMode(quint8(at[36]));
        position->setPosition(f64(at, 0), f64(at, 8), f32(at, 16), crsUnitCode);
        items.push_back(position);
    }
}

void GeoSwathRDFParser::decodeHeading(
    std::vector<Data::IData_Ptr> &items, const char *at, int count) const
{
    for (int i = 0; i < count; ++i, at += headingSize) {
        auto motion = stamped<Data::RawDataMotion>(f64(at, 4), sourceId, 1);
        motion->setHeading(f32(at, 0));
        items.push_back(motion);
    }
}

void GeoSwathRDFParser::decodeAttitude(
    std::vector<Data::IData_Ptr> &items, const char *at, int count) const
{
    for (int i = 0; i < count; ++i, at += attitudeSize) {
        auto motion = stamped<Data::RawDataMotion>(f64(at, 12), sourceId, 0);
        motion->setPitch(f32(at, 4));
        motion->setRoll(f32(at, 0));
        motion->setHeave(decodeHeave ? f32(at, 8) : 0.0);
        items.push_back(motion);
    }
}

void GeoSwathRDFParser::decodeHeaveAsDraft(
    std::vector<Data::IData_Ptr> &items, const char *at, int count) const
{
    for (int i = 0; i < count; ++i, at += attitudeSize) {
        auto draft = stamped<Data::RawDataAux>(f64(at, 12), sourceId, 1);
        draft->values().push_back(
            observationValue(SurveyConfig::ObsDraft, metreUnitCode, f32(at, 8)));
        items.push_back(draft);
    }
}

void GeoSwathRDFParser::decodeSoundVelocity(
    std::vector<Data::IData_Ptr> &items, const char *at, int count)
{
    for (int i = 0; i < count; ++i, at += soundVelocitySize) {
        auto velocity = stamped<Data::RawDataAux>(f64(at, 4), sourceId, 0);
        soundVelocity = f32(at, 0);
        velocity->values().push_back(
            observationValue(SurveyConfig::ObsSoundVelocity, speedUnitCode, soundVelocity));
        items.push_back(velocity);
    }
}

void GeoSwathRDFParser::decodeEchosounder(
    std::vector<Data::IData_Ptr> &items, const char *at, int count) const
{
    for (int i = 0; i < count; ++i, at += echosounderSize) {
        const double time = f64(at, 8);
        for (int transducer = 0; transducer < 2; ++transducer) {
            auto sounding = stamped<Data::RawDataSbe>(time, sourceId, transducer + 1);
            sounding->setDepth(f32(at, 4 * transducer));
            sounding->setSoundVelocity(soundVelocity);
            items.push_back(sounding);
        }
    }
}

void GeoSwathRDFParser::decodeBathymetry(
    std::vector<Data::IData_Ptr> &items, const char *ping, const char *samples) const
{
    const quint8 side = quint8(ping[36]);
    const qint32 count = field<qint32>(ping, 32);
    auto mbe = std::make_shared<Data::RawDataMbe>(qint32(sourceId), side);
    const double time = f64(ping, 4);
    mbe->setTimeTag(time);
    mbe->setDecodedTime(time);
    mbe->setTxFrequency(qint32(modelFrequency));
    mbe->setPingFlags(mbe->pingFlags() | pingFlagGeoSwath);
    mbe->setPingNumber(field<quint32>(ping, 0));
    mbe->setSoundVelocity(soundVelocity != 0.0 ? soundVelocity : nominalSoundVelocity);
    std::vector<Data::MbeBeam> &beams = mbe->beams();
    beams.assign(size_t(count), Data::MbeBeam());
    for (qint32 i = 0; i < count; ++i) {
        const char *sample = samples + qint64(i) * sampleSize;
        const double ratio = std::clamp(field<qint16>(sample, 2) / fullPhase, -1.0, 1.0);
        float angle = float(std::asin(ratio) * degreesPerRadian);
        if (side == 0)
            angle = -angle;
        if (soundVelocity != 0.0) {
            // Snell's law from the nominal velocity to the measured one.
            const double bent
                = std::sin(double(angle) / degreesPerRadian) * soundVelocity / nominalSoundVelocity;
            angle = float(std::asin(std::clamp(bent, -1.0, 1.0)) * degreesPerRadian);
        }
        const quint16 amplitude = field<quint16>(sample, 4);
        Data::MbeBeam &beam = beams[size_t(i)];
        beam.beamNumber = i + 1;
        beam.beamAngle = angle;
        beam.travelTime = field<quint16>(sample, 0) / modelFrequency;
        beam.intensity = float(amplitude & 0x0FFF);
        beam.quality = float(amplitude >> 12);
        if ((amplitude >> 12) != 0)
            beam.flags |= beamInvalid;
        else
            beam.flags &= quint16(~beamInvalid);
    }
    items.push_back(mbe);
}

} // namespace Tvl::Decode
