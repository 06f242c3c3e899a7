#include "decode/decoders/DecoderTvlNav.h"

#include "data/ObservationTypes.h"
#include "data/raw/RawDataAux.h"
#include "data/raw/RawDataMotion.h"
#include "data/raw/RawDataPos.h"
#include "decode/decoders/ItemValues.h"
#include "decode/decoders/TvlSentenceFields.h"

#include <QStringList>

#include <memory>

namespace Tvl::Decode {

namespace {

constexpr int positionFields = 16;
constexpr int controlFields = 8;
constexpr qint32 unitSurveyCrs = 50;

using namespace TvlSentence;

} // namespace

qint32 DecoderTvlNav::kind() const
{
    return decoderKind;
}

void DecoderTvlNav::configure(const sDriverSettings &, const DeviceDecodeSetup &) { }

qint32 DecoderTvlNav::recordingStatus(const QString &word)
{
    if (word == QLatin1String("Idle"))
        return 0;
    if (word == QLatin1String("Recording"))
        return 1;
    if (word == QLatin1String("Paused"))
        return 2;
    return -1;
}

DecodeResult DecoderTvlNav::decode(const DecoderPacket &packet)
{
    DecodeResult result;
    result.timeTag = packet.timeTag;
    const QStringList fields = packet.text().split(QLatin1Char(','));
    const double timeTag = packet.timeTag;

    if (fields[0].contains(QLatin1String("$TVLPOS")) && fields.size() == positionFields) {
        const qint32 slot = integer(fields[1]);
        const double time = dateTime(fields[3], fields[4]);
        auto position = std::make_shared<Data::RawDataPos>();
        stamp(*position, packet.deviceId, slot, time, timeTag);
        position->setPosition(
            number(fields[5]), number(fields[6]), number(fields[7]), unitSurveyCrs);
        position->setPositionMode(integer(fields[2]));
        result.items.push_back(position);

        auto motion = std::make_shared<Data::RawDataMotion>();
        stamp(*motion, packet.deviceId, slot, time, timeTag);
        motion->setPitch(number(fields[9]));
        motion->setRoll(number(fields[10]));
        motion->setHeading(number(fields[11]));
        motion->setHeave(number(fields[13]));
        result.items.push_back(motion);
        result.messageId = positionMessage;
    } else if (fields[0].contains(QLatin1String("$TVLCTL")) && fields.size() == controlFields) {
        auto control = std::make_shared<Data::RawDataAux>();
        stamp(*control, packet.deviceId, 0, dateTime(fields[1], fields[2]), timeTag);
        control->values().push_back(
            observationValue(SurveyConfig::ObsLogControlRecStatus, 0, recordingStatus(fields[3])));
        control->values().push_back(
            observationValue(SurveyConfig::ObsLogControlFileName, 0, fields[4]));
        result.items.push_back(control);

        auto fix = std::make_shared<Data::RawDataAux>();
        stamp(*fix, packet.deviceId, 0, dateTime(fields[5], fields[6]), timeTag);
        fix->values().push_back(
            observationValue(SurveyConfig::ObsFixNumber, 0, integer(fields[7])));
        result.items.push_back(fix);
        result.messageId = controlMessage;
    } else {
        return result;
    }
    result.decoderKind = decoderKind;
    result.status = DecodeResult::StatusDecoded;
    return result;
}

} // namespace Tvl::Decode
