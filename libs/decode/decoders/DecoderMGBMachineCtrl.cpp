#include "decode/decoders/DecoderMGBMachineCtrl.h"

#include "data/ObservationTypes.h"
#include "data/raw/RawDataAux.h"
#include "data/raw/RawDataMotion.h"
#include "decode/decoders/ItemValues.h"
#include "math/ScalarMath.h"
#include "util/ByteReader.h"
#include "util/NmeaChecksum.h"

#include <QByteArray>
#include <QStringList>

#include <memory>

namespace Tvl::Decode {

namespace {

constexpr qint32 checksumChecked = 2;
constexpr int minimumFields = 5;
constexpr int frameDataCharacters = 16;
constexpr qint32 unitMetre = 100;
constexpr qint32 unitDegree = 300;

} // namespace

DecoderMGBMachineCtrl::DecoderMGBMachineCtrl() = default;

DecoderMGBMachineCtrl::~DecoderMGBMachineCtrl() = default;

qint32 DecoderMGBMachineCtrl::kind() const
{
    return decoderKind;
}

void DecoderMGBMachineCtrl::configure(const sDriverSettings &settings, const DeviceDecodeSetup &)
{
    m_checksumRequired = settings.useCheckSum == checksumChecked;
}

DecodeResult DecoderMGBMachineCtrl::decode(const DecoderPacket &packet)
{
    DecodeResult result;
    result.decoderKind = decoderKind;
    result.messageId = canMessage;
    result.timeTag = packet.timeTag;
    const QString text = packet.text();
    if (m_checksumRequired && !Util::nmeaChecksumOk(text)) {
        result.status = DecodeResult::StatusChecksumFailed;
        return result;
    }
    const QStringList fields = text.split(QLatin1Char(','));
    if (fields.size() < minimumFields || fields[0] != QLatin1String("$CAN")
        || fields[4].size() < frameDataCharacters)
        return result;

    const qint32 identifier = fields[2].toInt(nullptr, 16);
    const QString &data = fields[4];
    const qint32 index = data.left(2).toInt();
    // Characters 8 to 15: a float, most significant byte first.
    const QByteArray valueBytes = QByteArray::fromHex(data.mid(8, 8).toLatin1());
    float value = 0.0F;
    if (valueBytes.size() == 4)
        value = Util::ByteReader(valueBytes, QSysInfo::BigEndian).f32();
    m_frames.store(identifier, index, packet.timeTag, value);
    result.keepFlag = 1;

    if (m_frames.isComplete(identifier)) {
        const CanFrameStore::Values values = m_frames.takeValues(identifier);
        const auto motionItem = [&]() {
            auto motion = std::make_shared<Data::RawDataMotion>();
            motion->getSource() = { packet.deviceId, identifier };
            motion->setTimeTag(values.time);
            motion->clearDecodedTime();
            return motion;
        };
        if (values.p2 || values.p3) {
            auto motion = motionItem();
            if (values.p2)
                motion->setPitch(*values.p2);
            if (values.p3)
                motion->setRoll(*values.p3);
            if (values.p1)
                motion->setHeading(*values.p1);
            result.items.push_back(motion);
        }
        if (values.p1) {
            const double p1 = *values.p1;
            const double normalised = Math::normalizeAngle360(p1);
            auto motion = motionItem();
            motion->setPitch(normalised);
            motion->setRoll(normalised);
            motion->setHeading(normalised);
            result.items.push_back(motion);

            auto aux = std::make_shared<Data::RawDataAux>();
            aux->getSource() = { packet.deviceId, identifier };
            aux->setTimeTag(packet.timeTag);
            aux->clearDecodedTime();
            auto &auxValues = aux->values();
            for (const qint32 type : { SurveyConfig::ObsDeltaPitch, SurveyConfig::ObsDeltaRoll,
                     SurveyConfig::ObsDeltaHeading })
                auxValues.push_back(observationValue(type, unitDegree, p1));
            auxValues.push_back(observationValue(SurveyConfig::ObsRange, unitMetre, p1));
            auxValues.push_back(observationValue(SurveyConfig::ObsGeneric1, 0, p1));
            result.items.push_back(aux);
        }
    }
    result.status
        = result.items.empty() ? DecodeResult::StatusNotDecoded : DecodeResult::StatusDecoded;
    return result;
}

} // namespace Tvl::Decode
