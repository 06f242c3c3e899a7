/*
 * Rebuilds a vehicle's trajectory by feeding decoded raw files to navigation managers and copying
 * out their positions and attitudes. The steps of create depend on their order: managers are
 * initialised before reading, vehicle links resolved before results are taken, and the tide
 * computed before positions use it. Reading also records each file's time span in m_fileTimes,
 * from which positions later get their file number. The trajectory is first touched when its
 * header is filled, so an earlier failure or a cancel leaves its old content.
 */
#include "traject/Creator.h"

#include "data/IRawData.h"
#include "data/traject/Trajectory.h"
#include "decode/registry/FileUtilities.h"
#include "decode/registry/ReaderFactory.h"
#include "math/ScalarMath.h"
#include "mbecalc/nav/NavManager.h"
#include "mbecalc/nav/NavManagerCollection.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "traject/VTideCalculator.h"
#include "util/IProgress.h"

#include <QFileInfo>

#include <algorithm>

namespace Tvl::Traject {

namespace {

constexpr int32_t multibeamKind = 4;
constexpr int32_t singleBeamKind = 5;
constexpr int32_t heightFromSensors = 3;
constexpr quint32 flagWithErrors = 0x40;
constexpr qint32 positionKind = 1;

// The pointer leads into the configuration's own list and is null when no vehicle has the id.
const SurveyConfig::Vehicle *findVehicle(
    const SurveyConfig::SurveyConfiguration &configuration, int id)
{
    for (const SurveyConfig::Vehicle &vehicle : configuration.vehicles)
        if (vehicle.getId() == id)
            return &vehicle;
    return nullptr;
}

} // namespace

// Files are sorted by start time first, because their place in the list becomes their file number.
// A vehicleId of 0 or an unknown one selects the first vehicle; with no vehicles m_vehicleId stays
// 0.
Creator::Creator(std::shared_ptr<SurveyConfig::SurveyConfiguration> configuration,
    const QStringList &files, int vehicleId)
    : m_configuration(std::move(configuration))
    , m_files(Decode::sortFilesByStartTime(files))
    , m_managers(std::make_unique<MbeCalc::NavManagerCollection>())
{
    // A null configuration is accepted here and reported by create as NoConfiguration.
    if (!m_configuration)
        return;
    if (vehicleId != 0 && findVehicle(*m_configuration, vehicleId))
        m_vehicleId = vehicleId;
    else if (!m_configuration->vehicles.isEmpty())
        m_vehicleId = m_configuration->vehicles.front().getId();
}

Creator::~Creator() = default;

int Creator::create(Trajectory &trajectory, Util::IProgress *progress)
{
    if (!m_configuration)
        return NoConfiguration;
    if (m_files.isEmpty())
        return NoFiles;
    if (!findVehicle(*m_configuration, m_vehicleId))
        return NoVehicle;
    if (!m_configuration->getComputationSettingsForVehicle(m_vehicleId))
        return NoComputationSettings;
    initNavigation();
    // By now the configuration has already lost its beam systems, even when NoCrs is returned.
    if (!m_transform)
        return NoCrs;
    if (!readFiles(progress))
        return Cancelled;
    progress->setText(QStringLiteral("Finalizing..."));
    m_managers->resolveVehicleLinks();
    const bool sensorHeights = m_computation->height.HeightMode == heightFromSensors;
    if (!sensorHeights)
        computeVirtualTide();
    fillHeader(trajectory);
    // Without positions the result is still Created, with the header and whatever motions there
    // are.
    if (m_vehicleManager && !m_vehicleManager->vehiclePositions().empty()) {
        convertPositions(trajectory);
        assignFileNumbers(trajectory);
        trajectory.sortAndMarkSections();
    }
    convertAttitude(trajectory);
    return Created;
}

void Creator::initNavigation()
{
    m_computation = m_configuration->getComputationSettingsForVehicle(m_vehicleId);
    // Has to come before init and before readFiles asks for the routing, since both take the
    // configuration as it is left here.
    for (SurveyConfig::Vehicle &vehicle : m_configuration->vehicles)
        if (vehicle.getId() == m_vehicleId) {
            // Only the navigation systems are needed.
            vehicle.getSystems().removeSystemsOfKind(multibeamKind);
            vehicle.getSystems().removeSystemsOfKind(singleBeamKind);
        }
    m_transform = Math::IGeoTransform_Ptr(m_configuration->geodeticSettings.createGeoTransform());
    if (!m_transform)
        return;
    m_managers->init(*m_configuration, m_transform, false);
    // Can be null; the steps after reading check for that before using it.
    m_vehicleManager = m_managers->getNavManager(m_vehicleId);
}

// Returns false only on a cancel. A file without a reader, or one that does not open, is passed
// over but keeps its number, so the numbers of later files do not shift.
bool Creator::readFiles(Util::IProgress *progress)
{
    const Data::RawDataRouting routing = m_configuration->getRawDataKindsBySystem();
    m_fileTimes.clear();
    m_readErrors.clear();
    const int count = m_files.size();
    for (int i = 0; i < count; ++i) {
        const QString &path = m_files[i];
        progress->setText(QStringLiteral("Reading File") + QStringLiteral(" '") + path
            + QLatin1Char('\''));
        std::unique_ptr<Decode::IRawDataReader> reader
            = Decode::createRawDataReaderForPath(path, false);
        if (!reader || !reader->open(path))
            continue;
        reader->setConfiguration(*m_configuration);
        for (;;) {
            Decode::RawReadResult record;
            reader->readNext(record);
            if (record.status == Decode::RawReadResult::StatusEnd)
                break;
            for (const Data::IData_Ptr &item : record.items) {
                auto raw = std::dynamic_pointer_cast<Data::IRawData>(item);
                if (!raw || raw->assignSystem(routing) != 1)
                    continue;
                // Cleared for each item, so that the entry found below is one this item updated
                // and not one marked by an earlier item.
                m_managers->clearUpdateMarks();
                if (!m_managers->addData(item) || item->getKind() != positionKind)
                    continue;
                MbeCalc::NavManagerEntry *marked = m_managers->firstUpdatedEntry();
                if (!marked || !marked->manager || marked->manager->primaryPositions().empty())
                    continue;
                // The time comes from the manager's newest primary position, not from the raw item
                // itself.
                const double t = marked->manager->primaryPositions().back().time;
                // File numbers start at 1. The span only widens: times 10, 12 and 11 give 10 to
                // 12.
                auto range = m_fileTimes.find(i + 1);
                if (range == m_fileTimes.end())
                    m_fileTimes.emplace(i + 1, std::make_pair(t, t));
                else
                    range->second = { std::min(range->second.first, t),
                        std::max(range->second.second, t) };
            }
            // Each file gets an equal share of the bar: the second of four files, half read, gives
            // (50 + 100) / 4, about 37. A true answer from setProgress means cancel.
            if (progress->setProgress((reader->progressPercent() + i * 100) / count)) {
                reader->close();
                return false;
            }
        }
        // A read error is only noted; what was decoded before it stays in the managers and the
        // next file is still read.
        if (!reader->readError().isEmpty())
            m_readErrors << reader->readError();
        reader->close();
    }
    return true;
}

// Leaves m_tide empty when there are fewer than two positions or none has an accepted mode.
// convertPositions takes an empty series as no tide and then sets neither the value nor its flag.
void Creator::computeVirtualTide()
{
    m_tide.clear();
    if (!m_vehicleManager || m_vehicleManager->vehiclePositions().size() < 2)
        return;
    // Each sample is the difference of the two heights: z 12.5 and height2 10.2 give 2.3.
    for (const MbeCalc::PositionRecord &p : m_vehicleManager->vehiclePositions())
        if (vtideSettings.isAccepted(p.mode))
            VTideFilter::appendSample(m_tide, p.time, p.z - p.height2);
    if (m_tide.empty())
        return;
    // The samples are put in time order before filtering; those of equal time keep their order.
    std::stable_sort(m_tide.begin(), m_tide.end(),
        [](const VTideSample &a, const VTideSample &b) { return a.time < b.time; });
    VTideFilter::apply(m_tide, vtideSettings.filterLength);
}

void Creator::fillHeader(Trajectory &trajectory)
{
    // Must run before the conversions, which append to the lists emptied here.
    trajectory.clear();
    // Numbers from 1 to match the keys of m_fileTimes, leaving 0 for a position that belongs to no
    // file.
    for (int i = 0; i < m_files.size(); ++i)
        trajectory.fileNames[i + 1] = QFileInfo(m_files[i]).fileName();
    trajectory.vehicleId = m_vehicleId;
    trajectory.coordinateState = Trajectory::StateProjected;
    trajectory.sourceFormat = 1;
    trajectory.crs = m_configuration->geodeticSettings.getCRSDef();
    // The motion count is an upper bound, as convertAttitude drops records it cannot interpolate.
    if (m_vehicleManager) {
        trajectory.positions.reserve(m_vehicleManager->vehiclePositions().size());
        trajectory.motions.reserve(m_vehicleManager->attitudeRecords().size());
    }
}

void Creator::convertPositions(Trajectory &trajectory)
{
    const bool withTide = m_computation->height.HeightMode != heightFromSensors && !m_tide.empty();
    for (const MbeCalc::PositionRecord &record : m_vehicleManager->vehiclePositions()) {
        Position p;
        // Negative modes become 0, while a mode of 4 stays 4.
        p.quality = static_cast<qint16>(record.mode > 0 ? record.mode : 0);
        p.time = record.time;
        p.x = record.x;
        p.y = record.y;
        p.z = static_cast<float>(record.z);
        p.secondHeight = p.z;
        // One nonzero error is enough to set the flag.
        if (record.errorH != 0.0f || record.errorV != 0.0f)
            p.flags |= flagWithErrors;
        if (withTide) {
            p.extra1 = static_cast<float>(VTideFilter::valueAt(m_tide, record.time));
            p.flags |= VTideCalculator::FlagVirtualTide;
        }
        MbeCalc::AttitudeRecord attitude;
        // Heave is taken at the position's own time, or is 0 where the manager has no attitude for
        // it.
        p.extra2 = m_vehicleManager->interpolateAt(record.time, attitude)
            ? static_cast<float>(attitude.heave)
            : 0.0f;
        p.extra3 = static_cast<float>(record.height2);
        // The record has a single horizontal error, so both axes get the same value.
        p.sigmaX = record.errorH;
        p.sigmaY = record.errorH;
        p.sigmaZ = record.errorV;
        trajectory.positions.push_back(p);
    }
}

// Tries the span of the previous position first and searches only when the time leaves it. Both
// ends count as inside, and a time in no span gets 0. Where spans overlap, the current file is
// kept: with file 1 covering 0 to 100 and file 2 covering 90 to 200, time 95 after 50 stays in
// file 1, but after 150 it stays in file 2. A fresh search takes the lowest number.
void Creator::assignFileNumbers(Trajectory &trajectory) const
{
    auto previous = m_fileTimes.end();
    const auto contains = [](const auto &range, double t) {
        return range->second.first <= t && t <= range->second.second;
    };
    for (Position &p : trajectory.positions) {
        if (previous == m_fileTimes.end() || !contains(previous, p.time)) {
            previous = m_fileTimes.end();
            for (auto range = m_fileTimes.begin(); range != m_fileTimes.end(); ++range)
                if (contains(range, p.time)) {
                    previous = range;
                    break;
                }
        }
        p.fileNumber = previous == m_fileTimes.end() ? 0 : static_cast<qint16>(previous->first);
    }
}

// A record supplies only its time; the angles and heave come from interpolateAt at that time.
// Records where it fails are left out, so there can be fewer motions than attitude records.
void Creator::convertAttitude(Trajectory &trajectory)
{
    if (!m_vehicleManager)
        return;
    // A copy: interpolation may reorganise the manager's caches.
    const std::vector<MbeCalc::AttitudeRecord> records = m_vehicleManager->attitudeRecords();
    for (const MbeCalc::AttitudeRecord &record : records) {
        MbeCalc::AttitudeRecord at;
        if (!m_vehicleManager->interpolateAt(record.time, at))
            continue;
        Motion m;
        m.time = record.time;
        m.pitch = static_cast<float>(at.pitch);
        m.roll = static_cast<float>(at.roll);
        m.heading = static_cast<float>(at.heading);
        m.heave = static_cast<float>(at.heave);
        trajectory.motions.push_back(m);
    }
}

} // namespace Tvl::Traject
