/*
 * Converts one record of DRX parameters between plain fields, a settings map and the binary
 * PING_REQ and PRO_OPTN messages. Replies are parsed into records, records cross between
 * components as maps, and the set requests turn them back into messages. The fields fall into two
 * groups, one per message. validFlags travels with the values so that a partial reply can be
 * merged with copyValidFields(); the set requests do not look at it.
 */
#include "WASSPControlSettings.h"

#include "WASSPMessage.h"

#include <cmath>

namespace {

// toMap() and fromMap() share these keys. pingingKey also marks a map as a settings map, because
// fromMap() rejects one without it.
const QString validKey = QStringLiteral("ValidFlags");
const QString pingingKey = QStringLiteral("Pinging");
const QString rangeKey = QStringLiteral("Range");
const QString autoRangeKey = QStringLiteral("AutoRange");
const QString powerModeKey = QStringLiteral("PowerMode");
const QString powerLevelKey = QStringLiteral("PowerLevel");
const QString manualKey = QStringLiteral("UseManualSS");
const QString soundSpeedKey = QStringLiteral("ManualSS");
const QString trackingKey = QStringLiteral("TrackingFilter");

// Both messages keep their select word here. Its bits name the fields that are filled; the set
// words also carry a low 1, where a query sends 2 alone.
constexpr int selectOffset = 20;
constexpr quint32 queryWord = 2;

// PING_REQ words and the reply bits that say they were filled.
constexpr quint32 pingSetWord = 0x00003701;
// A field's offset is four times its bit number: 0x100 is bit 8, so offset 32, and 0x2000 is bit
// 13, so offset 52. The five bits add up to 0x3700, which with the low 1 makes pingSetWord. A new
// field needs its bit in that word too.
constexpr quint32 pingBit = 0x100;
constexpr quint32 rangeBit = 0x200;
constexpr quint32 autoRangeBit = 0x400;
constexpr quint32 powerModeBit = 0x1000;
constexpr quint32 powerLevelBit = 0x2000;
constexpr int pingingOffset = 32;
constexpr int rangeOffset = 36;
constexpr int autoRangeOffset = 40;
constexpr int powerModeOffset = 48;
constexpr int powerLevelOffset = 52;
// The two switches use different codes: 2 is on for both, but off is 3 for pinging and 1 for auto
// range.
constexpr quint32 pingingOn = 2;
constexpr quint32 pingingOff = 3;
constexpr quint32 autoRangeOn = 2;
constexpr quint32 autoRangeOff = 1;

// PRO_OPTN words and bits.
constexpr quint32 processingSetWord = 0x00200001;
// This is processingSetWord plus manualBit and soundSpeedBit: 0x200001 + 0x8000 + 0x10000 =
// 0x218001. The offsets follow the same rule as for PING_REQ, so bit 21 (0x200000) gives 84.
constexpr quint32 processingManualWord = 0x00218001;
constexpr quint32 manualBit = 0x8000;
constexpr quint32 soundSpeedBit = 0x10000;
constexpr quint32 trackingBit = 0x200000;
constexpr int manualOffset = 60;
constexpr int soundSpeedOffset = 64;
constexpr int trackingOffset = 84;

} // namespace

WASSPControlSettings::WASSPControlSettings() = default;

WASSPControlSettings::WASSPControlSettings(const QVariantMap &map)
{
    fromMap(map);
}

WASSPControlSettings::~WASSPControlSettings() = default;

// Lets a reply that reports a few fields update a full record without its defaults overwriting the
// rest. With flags 0x03 only pinging and range are taken.
void WASSPControlSettings::copyValidFields(const WASSPControlSettings &other)
{
    const quint32 v = other.validFlags;
    if (v & ValidPinging)
        pinging = other.pinging;
    if (v & ValidRange)
        range = other.range;
    if (v & ValidAutoRange)
        autoRange = other.autoRange;
    if (v & ValidPowerMode)
        powerMode = other.powerMode;
    if (v & ValidPowerLevel)
        powerLevel = other.powerLevel;
    if (v & ValidTrackingFilter)
        trackingFilter = other.trackingFilter;
    if (v & ValidManualSS)
        useManualSS = other.useManualSS;
    if (v & ValidSoundSpeed)
        soundSpeed = other.soundSpeed;
}

// Compares the values alone, exactly and without regard to the valid flags of either record. A
// field added to PING_REQ belongs here as well.
bool WASSPControlSettings::pingGroupDiffers(const WASSPControlSettings &other) const
{
    return pinging != other.pinging || range != other.range || autoRange != other.autoRange
        || powerMode != other.powerMode || powerLevel != other.powerLevel;
}

bool WASSPControlSettings::processingGroupDiffers(const WASSPControlSettings &other) const
{
    return useManualSS != other.useManualSS || soundSpeed != other.soundSpeed
        || trackingFilter != other.trackingFilter;
}

// Writes every field, including those not marked valid, so the receiver has to consult the flags
// before trusting a value.
QVariantMap WASSPControlSettings::toMap() const
{
    return { { validKey, validFlags }, { pingingKey, pinging }, { rangeKey, range },
        { autoRangeKey, autoRange }, { powerModeKey, powerMode }, { powerLevelKey, powerLevel },
        { manualKey, useManualSS }, { soundSpeedKey, soundSpeed },
        { trackingKey, trackingFilter } };
}

bool WASSPControlSettings::fromMap(const QVariantMap &map)
{
    if (!map.contains(pingingKey)) {
        return false;
    }
    // A map without flags counts as complete. A stored 0 is kept as 0, which is why the key's
    // presence is tested and not its value.
    validFlags = map.contains(validKey) ? map.value(validKey).toUInt() : quint32(ValidAll);
    pinging = map.value(pingingKey).toBool();
    // Missing keys do not all behave alike: range, auto range and the power fields become 0 or
    // false, as does useManualSS, while sound speed and tracking filter keep their current values.
    range = map.value(rangeKey).toDouble();
    autoRange = map.value(autoRangeKey).toBool();
    powerMode = map.value(powerModeKey).toInt();
    powerLevel = map.value(powerLevelKey).toInt();
    useManualSS = map.value(manualKey, false).toBool();
    soundSpeed = map.value(soundSpeedKey, soundSpeed).toDouble();
    trackingFilter = map.value(trackingKey, trackingFilter).toInt();
    return true;
}

QByteArray WASSPControlSettings::pingSetRequest() const
{
    QByteArray message = WASSPMessage::frame("PING_REQ", PingRequestBytes);
    WASSPMessage::putU32(message, selectOffset, pingSetWord);
    WASSPMessage::putU32(message, pingingOffset, pinging ? pingingOn : pingingOff);
    // The sign is dropped, so a range of -50 is sent as 50.
    WASSPMessage::putF32(message, rangeOffset, static_cast<float>(std::fabs(range)));
    WASSPMessage::putU32(message, autoRangeOffset, autoRange ? autoRangeOn : autoRangeOff);
    WASSPMessage::putU32(message, powerModeOffset, static_cast<quint32>(powerMode));
    WASSPMessage::putU32(message, powerLevelOffset, static_cast<quint32>(powerLevel));
    return message;
}

QByteArray WASSPControlSettings::processingSetRequest() const
{
    QByteArray message = WASSPMessage::frame("PRO_OPTN", ProcessingRequestBytes);
    WASSPMessage::putU32(
        message, selectOffset, useManualSS ? processingManualWord : processingSetWord);
    // Without manual sound speed, offsets 60 and 64 stay zero and their select bits stay clear, so
    // the message does not claim to fill them. The tracking filter is sent in both cases.
    if (useManualSS) {
        WASSPMessage::putU32(message, manualOffset, 1);
        WASSPMessage::putF32(message, soundSpeedOffset, static_cast<float>(soundSpeed));
    }
    WASSPMessage::putU32(message, trackingOffset, static_cast<quint32>(trackingFilter));
    return message;
}

// Only the select word is set; the parameter words stay zero from frame().
QByteArray WASSPControlSettings::pingQuery()
{
    QByteArray message = WASSPMessage::frame("PING_REQ", PingRequestBytes);
    WASSPMessage::putU32(message, selectOffset, queryWord);
    return message;
}

QByteArray WASSPControlSettings::processingQuery()
{
    QByteArray message = WASSPMessage::frame("PRO_OPTN", ProcessingRequestBytes);
    WASSPMessage::putU32(message, selectOffset, queryWord);
    return message;
}

WASSPControlSettings WASSPControlSettings::fromPingReply(const QByteArray &message)
{
    WASSPControlSettings result;
    if (WASSPMessage::name(message) != QLatin1String("PING_REQ")) {
        return result;
    }
    // Each select bit is turned into the record's own valid bit, which has a different value. A
    // select word of 0x3700 yields 0x1F, while 0x300 yields 0x03 and leaves the other fields at
    // their defaults.
    const quint32 select = WASSPMessage::u32(message, selectOffset);
    if (select & pingBit) {
        result.pinging = WASSPMessage::u32(message, pingingOffset) == pingingOn;
        result.validFlags |= ValidPinging;
    }
    if (select & rangeBit) {
        result.range = static_cast<double>(WASSPMessage::f32(message, rangeOffset));
        result.validFlags |= ValidRange;
    }
    if (select & autoRangeBit) {
        result.autoRange = WASSPMessage::u32(message, autoRangeOffset) == autoRangeOn;
        result.validFlags |= ValidAutoRange;
    }
    if (select & powerModeBit) {
        result.powerMode = static_cast<qint32>(WASSPMessage::u32(message, powerModeOffset));
        result.validFlags |= ValidPowerMode;
    }
    if (select & powerLevelBit) {
        result.powerLevel = static_cast<qint32>(WASSPMessage::u32(message, powerLevelOffset));
        result.validFlags |= ValidPowerLevel;
    }
    return result;
}

WASSPControlSettings WASSPControlSettings::fromProcessingReply(const QByteArray &message)
{
    WASSPControlSettings result;
    if (WASSPMessage::name(message) != QLatin1String("PRO_OPTN")) {
        return result;
    }
    // For example, 0x210000 reports sound speed and tracking filter, giving valid flags 0x80 |
    // 0x20 = 0xA0.
    const quint32 select = WASSPMessage::u32(message, selectOffset);
    if (select & manualBit) {
        // The DRX's word there is not read back: the driver setting decides.
        result.useManualSS = false;
        result.validFlags |= ValidManualSS;
    }
    if (select & soundSpeedBit) {
        result.soundSpeed = static_cast<double>(WASSPMessage::f32(message, soundSpeedOffset));
        result.validFlags |= ValidSoundSpeed;
    }
    if (select & trackingBit) {
        result.trackingFilter = static_cast<qint32>(WASSPMessage::u32(message, trackingOffset));
        result.validFlags |= ValidTrackingFilter;
    }
    return result;
}
