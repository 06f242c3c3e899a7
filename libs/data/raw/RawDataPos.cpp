#include "data/raw/RawDataPos.h"

namespace Tvl::Data {

namespace {

constexpr qint32 unitDegree = 300;
constexpr qint32 unitMetre = 100;
constexpr qint32 unitSecond = 400;

enum Position : int
{
    PosX = 0,
    PosY = 1,
    PosZ = 2,
    PosMode = 3,
    PosDiffAge = 4,
    PosErrorX = 5,
    PosErrorY = 6,
    PosErrorZ = 7,
    RecordCount = 8
};

constexpr int baseCount = PosErrorX;

// Observation types and units, in record order.
constexpr RawData::RecordDef records[RecordCount] = {
    { 13, unitDegree }, // PositionX
    { 14, unitDegree }, // PositionY
    { 15, unitMetre }, // PositionZ
    { 16, 0 }, // PositionMode
    { 66, unitSecond }, // PositionDiffAge
    { 17, 0 }, // PositionXError
    { 18, 0 }, // PositionYError
    { 19, 0 }, // PositionZError
};

ItemValue initialRecord(int position)
{
    ItemValue record;
    record.itemType = records[position].itemType;
    record.unitCode = records[position].unitCode;
    record.setObservation(0);
    record.value = position == PosMode ? QVariant(-1) : QVariant(0.0);
    return record;
}

} // namespace

RawDataPos::RawDataPos()
{
    // Room for the errors too, which decoders often add.
    values().reserve(RecordCount);
    restoreRecords(baseCount);
}

RawDataPos::~RawDataPos() = default;

qint32 RawDataPos::getKind() const
{
    return 1;
}

void RawDataPos::clear()
{
    *this = RawDataPos();
}

void RawDataPos::restoreRecords(int count)
{
    std::vector<ItemValue> &list = values();
    while (int(list.size()) < count)
        list.push_back(initialRecord(int(list.size())));
}

void RawDataPos::setPosition(double x, double y, double z, qint32 unitCode)
{
    restoreRecords(baseCount);
    std::vector<ItemValue> &list = values();
    list[PosX].value = x;
    list[PosY].value = y;
    list[PosZ].value = z;
    list[PosX].unitCode = unitCode;
    list[PosY].unitCode = unitCode;
    list[PosZ].unitCode = unitCode;
}

void RawDataPos::setPosition(const Math::Point3D &point, qint32 unitCode)
{
    setPosition(point.x, point.y, point.z, unitCode);
}

void RawDataPos::setGeographicPosition(double latitude, double longitude, double height)
{
    restoreRecords(baseCount);
    std::vector<ItemValue> &list = values();
    list[PosX].value = longitude;
    list[PosY].value = latitude;
    list[PosZ].value = height;
    list[PosX].unitCode = unitDegree;
    list[PosY].unitCode = unitDegree;
    list[PosZ].unitCode = unitMetre;
}

bool RawDataPos::isGeographic() const
{
    return !values().empty() && values()[PosX].unitCode == unitDegree;
}

Math::Point3D RawDataPos::getPosition() const
{
    return Math::Point3D(getX(), getY(), getZ());
}

double RawDataPos::getX() const
{
    return valueAt(PosX);
}

double RawDataPos::getY() const
{
    return valueAt(PosY);
}

double RawDataPos::getZ() const
{
    return valueAt(PosZ);
}

double RawDataPos::getLongitude() const
{
    return getX();
}

double RawDataPos::getLatitude() const
{
    return getY();
}

void RawDataPos::setPositionMode(qint32 mode)
{
    restoreRecords(baseCount);
    values()[PosMode].value = mode;
}

qint32 RawDataPos::getPositionMode() const
{
    return PosMode < int(values().size()) ? values()[PosMode].value.toInt() : 0;
}

void RawDataPos::setDiffAge(double seconds)
{
    restoreRecords(baseCount);
    values()[PosDiffAge].value = seconds;
}

void RawDataPos::clearDiffAge()
{
    restoreRecords(baseCount);
    values()[PosDiffAge].value = QVariant();
}

bool RawDataPos::hasDiffAge() const
{
    return filledAt(PosDiffAge);
}

double RawDataPos::getDiffAge() const
{
    return valueAt(PosDiffAge);
}

void RawDataPos::setErrors(double errorX, double errorY, double errorZ, qint32 unitCode)
{
    restoreRecords(RecordCount);
    std::vector<ItemValue> &list = values();
    list[PosErrorX].value = errorX;
    list[PosErrorY].value = errorY;
    list[PosErrorZ].value = errorZ;
    list[PosErrorX].unitCode = unitCode;
    list[PosErrorY].unitCode = unitCode;
    list[PosErrorZ].unitCode = unitCode;
}

bool RawDataPos::hasErrors() const
{
    return values().size() > std::size_t(PosErrorZ);
}

double RawDataPos::getErrorX() const
{
    return valueAt(PosErrorX);
}

double RawDataPos::getErrorY() const
{
    return valueAt(PosErrorY);
}

double RawDataPos::getErrorZ() const
{
    return valueAt(PosErrorZ);
}

} // namespace Tvl::Data
