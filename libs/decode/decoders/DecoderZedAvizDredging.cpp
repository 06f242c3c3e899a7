#include "decode/decoders/DecoderZedAvizDredging.h"

#include "data/ObservationTypes.h"
#include "data/raw/RawDataAux.h"
#include "data/raw/RawDataMotion.h"
#include "data/raw/RawDataUsbl.h"
#include "decode/decoders/ItemValues.h"
#include "decode/parsers/GrabDredgingSentence.h"

#include <memory>

namespace Tvl::Decode {

namespace {

// The USBL status bit of the points that hang on the wires.
constexpr quint32 wirePointFlag = 8;
constexpr qint32 unitDegree = 300;

} // namespace

DecoderZedAvizDredging::DecoderZedAvizDredging() = default;

DecoderZedAvizDredging::~DecoderZedAvizDredging() = default;

qint32 DecoderZedAvizDredging::kind() const
{
    return decoderKind;
}

void DecoderZedAvizDredging::configure(const sDriverSettings &, const DeviceDecodeSetup &) { }

QString DecoderZedAvizDredging::writeSentence(const GrabDredgingRecord &record)
{
    return writeGrabDredgingSentence(record);
}

DecodeResult DecoderZedAvizDredging::decode(const DecoderPacket &packet)
{
    DecodeResult result;
    result.timeTag = packet.timeTag;
    GrabDredgingRecord record;
    if (!readGrabDredgingSentence(record, packet.text()))
        return result;
    result.decoderKind = decoderKind;
    result.messageId = grabMessage;
    result.status = DecodeResult::StatusDecoded;

    const auto fill = [&](Data::RawData &item, qint32 slot) {
        item.getSource() = { packet.deviceId, slot };
        item.setDecodedTime(record.UpdateTime);
        item.setTimeTag(packet.timeTag);
    };
    const struct
    {
        qint32 slot;
        double forward;
        double down;
        bool onWire;
    } points[] = {
        { 100, 0.0, record.USBZ, true },
        { 101, 0.0, record.LSBZ, true },
        { 102, record.ShellPivotFwX, 0.0, false },
        { 103, record.ShellPivotBwX, 0.0, false },
        { 106, record.TopWireRefX, 0.0, true },
        { 104, record.ShellTipFwX, record.ShellTipFwZ, false },
        { 105, record.ShellTipBwX, record.ShellTipBwZ, false },
    };
    for (const auto &point : points) {
        auto usbl = std::make_shared<Data::RawDataUsbl>();
        fill(*usbl, point.slot);
        usbl->setPosition(point.forward, 0.0, point.down);
        if (point.onWire)
            usbl->setStatusBit(wirePointFlag, true);
        result.items.push_back(usbl);
    }
    for (const auto &[slot, pitch] :
        { std::pair { 200, record.GrabAngle }, std::pair { 201, -record.GrabAngle } }) {
        auto motion = std::make_shared<Data::RawDataMotion>();
        fill(*motion, slot);
        motion->setPitch(pitch);
        result.items.push_back(motion);
    }
    auto aux = std::make_shared<Data::RawDataAux>();
    fill(*aux, 0);
    auto &values = aux->values();
    values.push_back(observationValue(SurveyConfig::ObsGeneric1, 0, record.BucketState));
    values.push_back(observationValue(SurveyConfig::ObsGeneric2, 0, record.ActiveBucketIndex));
    values.push_back(observationValue(
        SurveyConfig::ObsDeltaHeading, unitDegree, record.BucketOrientation == 90 ? 90.0 : 0.0));
    result.items.push_back(aux);
    return result;
}

} // namespace Tvl::Decode
