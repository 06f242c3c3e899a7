#include "decode/decoders/DecoderTvlManualInput.h"

#include "data/ObservationTypes.h"
#include "data/raw/RawDataAux.h"
#include "data/raw/RawDataMotion.h"
#include "data/raw/RawDataPos.h"
#include "data/raw/RawDataSbe.h"
#include "data/raw/RawDataUsbl.h"
#include "decode/decoders/ItemValues.h"
#include "decode/decoders/ManualInputSentence.h"
#include "decode/decoders/ObservationItemGroups.h"
#include "decode/decoders/TvlSentenceFields.h"
#include "decode/parsers/WholeNumber.h"

#include <QRegularExpression>
#include <QStringList>

#include <memory>
#include <set>

namespace Tvl::Decode {

namespace {

using namespace SurveyConfig;
using TvlSentence::number;

constexpr int minimumFields = 6;
constexpr qint32 unitSurveyCrs = 50;

// The value of a header field "Key=value"; empty unless it splits into exactly two parts.
QStringList keyAndValue(const QString &field)
{
    const QStringList parts = field.split(QLatin1Char('='), Qt::SkipEmptyParts);
    return parts.size() == 2 ? parts : QStringList();
}

// Auxiliary values in the order the sentence's readers expect them.
const qint32 auxiliaryOrder[] = { ObsSoundVelocity, ObsDraft, ObsTide, ObsGeneric1, ObsGeneric2,
    ObsGeneric3, ObsGeneric4, ObsGeneric5, ObsGeneric6, ObsGeneric7, ObsGeneric8, ObsGeneric9,
    ObsGeneric10, ObsGeneric11, ObsGeneric12, ObsGeneric13, ObsGeneric14, ObsGeneric15,
    ObsGeneric16, ObsGeneric17, ObsGeneric18, ObsGeneric19, ObsGeneric20, ObsRange, ObsDeltaPitch,
    ObsDeltaRoll, ObsDeltaHeading, ObsLogControlRecStatus };

class SlotValues
{
public:
    explicit SlotValues(std::map<qint32, QString> values)
        : m_values(std::move(values))
    { }

    bool has(qint32 type) const { return m_values.count(type) != 0; }
    double value(qint32 type) const
    {
        const auto it = m_values.find(type);
        return it == m_values.end() ? 0.0 : number(it->second);
    }
    QString text(qint32 type) const
    {
        const auto it = m_values.find(type);
        return it == m_values.end() ? QString() : it->second;
    }
    bool calls(ObservationItem item) const
    {
        for (const auto &entry : m_values)
            if (itemOfObservationType(entry.first) == item)
                return true;
        return false;
    }

private:
    std::map<qint32, QString> m_values;
};

} // namespace

qint32 DecoderTvlManualInput::kind() const
{
    return decoderKind;
}

void DecoderTvlManualInput::configure(const sDriverSettings &, const DeviceDecodeSetup &) { }

DecodeResult DecoderTvlManualInput::decode(const DecoderPacket &packet)
{
    DecodeResult result;
    result.timeTag = packet.timeTag;
    QString text = packet.text();
    if (text.endsWith(QLatin1String("\r\n")))
        text.chop(2);
    const QStringList fields = text.split(QLatin1Char(','));
    if (fields.size() < minimumFields)
        return result;

    const QStringList version = keyAndValue(fields[1]);
    const qint32 versionNumber
        = (!version.isEmpty() && version[0] == QLatin1String("Version")) ? version[1].toInt() : 0;
    const QStringList timeField = keyAndValue(fields[2]);
    const double time = timeField.isEmpty() ? 0.0 : number(timeField[1]);
    const QStringList positionKind = keyAndValue(fields[3]);
    const bool projected = !positionKind.isEmpty() && positionKind[1] == QLatin1String("EN");
    if (versionNumber == 0 || !fields[0].contains(QLatin1String("$TVLMI")))
        return result;

    static const QRegularExpression valueSplit(QStringLiteral("['=',';']"));
    std::map<qint32, std::map<qint32, QString>> bySlot;
    for (int i = 5; i < fields.size(); ++i) {
        const QStringList parts = fields[i].split(valueSplit, Qt::SkipEmptyParts);
        if (parts.size() < 2)
            continue;
        const qint32 type = obsTypeFromString(parts[0]);
        if (type == ObsUnknown)
            continue;
        if (versionNumber == 2 && parts.size() == 3)
            bySlot[parts[1].toInt()][type] = parts[2];
        else if (versionNumber == 1 && parts.size() == 2)
            bySlot[0][type] = parts[1];
    }
    if (bySlot.empty() || time == 0.0)
        return result;

    for (auto &[slot, typed] : bySlot) {
        const SlotValues values(std::move(typed));
        const auto stamped = [&, slot = slot](auto item) {
            TvlSentence::stamp(*item, packet.deviceId, slot, time, packet.timeTag);
            result.items.push_back(item);
            return item;
        };
        if (values.calls(ObservationItem::Position)) {
            auto position = stamped(std::make_shared<Data::RawDataPos>());
            const double x = values.value(ObsPositionX);
            const double y = values.value(ObsPositionY);
            const double z = values.value(ObsPositionZ);
            if (projected)
                position->setPosition(x, y, z, unitSurveyCrs);
            else
                position->setGeographicPosition(y, x, z);
            position->setPositionMode(
                values.has(ObsPositionMode) ? truncatedToInt32(values.value(ObsPositionMode)) : -1);
        }
        if (values.calls(ObservationItem::Usbl)) {
            auto usbl = stamped(std::make_shared<Data::RawDataUsbl>());
            usbl->setPosition(
                values.value(ObsUsblFwd), values.value(ObsUsblStbd), values.value(ObsUsblDwn));
            usbl->setRefBearing(values.value(ObsUsblRefBearing));
        }
        if (values.calls(ObservationItem::Motion)) {
            auto motion = stamped(std::make_shared<Data::RawDataMotion>());
            motion->setPitch(values.value(ObsPitch));
            motion->setRoll(values.value(ObsRoll));
            motion->setHeading(values.value(ObsHeading));
            motion->setHeave(values.value(ObsHeave));
        }
        if (values.calls(ObservationItem::Auxiliary)) {
            auto aux = stamped(std::make_shared<Data::RawDataAux>());
            for (const qint32 type : auxiliaryOrder)
                if (values.has(type))
                    aux->values().push_back(
                        observationValue(type, unitGroupOfItemType(type), values.value(type)));
            if (values.has(ObsLogControlFileName))
                aux->values().push_back(
                    observationValue(ObsLogControlFileName, 0, values.text(ObsLogControlFileName)));
        }
        if (values.calls(ObservationItem::SingleBeam)) {
            auto sounding = stamped(std::make_shared<Data::RawDataSbe>());
            sounding->setDepth(values.value(ObsSbeDepth));
            sounding->setDraft(values.value(ObsSbeUsedDraft));
            sounding->setIntensity(values.value(ObsSbeIntensity));
            sounding->setSoundVelocity(values.value(ObsSbeUsedSV));
        }
    }
    result.decoderKind = decoderKind;
    result.messageId = manualInputMessage;
    result.status
        = result.items.empty() ? DecodeResult::StatusNotDecoded : DecodeResult::StatusDecoded;
    return result;
}

} // namespace Tvl::Decode
