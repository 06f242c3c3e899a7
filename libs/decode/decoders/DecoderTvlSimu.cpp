#include "decode/decoders/DecoderTvlSimu.h"

#include "data/raw/RawDataMbe.h"
#include "data/raw/RawDataMotion.h"
#include "data/raw/RawDataPos.h"
#include "data/raw/RawDataSbe.h"
#include "decode/decoders/TvlSentenceFields.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <memory>

namespace Tvl::Decode {

namespace {

constexpr int simuFields = 22;
constexpr int mbeFields = 17;
constexpr int sbeFields = 15;
constexpr qint32 unitMetre = 100;
constexpr qint32 simulatedFrequency = 300000;
constexpr double degreesPerRadian = 57.29577951308232;

using namespace TvlSentence;

bool anyNonZero(const QStringList &fields, int first, int last)
{
    for (int i = first; i <= last; ++i)
        if (number(fields[i]) != 0.0)
            return true;
    return false;
}

void fillFlatBottomBeams(Data::RawDataMbe &ping, qint32 count, double width, double depth)
{
    ping.beams().assign(size_t(std::max(count, 0)), Data::MbeBeam());
    const double c = ping.soundVelocity();
    const double step = width / double(count - 1);
    for (qint32 i = 0; i < count; ++i) {
        Data::MbeBeam &beam = ping.beams()[size_t(i)];
        const double across = double(i) * step - width / 2.0;
        beam.beamNumber = i + 1;
        beam.travelTime = 2.0 * std::sqrt(across * across + depth * depth) / c;
        beam.beamAngle
            = across == 0.0 ? 0.0F : float(std::atan(-across / depth) * degreesPerRadian);
    }
}

} // namespace

qint32 DecoderTvlSimu::kind() const
{
    return decoderKind;
}

void DecoderTvlSimu::configure(const sDriverSettings &, const DeviceDecodeSetup &) { }

DecodeResult DecoderTvlSimu::decode(const DecoderPacket &packet)
{
    DecodeResult result;
    result.timeTag = packet.timeTag;
    const QStringList fields = packet.text().split(QLatin1Char(','));
    const QString &tag = fields[0];
    const int count = int(fields.size());
    if (count < 4)
        return result;
    const double time = dateTime(fields[2], fields[3]);
    const auto stamped = [&](auto item, qint32 slot) {
        stamp(*item, packet.deviceId, slot, time, packet.timeTag);
        result.items.push_back(item);
        return item;
    };

    if (tag.contains(QLatin1String("$TVLSIMU")) && count == simuFields) {
        auto position = stamped(std::make_shared<Data::RawDataPos>(), 0);
        position->setGeographicPosition(number(fields[4]), number(fields[5]), number(fields[6]));
        if (anyNonZero(fields, 8, 10))
            position->setErrors(
                number(fields[8]), number(fields[9]), number(fields[10]), unitMetre);
        position->setPositionMode(integer(fields[7]));

        auto motion = stamped(std::make_shared<Data::RawDataMotion>(), 0);
        motion->setHeading(number(fields[11]));
        motion->setPitch(number(fields[12]));
        motion->setRoll(number(fields[13]));
        motion->setHeave(number(fields[14]));
        if (anyNonZero(fields, 15, 18))
            motion->setErrors(number(fields[16]), number(fields[17]), number(fields[15]),
                number(fields[18]), Data::RawDataMotion::AllErrorBits);
        result.messageId = simuMessage;
    } else if (tag.contains(QLatin1String("$TVLMBE")) && count == mbeFields) {
        // The beams reach from one edge of the swath to the other, which one beam cannot; a
        // count above any sounder's is a damaged sentence.
        const qint32 beamCount = integer(fields[6]);
        if (beamCount == 1 || beamCount > maximumBeamCount)
            return result;
        auto ping = stamped(std::make_shared<Data::RawDataMbe>(), 0);
        ping->setPingNumber(unsignedInteger(fields[5]));
        ping->setTxFrequency(simulatedFrequency);
        ping->setSoundVelocity(number(fields[7]));
        fillFlatBottomBeams(*ping, std::max(beamCount, 0), number(fields[8]), number(fields[9]));
        const float reflectivity = float(number(fields[10]));
        const float quality = float(integer(fields[11]));
        for (Data::MbeBeam &beam : ping->beams()) {
            beam.intensity = reflectivity;
            beam.quality = quality;
        }
        result.messageId = mbeMessage;
    } else if (tag.contains(QLatin1String("$TVLSBE")) && count == sbeFields) {
        auto sounding = stamped(std::make_shared<Data::RawDataSbe>(), integer(fields[4]));
        sounding->setPingNumber(unsignedInteger(fields[5]));
        sounding->setDepth(number(fields[6]));
        sounding->setSoundVelocity(number(fields[7]));
        sounding->setDraft(number(fields[8]));
        sounding->setIntensity(number(fields[9]));
        result.messageId = sbeMessage;
    } else {
        return result;
    }
    result.decoderKind = decoderKind;
    result.status = DecodeResult::StatusDecoded;
    return result;
}

} // namespace Tvl::Decode
