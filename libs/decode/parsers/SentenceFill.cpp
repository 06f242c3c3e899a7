#include "decode/parsers/SentenceFill.h"

#include "data/raw/RawDataMotion.h"
#include "data/raw/RawDataPos.h"
#include "data/raw/RawDataSbe.h"
#include "data/raw/RawDataTime.h"
#include "data/raw/RawDataUsbl.h"
#include "decode/parsers/ObservationValue.h"

namespace Tvl::Decode {

namespace {

constexpr qint32 unitMetre = 100;
constexpr qint32 unitDegree = 300;
constexpr qint32 obsGeneric1 = 23;
constexpr qint32 obsRange = 26;
constexpr int positionZ = 2;

void fillCommon(Data::RawData &item, const ParsedSentence &sentence, double timeTag, qint32 slot,
    qint32 deviceId)
{
    item.getSource() = { deviceId, slot };
    item.setTimeTag(timeTag);
    if (sentence.time.isValid())
        item.setDecodedTime(sentence.time.seconds());
    else
        item.clearDecodedTime();
}

} // namespace

void fillRawDataPos(Data::RawDataPos &item, const ParsedSentence &sentence, double timeTag,
    qint32 slot, qint32 deviceId)
{
    fillCommon(item, sentence, timeTag, slot, deviceId);
    if (sentence.isGeographic)
        item.setGeographicPosition(sentence.y, sentence.x, sentence.height);
    else
        item.setPosition(sentence.x, sentence.y, sentence.height, unitMetre);
    // Without a height field the height stays unfilled rather than reading as 0.
    if (!sentence.heightValid)
        item.values()[positionZ].value = QVariant();
    item.setPositionMode(sentence.quality);
    item.setDiffAge(sentence.diffAge);
}

void fillPositionErrors(Data::RawDataPos &item, const ParsedSentence &sentence)
{
    item.setErrors(sentence.errorX, sentence.errorY, sentence.errorZ, unitMetre);
}

void fillRawData(Data::RawDataMotion &item, const ParsedSentence &sentence, double timeTag,
    qint32 slot, qint32 deviceId)
{
    fillCommon(item, sentence, timeTag, slot, deviceId);
    if (sentence.headingValid)
        item.setHeading(sentence.heading);
    if (sentence.attitudeValid) {
        item.setRoll(sentence.roll);
        item.setPitch(sentence.pitch);
        item.setHeave(0.0);
    }
    if (sentence.heaveValid)
        item.setHeave(sentence.heave);
}

void fillHeadingFromCourse(Data::RawDataMotion &item, const ParsedSentence &sentence,
    double timeTag, qint32 slot, qint32 deviceId, bool zeroPitchRollHeave)
{
    fillCommon(item, sentence, timeTag, slot, deviceId);
    if (!sentence.courseValid)
        return;
    item.setHeading(sentence.course);
    if (zeroPitchRollHeave) {
        item.setRoll(0.0);
        item.setPitch(0.0);
        item.setHeave(0.0);
    }
}

void fillRawDataSbe(Data::RawDataSbe &item, const ParsedSentence &sentence, double timeTag,
    qint32 slot, qint32 deviceId)
{
    fillCommon(item, sentence, timeTag, slot, deviceId);
    if (sentence.depthValid)
        item.setDepth(sentence.depth);
    if (sentence.draftValid)
        item.setDraft(sentence.draft);
}

void fillRawDataUsbl(Data::RawDataUsbl &item, const ParsedSentence &sentence, double timeTag,
    qint32 slot, qint32 deviceId)
{
    fillCommon(item, sentence, timeTag, slot, deviceId);
    item.setPosition(sentence.usblForward, sentence.usblStarboard, sentence.usblDown);
    item.setError(sentence.usblError);
    item.setStatusBit(1, sentence.usblFixGood);
    item.setStatusBit(2, sentence.usblFixGood);
    item.setStatusBit(4, sentence.usblNotVesselOriented);
    item.setStatusBit(8, sentence.usblMarkedFlag);
}

void fillRawDataTime(Data::RawDataTime &item, const ParsedSentence &sentence, double timeTag,
    double secondsSinceStart, qint32 deviceId)
{
    fillCommon(item, sentence, timeTag, 0, deviceId);
    item.setSecondsSinceStart(secondsSinceStart);
    item.setTimeInfo(sentence.timeMessageText);
}

void fillBaselineValues(Data::RawData &item, const ParsedSentence &sentence, double timeTag,
    qint32 slot, qint32 deviceId)
{
    fillCommon(item, sentence, timeTag, slot, deviceId);
    if (!sentence.baselineValid)
        return;
    item.values().push_back(observationValue(obsGeneric1, unitDegree, sentence.tilt));
    item.values().push_back(observationValue(obsRange, unitMetre, sentence.range));
}

} // namespace Tvl::Decode
