#pragma once

#include "decode/parsers/ParsedSentence.h"

#include <QtGlobal>

namespace Tvl::Data {
class RawData;
class RawDataMotion;
class RawDataPos;
class RawDataSbe;
class RawDataTime;
class RawDataUsbl;
} // namespace Tvl::Data

// Copying a parsed sentence into raw items. Unless said otherwise each sets the item's
// source (device id, slot), its time tag and its decoded time (the sentence's time, or
// none when the sentence has no time).
namespace Tvl::Decode {

// Geographic (degrees, height in metres) or grid position in metres, mode and age.
void fillRawDataPos(Data::RawDataPos &item, const ParsedSentence &sentence, double timeTag,
    qint32 slot, qint32 deviceId);
// Only the three errors, in metres.
void fillPositionErrors(Data::RawDataPos &item, const ParsedSentence &sentence);
// Heading, pitch and roll (with heave 0), then heave, each as its group is flagged.
void fillRawData(Data::RawDataMotion &item, const ParsedSentence &sentence, double timeTag,
    qint32 slot, qint32 deviceId);
// The course as heading.
void fillHeadingFromCourse(Data::RawDataMotion &item, const ParsedSentence &sentence,
    double timeTag, qint32 slot, qint32 deviceId, bool zeroPitchRollHeave);
void fillRawDataSbe(Data::RawDataSbe &item, const ParsedSentence &sentence, double timeTag,
    qint32 slot, qint32 deviceId);
// Callers pass the beacon number as the slot.
void fillRawDataUsbl(Data::RawDataUsbl &item, const ParsedSentence &sentence, double timeTag,
    qint32 slot, qint32 deviceId);
// Slot 0; the seconds since start-up take the place of the slot.
void fillRawDataTime(Data::RawDataTime &item, const ParsedSentence &sentence, double timeTag,
    double secondsSinceStart, qint32 deviceId);
// Baseline tilt (Generic1, degrees) and range (metres) appended as two values.
void fillBaselineValues(Data::RawData &item, const ParsedSentence &sentence, double timeTag,
    qint32 slot, qint32 deviceId);

} // namespace Tvl::Decode
