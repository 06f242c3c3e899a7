#include "data/raw/RawDataMotion.h"

namespace Tvl::Data {

namespace {

constexpr qint32 unitDegree = 300;
constexpr qint32 unitMetre = 100;

enum Position : int
{
    PosPitch = 0,
    PosRoll = 1,
    PosHeading = 2,
    PosHeave = 3,
    PosPitchError = 4,
    PosRollError = 5,
    PosHeadingError = 6,
    PosHeaveError = 7,
    RecordCount = 8
};

constexpr int baseCount = PosPitchError;

// The heading error comes before the heave error, unlike their type numbers.
constexpr RawData::RecordDef records[RecordCount] = {
    { 1, unitDegree }, // Pitch
    { 2, unitDegree }, // Roll
    { 3, unitDegree }, // Heading
    { 4, unitMetre }, // Heave
    { 27, unitDegree }, // PitchError
    { 28, unitDegree }, // RollError
    { 30, unitDegree }, // HeadingError
    { 29, unitMetre }, // HeaveError
};

} // namespace

RawDataMotion::RawDataMotion()
{
    // Room for the errors too, which decoders often add.
    values().reserve(RecordCount);
    restoreRecords(baseCount);
}

RawDataMotion::~RawDataMotion() = default;

qint32 RawDataMotion::getKind() const
{
    return 2;
}

void RawDataMotion::clear()
{
    *this = RawDataMotion();
}

void RawDataMotion::restoreRecords(int count)
{
    appendRecords(records, count, QVariant());
}

void RawDataMotion::setAt(int position, double value)
{
    restoreRecords(baseCount);
    values()[position].value = value;
}

double RawDataMotion::errorAt(int position) const
{
    return hasErrors() ? valueAt(position) : 0.0;
}

bool RawDataMotion::hasErrorAt(int position) const
{
    return hasErrors() && filledAt(position);
}

void RawDataMotion::setPitch(double degrees)
{
    setAt(PosPitch, degrees);
}

void RawDataMotion::setRoll(double degrees)
{
    setAt(PosRoll, degrees);
}

void RawDataMotion::setHeading(double degrees)
{
    setAt(PosHeading, degrees);
}

void RawDataMotion::setHeave(double metres)
{
    setAt(PosHeave, metres);
}

double RawDataMotion::getPitch() const
{
    return valueAt(PosPitch);
}

double RawDataMotion::getRoll() const
{
    return valueAt(PosRoll);
}

double RawDataMotion::getHeading() const
{
    return valueAt(PosHeading);
}

double RawDataMotion::getHeave() const
{
    return valueAt(PosHeave);
}

bool RawDataMotion::hasPitch() const
{
    return filledAt(PosPitch);
}

bool RawDataMotion::hasRoll() const
{
    return filledAt(PosRoll);
}

bool RawDataMotion::hasHeading() const
{
    return filledAt(PosHeading);
}

bool RawDataMotion::hasHeave() const
{
    return filledAt(PosHeave);
}

qint32 RawDataMotion::validMask() const
{
    return (hasPitch() ? 1 : 0) | (hasRoll() ? 2 : 0) | (hasHeading() ? 4 : 0)
        | (hasHeave() ? 8 : 0);
}

void RawDataMotion::setErrors(
    double pitchError, double rollError, double headingError, double heaveError, qint32 mask)
{
    restoreRecords(RecordCount);
    std::vector<ItemValue> &list = values();
    if (mask & PitchErrorBit)
        list[PosPitchError].value = pitchError;
    if (mask & RollErrorBit)
        list[PosRollError].value = rollError;
    if (mask & HeadingErrorBit)
        list[PosHeadingError].value = headingError;
    if (mask & HeaveErrorBit)
        list[PosHeaveError].value = heaveError;
}

bool RawDataMotion::hasErrors() const
{
    return values().size() > std::size_t(PosHeaveError);
}

bool RawDataMotion::hasPitchError() const
{
    return hasErrorAt(PosPitchError);
}

bool RawDataMotion::hasRollError() const
{
    return hasErrorAt(PosRollError);
}

bool RawDataMotion::hasHeadingError() const
{
    return hasErrorAt(PosHeadingError);
}

bool RawDataMotion::hasHeaveError() const
{
    return hasErrorAt(PosHeaveError);
}

double RawDataMotion::getPitchError() const
{
    return errorAt(PosPitchError);
}

double RawDataMotion::getRollError() const
{
    return errorAt(PosRollError);
}

double RawDataMotion::getHeadingError() const
{
    return errorAt(PosHeadingError);
}

double RawDataMotion::getHeaveError() const
{
    return errorAt(PosHeaveError);
}

} // namespace Tvl::Data
