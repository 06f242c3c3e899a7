#include "decode/pds/RawReader.h"

#include "data/raw/RawDataLaser.h"
#include "data/raw/RawDataMbe.h"
#include "data/raw/RawDataMotion.h"
#include "data/raw/RawDataPos.h"
#include "decode/pds/BlockIO.h"
#include "decode/pds/ConfigReader.h"
#include "platform/pds/IPdsKit.h"
#include "platform/pds/PdsKitLibrary.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/vehicle/Vehicle.h"

#include <QDebug>

#include <cmath>

namespace Tvl::Decode::PDS {

namespace {

constexpr quint16 kindPosition = 1;
constexpr quint16 kindHeading = 3;
constexpr quint16 kindVru = 5;
constexpr quint16 kindMultibeam = 9;
constexpr quint16 kindAttitude = 13;
constexpr quint16 kindLaser = 84;
constexpr qint32 metreUnitCode = 100;
constexpr qint32 rawDetectionRecord = 7027;
constexpr double degreesPerRadian = 180.0 / M_PI;

template <typename Item> void stamp(Item &item, double time, int slot)
{
    item.getSource().second = slot;
    item.setDecodedTime(time);
}

} // namespace

RawReader::RawReader()
    : RawReader(std::make_unique<Platform::PdsKitLibrary>())
{ }

RawReader::RawReader(std::unique_ptr<Platform::IPdsKit> kit)
    : ReaderBase(std::move(kit))
{ }

RawReader::~RawReader() = default;

std::vector<quint16> RawReader::dataKinds() const
{
    return { kindPosition, kindHeading, kindAttitude, kindVru, kindMultibeam, kindLaser };
}

bool RawReader::formatFlag(int) const
{
    return false;
}

int RawReader::formatCapabilities() const
{
    return 7;
}

bool RawReader::limitsConfigurationToSeenDevices() const
{
    return true;
}

bool RawReader::open(const QString &path)
{
    m_summary.clear();
    return openFile(path);
}

bool RawReader::isOpen() const
{
    return hasFile();
}

void RawReader::close()
{
    closeFile();
}

void RawReader::rewind()
{
    m_summary.clear();
    rewindSources();
}

RawReadSummary RawReader::readSummary() const
{
    return m_summary;
}

int RawReader::progressPercent() const
{
    return blocksPercent();
}

void RawReader::readConfiguration(
    SurveyConfig::SurveyConfiguration_Ptr &configuration, const std::set<int> *slotIds)
{
    if (!kit()) {
        configuration = std::make_shared<SurveyConfig::SurveyConfiguration>();
        return;
    }
    ConfigReader reader(*kit(), fileHandle(), dataSources(), fileName());
    reader.read(configuration, false);
    if (slotIds && !configuration->vehicles.isEmpty())
        configuration->vehicles.first().getSystems().keepSystemsWithSlotIds(
            std::set<int32_t>(slotIds->begin(), slotIds->end()));
    ConfigReader::prepare(*configuration);
}

void RawReader::readNext(RawReadResult &result)
{
    result = RawReadResult();
    if (!isOpen())
        return;
    double time = 0.0;
    DataSource *source = nextBlock(time);
    if (!source)
        return;
    result.status = RawReadResult::StatusRecord;
    while (source) {
        BlockIO block(*kit(), source->dataHandle);
        Data::IData_Ptr item;
        switch (source->dataKind) {
        case kindPosition:
            item = position(block, time);
            break;
        case kindHeading:
        case kindVru:
        case kindAttitude:
            item = motion(block, time);
            break;
        case kindMultibeam:
            item = multibeam(block, time);
            break;
        case kindLaser:
            item = laser(block, time);
            break;
        default:
            break;
        }
        blockDone(*source);
        m_summary.addRecord(QStringLiteral("device kind %1").arg(source->dataKind),
            item ? std::vector<Data::IData_Ptr> { item } : std::vector<Data::IData_Ptr> {},
            source->dataKind == kindMultibeam || source->dataKind == kindLaser);
        if (item) {
            if (auto *raw = dynamic_cast<Data::IRawData *>(item.get()))
                raw->getSource().second = source->slotId();
            result.items.push_back(item);
            result.recordType = source->dataKind;
            return;
        }
        source = nextBlock(time);
    }
}

Data::IData_Ptr RawReader::position(BlockIO &block, double time) const
{
    const double latitude = block.getDouble(501);
    const bool hasLatitude = block.valid();
    const double longitude = block.getDouble(502);
    const bool hasLongitude = block.valid();
    double height = block.getDouble(503);
    if (!hasLatitude || !hasLongitude || !block.valid())
        return nullptr;
    auto item = std::make_shared<Data::RawDataPos>();
    stamp(*item, time, 0);
    const double extra = block.getDouble(518);
    if (block.valid())
        height += extra;
    item->setGeographicPosition(latitude, longitude, height);
    const qint32 mode = block.getInt(515);
    if (block.valid())
        item->setPositionMode(mode);
    const double errorX = block.getDouble(523);
    const double errorY = block.getDouble(524);
    const double errorZ = block.getDouble(525);
    if (errorX != 0.0 && errorY != 0.0 && errorZ != 0.0)
        item->setErrors(errorX, errorY, errorZ, metreUnitCode);
    return item;
}

Data::IData_Ptr RawReader::motion(BlockIO &block, double time) const
{
    double heading = block.getDouble(101);
    bool hasHeading = block.valid();
    if (!hasHeading) {
        heading = block.getDouble(108);
        hasHeading = block.valid();
    }
    const double pitch = block.getDouble(102);
    const bool hasPitch = block.valid();
    const double roll = block.getDouble(103);
    const bool hasRoll = block.valid();
    const double heave = block.getDouble(104);
    const bool hasHeave = block.valid();
    if (!hasHeading && !(hasPitch && hasRoll))
        return nullptr;
    auto item = std::make_shared<Data::RawDataMotion>();
    stamp(*item, time, 0);
    if (hasHeading)
        item->setHeading(heading);
    if (hasPitch)
        item->setPitch(pitch);
    if (hasRoll)
        item->setRoll(roll);
    if (hasHeave)
        item->setHeave(heave);
    return item;
}

Data::IData_Ptr RawReader::multibeam(BlockIO &block, double time) const
{
    block.getInt(601);
    const bool hasRecord = block.valid();
    const double soundVelocity = block.getDouble(401);
    const bool hasVelocity = block.valid();
    const qint32 count = block.getInt(602);
    const bool hasCount = block.valid();
    const qint32 pingNumber = block.getInt(617);
    if (!hasRecord || !hasVelocity || !hasCount || !block.valid())
        return nullptr;
    auto ping = std::make_shared<Data::RawDataMbe>();
    stamp(*ping, time, 0);
    ping->setPingNumber(quint32(pingNumber));
    ping->setSoundVelocity(soundVelocity);
    const qint64 n = std::max<qint32>(count, 0);
    ping->beams().assign(size_t(n), Data::MbeBeam());

    const float spacing = block.getFloat(650);
    const bool rawDetection = block.getInt(697) == rawDetectionRecord;
    const quint32 pingFlags = quint32(block.getInt(630));
    ping->setPingFlag4(!rawDetection && (pingFlags & 1) != 0);

    const auto across = block.getFloatArray(603);
    const auto along = block.getFloatArray(604);
    const auto vertical = block.getFloatArray(605);
    const bool coordinates = across.holds(n) && along.holds(n) && vertical.holds(n);
    auto times = block.getFloatArray(621);
    if (!times.holds(n))
        times = block.getFloatArray(695);
    const auto angles = block.getFloatArray(rawDetection ? 698 : 615);
    const auto alongAngles = block.getDoubleArray(661);
    const auto intensities = block.getFloatArray(618);
    const auto counts = block.getUShortArray(608);
    const auto delays = block.getFloatArray(614);
    const auto quality = block.getUIntArray(606);

    for (qint64 i = 0; i < n; ++i) {
        Data::MbeBeam &beam = ping->beams()[size_t(i)];
        const auto slant = [&]() {
            return std::sqrt(double(across.values[i]) * across.values[i]
                + double(along.values[i]) * along.values[i]
                + double(vertical.values[i]) * vertical.values[i]);
        };
        double milliseconds = 0.0;
        bool timed = false;
        if (times.holds(n)) {
            milliseconds = times.values[i];
            timed = true;
        } else if (coordinates && soundVelocity != 0.0) {
            milliseconds = slant() * 2000.0 / soundVelocity;
            timed = true;
        }
        if (timed) {
            beam.travelTime = milliseconds * 0.001;
            beam.beamNumber = int(i + 1);
        }
        if (angles.holds(n))
            beam.beamAngle = -angles.values[i];
        else if (spacing != 0.0f)
            beam.beamAngle = float((n * 0.5 + 0.5) * spacing - double(i) * spacing);
        if (alongAngles.holds(n)) {
            beam.tiltAngle = float(alongAngles.values[i]);
        } else if (coordinates) {
            const double angle = std::asin(along.values[i] / slant()) * degreesPerRadian;
            if (std::isfinite(angle))
                beam.tiltAngle = float(angle);
        }
        if (intensities.holds(n))
            beam.intensity = intensities.values[i];
        else if (counts.holds(n))
            beam.intensity = counts.values[i];
        if (delays.holds(n))
            beam.delay = delays.values[i] * 0.001;
        if (quality.holds(n))
            beam.quality = float(quality.values[i] & 3u);
    }
    return ping;
}

Data::IData_Ptr RawReader::laser(BlockIO &block, double time) const
{
    block.getDouble(401);
    const bool hasVelocity = block.valid();
    const qint32 count = block.getInt(602);
    const bool hasCount = block.valid();
    const qint32 scan = block.getInt(617);
    if (!hasVelocity || !hasCount || !block.valid())
        return nullptr;
    const qint64 n = std::max<qint32>(count, 0);
    const auto across = block.getFloatArray(603);
    const auto along = block.getFloatArray(604);
    const auto vertical = block.getFloatArray(605);
    if (!across.holds(n) || !along.holds(n) || !vertical.holds(n))
        return nullptr;
    auto item = std::make_shared<Data::RawDataLaser>();
    stamp(*item, time, 0);
    item->setPolar(2);
    item->setPingNumber(scan);
    item->points().assign(size_t(n), Data::LaserPoint());
    const auto counts = block.getUShortArray(608);
    const auto intensities = block.getFloatArray(618);
    const auto delays = block.getFloatArray(614);
    for (qint64 i = 0; i < n; ++i) {
        Data::LaserPoint &point = item->points()[size_t(i)];
        point.a = along.values[i];
        point.b = across.values[i];
        point.c = -vertical.values[i];
        if (counts.holds(n)) {
            point.intensity = counts.values[i];
            point.beamNumber = qint32(i + 1);
        } else if (intensities.holds(n)) {
            point.intensity = intensities.values[i];
        }
        if (delays.holds(n))
            point.delay = -delays.values[i] * 0.001;
    }
    if (delays.holds(n) && n > 0) {
        qDebug().noquote() << QStringLiteral("pingtime: %1").arg(time, 0, 'f', 4);
        qDebug().noquote()
            << QStringLiteral("last delay: %1").arg(double(delays.values[n - 1]), 0, 'f', 4);
    }
    return item;
}

} // namespace Tvl::Decode::PDS
