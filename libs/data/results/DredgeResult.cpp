#include "data/results/DredgeResult.h"

#include "data/DataStreamUtil.h"
#include "data/ItemId.h"
#include "data/ItemValue.h"
#include "data/results/ResultItemValues.h"

#include <QDataStream>

#include <limits>

namespace Tvl::Data {

namespace {

constexpr qint32 streamVersion = 2;
constexpr qint32 kindDredge = 106;
constexpr qint32 itemTypes[] = { 1206, 1216, 1200, 1201, 1202, 1204, 1205, 1210, 1211, 1212, 1215 };
// Three coordinates of at least 4 bytes each.
constexpr qint64 minPointBytes = 3 * 4;

void writeTarget(QDataStream &stream, const DredgeTarget &target)
{
    stream << target.aux << target.index << target.designLevel << target.referenceLevel
           << target.surveyLevel;
}

void readTarget(QDataStream &stream, DredgeTarget &target)
{
    stream >> target.aux >> target.index >> target.designLevel >> target.referenceLevel
        >> target.surveyLevel;
}

void writePolyLine(QDataStream &stream, const Math::PolyLine3D &line)
{
    stream << qint32(line.points().size());
    for (const Math::Point3D &point : line.points())
        stream << point.x << point.y << point.z;
}

bool readPolyLine(QDataStream &stream, Math::PolyLine3D &line)
{
    qint32 count = 0;
    stream >> count;
    if (stream.status() != QDataStream::Ok)
        return false;
    if (!countFitsInStream(stream, count, minPointBytes)) {
        markCorrupt(stream);
        return false;
    }
    std::vector<Math::Point3D> &points = line.points();
    points.resize(std::size_t(count));
    for (Math::Point3D &point : points)
        stream >> point.x >> point.y >> point.z;
    return stream.status() == QDataStream::Ok;
}

// The largest double stands for "no level".
double aboveLevel(double height, double level)
{
    return level == std::numeric_limits<double>::max() ? 0.0 : height - level;
}

} // namespace

qint32 DredgeResult::getKind() const
{
    return kindDredge;
}

qint32 DredgeResult::getSourceId() const
{
    return sourceId;
}

double DredgeResult::getTime() const
{
    return time;
}

double DredgeResult::getTimeTag() const
{
    return time;
}

double DredgeResult::getDecodedTime() const
{
    return time;
}

bool DredgeResult::isValid() const
{
    return true;
}

void DredgeResult::clear()
{
    *this = DredgeResult();
}

bool DredgeResult::isActive() const
{
    return status == 1 || status == 2;
}

bool DredgeResult::isStatusThree() const
{
    return status == 3;
}

Math::Point3D DredgeResult::targetPoint(const DredgeTarget &target) const
{
    // An index from a stream may lie outside the profile.
    if (target.index < 0 || std::size_t(target.index) >= profile.points().size())
        return Math::Point3D(0.0, 0.0, 0.0);
    return profile.points()[std::size_t(target.index)];
}

bool DredgeResult::writeToStream(QDataStream &stream) const
{
    stream << streamVersion << time << sourceId << status << toolId << statusText;
    for (double value : values)
        stream << value;
    stream << actualVolume;
    writeTarget(stream, deepest);
    writeTarget(stream, closest);
    writePolyLine(stream, profile);
    writePolyLine(stream, secondLine);
    return stream.status() == QDataStream::Ok;
}

bool DredgeResult::readFromStream(QDataStream &stream)
{
    clear();
    qint32 version = 0;
    stream >> version;
    if (version != 1 && version != 2)
        return false;
    stream >> time >> sourceId >> status >> toolId >> statusText;
    for (double &value : values)
        stream >> value;
    stream >> actualVolume;
    readTarget(stream, deepest);
    readTarget(stream, closest);
    if (!readPolyLine(stream, profile) || !readPolyLine(stream, secondLine))
        return false;
    return stream.status() == QDataStream::Ok;
}

bool DredgeResult::getItemIds(std::vector<ItemId> &ids) const
{
    for (qint32 itemType : itemTypes)
        ids.push_back(makeResultItemId(kindDredge, itemType, toolId));
    return true;
}

bool DredgeResult::getItemValue(const ItemId &id, ItemValue &value) const
{
    const Math::Point3D deep = targetPoint(deepest);
    const Math::Point3D close = targetPoint(closest);
    QVariant result;
    qint32 unit = UnitLength;
    switch (id.itemType) {
    case 1200:
        result = deep.x;
        break;
    case 1201:
        result = deep.y;
        break;
    case 1202:
        result = deep.z;
        break;
    case 1203:
        result = aboveLevel(deep.z, deepest.designLevel);
        break;
    case 1204:
        result = aboveLevel(deep.z, deepest.referenceLevel);
        break;
    case 1205:
        result = aboveLevel(deep.z, deepest.surveyLevel);
        break;
    case 1206:
        result = statusText;
        unit = UnitNone;
        break;
    case 1210:
        result = close.x;
        break;
    case 1211:
        result = close.y;
        break;
    case 1212:
        result = close.z;
        break;
    case 1215:
        result = aboveLevel(close.z, closest.surveyLevel);
        break;
    case 1216:
        result = actualVolume;
        unit = UnitNone;
        break;
    default:
        value.reset();
        return false;
    }
    fillItemValue(id, unit, result, value);
    return true;
}

} // namespace Tvl::Data
