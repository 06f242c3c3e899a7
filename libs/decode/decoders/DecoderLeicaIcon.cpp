#include "decode/decoders/DecoderLeicaIcon.h"

#include "data/ObservationTypes.h"
#include "data/raw/RawDataAux.h"
#include "data/raw/RawDataMotion.h"
#include "data/raw/RawDataUsbl.h"
#include "decode/decoders/ItemValues.h"

#include <QStringList>

#include <memory>

namespace Tvl::Decode {

namespace {

constexpr int attitudeFields = 6;
constexpr int fullFields = 14;
constexpr quint32 relativeFlag = 8;
constexpr qint32 unitMetre = 100;
constexpr qint32 unitDegree = 300;

} // namespace

DecoderLeicaIcon::DecoderLeicaIcon() = default;

DecoderLeicaIcon::~DecoderLeicaIcon() = default;

qint32 DecoderLeicaIcon::kind() const
{
    return decoderKind;
}

void DecoderLeicaIcon::configure(const sDriverSettings &, const DeviceDecodeSetup &) { }

DecodeResult DecoderLeicaIcon::decode(const DecoderPacket &packet)
{
    DecodeResult result;
    result.decoderKind = decoderKind;
    result.timeTag = packet.timeTag;
    QStringList fields = packet.text().trimmed().split(QLatin1Char(','));
    if (!fields[0].startsWith(QLatin1String("R=")))
        return result;
    fields[0].remove(0, 2);
    const auto number = [&fields](int index) { return fields[index].toDouble(); };
    const auto fill = [&packet](Data::RawData &item, qint32 slot) {
        item.getSource() = { packet.deviceId, slot };
        item.setTimeTag(packet.timeTag);
        item.clearDecodedTime();
    };
    const auto pitchItem = [&](qint32 slot, double pitch) {
        auto motion = std::make_shared<Data::RawDataMotion>();
        fill(*motion, slot);
        motion->setPitch(pitch);
        return motion;
    };

    result.messageId = fields.size() < fullFields ? shortRecordMessage : fullRecordMessage;
    if (fields.size() >= attitudeFields) {
        auto usbl = std::make_shared<Data::RawDataUsbl>();
        fill(*usbl, 0);
        usbl->setPosition(number(1), 0.0, -number(0));
        usbl->setRefBearing(number(2));
        usbl->setStatusBit(relativeFlag, true);
        result.items.push_back(usbl);
        auto motion = pitchItem(100, number(3));
        motion->setRoll(number(4));
        motion->setHeading(number(5));
        result.items.push_back(motion);
    }
    if (fields.size() >= fullFields) {
        for (int i = 0; i < 4; ++i)
            result.items.push_back(pitchItem(200 + 100 * i, number(6 + i)));
        auto aux = std::make_shared<Data::RawDataAux>();
        fill(*aux, 0);
        auto &values = aux->values();
        values.push_back(observationValue(SurveyConfig::ObsGeneric1, unitMetre, number(11)));
        values.push_back(observationValue(SurveyConfig::ObsGeneric2, 0, fields[12].toInt()));
        values.push_back(observationValue(SurveyConfig::ObsGeneric3, 0, fields[13].toInt()));
        for (const qint32 type : { SurveyConfig::ObsDeltaPitch, SurveyConfig::ObsDeltaRoll,
                 SurveyConfig::ObsDeltaHeading })
            values.push_back(observationValue(type, unitDegree, number(10)));
        result.items.push_back(aux);
    }
    result.status
        = result.items.empty() ? DecodeResult::StatusNotDecoded : DecodeResult::StatusDecoded;
    return result;
}

} // namespace Tvl::Decode
