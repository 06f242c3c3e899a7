#include "project/MbeFile.h"

#include "data/RawDataRouting.h"
#include "data/raw/RawData.h"
#include "data/raw/RawDataPos.h"
#include "mbecalc/engine/FootprintCalculator.h"
#include "mbecalc/engine/PingNavigator.h"
#include "mbecalc/nav/NavManager.h"
#include "mbecalc/nav/NavMarkers.h"
#include "mbecalc/nav/PositionRecord.h"
#include "surveyconfig/systems/SystemBase.h"
#include "util/UnitCodes.h"

#include <QDebug>
#include <QFileInfo>

#include <algorithm>

namespace {

constexpr int32_t metre = 100;

// Factor from the unit into the base unit of its group.
double toBaseUnit(int32_t code)
{
    return Tvl::Util::unitConversionFactor(code, Tvl::Util::unitGroup(code));
}

} // namespace

MbeFile::MbeFile(const QString &pathIn, int indexIn)
    : path(pathIn)
    , index(indexIn)
{
}

bool MbeFile::addRecord(const Tvl::Data::IRawData_Ptr &item)
{
    if (!item)
        return false;
    switch (item->getKind()) {
    case KindPosition: {
        auto *position = dynamic_cast<Tvl::Data::RawDataPos *>(item.get());
        if (!position)
            return false;
        const auto &values = position->values();
        const int32_t unit = values.empty() ? 0 : values.front().unitCode;
        if (!position->isGeographic() && unit != 0) {
            const double f = toBaseUnit(unit);
            position->setPosition(
                position->getX() * f, position->getY() * f, position->getZ() * f, unit);
        }
        if (item->getTime() != 0.0) {
            positionTimeMin = std::min(positionTimeMin, item->getTime());
            positionTimeMax = std::max(positionTimeMax, item->getTime());
        }
        break;
    }
    case KindAuxiliary: {
        auto *aux = dynamic_cast<Tvl::Data::RawData *>(item.get());
        if (!aux || aux->values().empty())
            return false;
        Tvl::Data::ItemValue &first = aux->values().front();
        if (first.unitCode != metre)
            first.value = first.value.toDouble() * toBaseUnit(first.unitCode);
        break;
    }
    case KindMultibeam: ++multibeamRecordCount; break;
    case KindLaser: ++laserRecordCount; break;
    case 5:
    case 6:
    case 7:
    case 10:
    case 11:
    case 12: return false;
    default: break;
    }
    records.push_back(item);
    return true;
}

int MbeFile::traceRecords(
    const Tvl::SurveyConfig::SurveyConfiguration &configuration, std::size_t firstIndex)
{
    const Tvl::Data::RawDataRouting routing = configuration.getRawDataKindsBySystem();
    const std::size_t first = std::min(firstIndex, records.size());
    const auto untraced = std::remove_if(records.begin() + static_cast<std::ptrdiff_t>(first),
        records.end(), [&routing](const Tvl::Data::IRawData_Ptr &item) {
            return item->assignSystem(routing) != 1;
        });
    const int removed = static_cast<int>(std::distance(untraced, records.end()));
    records.erase(untraced, records.end());
    qDebug() << "Removed" << removed << "records, these could not be traced to an observation";
    std::stable_sort(records.begin(), records.end(),
        [](const Tvl::Data::IRawData_Ptr &a, const Tvl::Data::IRawData_Ptr &b) {
            return a->getTime() < b->getTime();
        });
    computePositionMeans();
    if (firstIndex == 0)
        buildPings();
    return removed;
}

void MbeFile::computePositionMeans()
{
    positionMeans.clear();
    for (const Tvl::Data::IRawData_Ptr &item : records) {
        const auto *position = dynamic_cast<const Tvl::Data::RawDataPos *>(item.get());
        if (!position)
            continue;
        PositionMean &mean = positionMeans[position->getSource().first];
        mean.x += position->getX();
        mean.y += position->getY();
        mean.z += position->getZ();
        ++mean.count;
    }
    for (auto &entry : positionMeans) {
        PositionMean &mean = entry.second;
        mean.x /= mean.count;
        mean.y /= mean.count;
        mean.z /= mean.count;
    }
}

void MbeFile::buildPings()
{
    pings.clear();
    pings.resize(static_cast<std::size_t>(multibeamRecordCount + laserRecordCount));
    Tvl::MbeCalc::FootprintCalculator calculator(setup);
    std::size_t next = 0;
    for (const Tvl::Data::IRawData_Ptr &item : records) {
        const int kind = item->getKind();
        if ((kind != KindMultibeam && kind != KindLaser) || next >= pings.size())
            continue;
        calculator.calculate(pings[next++], *item);
    }
}

void MbeFile::setupNavigation(const Tvl::Math::IGeoTransform_Ptr &transform)
{
    navigation.initFrom(setup.vehicles, setup.computationSettings, transform, false);
    for (auto &entry : navigation.entries())
        entry.manager->reset(false);
    std::vector<Tvl::Data::IData_Ptr> items(records.begin(), records.end());
    navigation.addDataList(items);
    for (auto &entry : navigation.entries())
        entry.manager->update(std::numeric_limits<double>::max());
    navigation.resolveVehicleLinks();
    courseOverGround = 0.0;
    speedOverGround = 0.0;
    if (navigation.size() == 0)
        return;
    const Tvl::MbeCalc::NavManager &manager = *navigation.entries().front().manager;
    if (manager.vehiclePositions().size() < 2)
        return;
    // Over the whole range: the direction from the first to the last position.
    courseOverGround = manager.courseOverGround(
        true, Tvl::MbeCalc::TimeOpenStart, Tvl::MbeCalc::TimeOpenEnd);
    speedOverGround = manager.speedOverGround(Tvl::MbeCalc::TimeOpenEnd);
}

void MbeFile::navigatePings()
{
    Tvl::MbeCalc::PingNavigator navigator(setup, navigation);
    for (Tvl::MbeCalc::PingRecord &ping : pings) {
        if (ping.beams.empty())
            continue;
        ping.clearBeamFlags(0x0008 | 0x0010);
        navigator.attachNavigation(ping);
        const bool allMarked = std::all_of(ping.beams.begin(), ping.beams.end(),
            [](const Tvl::MbeCalc::BeamEntry &beam) { return (beam.flags & 0x00FF) != 0; });
        if (allMarked)
            ping.valid = 0;
    }
}

void MbeFile::setHeightShift(double shift)
{
    for (Tvl::MbeCalc::PingRecord &ping : pings)
        ping.setVerticalCorrection(static_cast<float>(shift));
}

QString MbeFile::fileName() const
{
    return QFileInfo(path).fileName();
}

int MbeFile::positionCount(int systemKey) const
{
    const auto it = positionMeans.find(systemKey);
    return it == positionMeans.end() ? 0 : it->second.count;
}

Tvl::Math::Point3D MbeFile::meanPosition(int systemKey) const
{
    const auto it = positionMeans.find(systemKey);
    if (it == positionMeans.end())
        return {};
    return { it->second.x, it->second.y, it->second.z };
}

bool MbeFile::navigationSpan(double &first, double &last) const
{
    if (navigation.size() == 0)
        return false;
    navigation.entries().front().manager->vehiclePositionSpan(first, last);
    return !(first == 0.0 && last == 0.0);
}

QDateTime MbeFile::navigationStart() const
{
    double first = 0.0;
    double last = 0.0;
    if (!navigationSpan(first, last))
        return {};
    return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(first * 1000.0), Qt::UTC);
}

QDateTime MbeFile::navigationEnd() const
{
    double first = 0.0;
    double last = 0.0;
    if (!navigationSpan(first, last))
        return {};
    return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(last * 1000.0), Qt::UTC);
}
