#include "modules/anchors/AnchorHandlingContainer.h"

#include "acquisition/items/Message_ParsedData.h"
#include "acquisition/timing/ClockAccess.h"
#include "data/raw/RawData.h"
#include "data/results/VehiclePosResult.h"
#include "modules/ModuleLog.h"
#include "modules/ObservationCorrection.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "util/FilePaths.h"

#include <climits>
#include <cmath>

namespace Tvl::Anchors {

namespace {

constexpr qint32 kindAuxiliary = 3;

bool samePosition(double x, double y, double z, const Math::Point3D &p)
{
    return x == p.x && y == p.y && z == p.z;
}

QString folderOrDefault(const QString &folder)
{
    return folder.isEmpty() ? Util::appDataFolder(true) : folder;
}

} // namespace

AnchorHandlingContainer::AnchorHandlingContainer(QString folder, Clock clock, QObject *parent)
    : QObject(parent)
    , m_folder(folderOrDefault(folder))
    , m_log(m_folder + QStringLiteral("/TvlAnchorLog.txt"),
          clock ? std::move(clock) : Clock(&OrvixShared::currentClockTime))
{ }

AnchorHandlingContainer::~AnchorHandlingContainer()
{
    if (m_setup.isEnabled() && m_status.time != 0.0)
        saveStatusFile();
    m_log.endSession(m_status);
}

QString AnchorHandlingContainer::statusFilePath() const
{
    return m_folder + QStringLiteral("/TvlAnchorStatus.ini");
}

QString AnchorHandlingContainer::logFilePath() const
{
    return m_folder + QStringLiteral("/TvlAnchorLog.txt");
}

bool AnchorHandlingContainer::setConfiguration(
    const SurveyConfig::SurveyConfiguration &configuration)
{
    const SurveyConfig::AnchorHandlingSetup &setup = configuration.anchorHandlingSetup;
    if (setup == m_setup)
        return false;
    const bool first = m_configurationCount == 0;
    ++m_configurationCount;
    m_setup = setup;

    m_pickerNames.clear();
    if (m_setup.isEnabled()) {
        auto vehicleName = [&configuration](int32_t id) {
            const SurveyConfig::Vehicle *vehicle = configuration.getVehicle(id);
            return vehicle ? vehicle->getName() : QStringLiteral("???");
        };
        // With several barges the last (highest id) names state 90.
        for (int32_t bargeId : m_setup.getBargeIds())
            m_pickerNames[StateByBarge] = vehicleName(bargeId);
        for (const SurveyConfig::AnchorTugEntry &tug : m_setup.tugs)
            m_pickerNames[tug.index] = vehicleName(tug.vehicleId);
    }
    m_positionVehicles.clear();
    m_observedSystems.clear();
    m_stateObservations.clear();

    if (!m_setup.isEnabled()) {
        m_status.anchors.clear();
        m_tugPositions.clear();
        return true;
    }
    m_status.anchors.resize(m_setup.anchors.size());
    for (std::size_t i = 0; i < m_setup.anchors.size(); ++i) {
        const SurveyConfig::AnchorEntry &anchor = m_setup.anchors[i];
        Data::AnchorStatus &record = m_status.anchors[i];
        record.name = anchor.name;
        record.anchorId = anchor.id;
        record.valueA = anchor.bargeId;
        record.valueB = anchor.fairLeadLocId;
        if (const SurveyConfig::ObservationDef *observation
            = configuration.getObservation(anchor.stateObsId)) {
            m_stateObservations[anchor.stateObsId] = *observation;
            m_observedSystems.insert(observation->getSystemId());
        }
        m_positionVehicles.insert(anchor.bargeId);
    }
    m_tugPositions.resize(m_setup.tugs.size());
    for (std::size_t j = 0; j < m_setup.tugs.size(); ++j) {
        m_tugPositions[j].index = m_setup.tugs[j].index;
        m_positionVehicles.insert(m_setup.tugs[j].vehicleId);
    }
    if (first)
        restoreStatusFile();
    return true;
}

bool AnchorHandlingContainer::setOnline(bool online)
{
    const bool active = online && m_setup.isEnabled();
    if (active == m_log.isOpen())
        return false;
    if (active)
        m_log.startSession(m_status);
    else
        m_log.endSession(m_status);
    return true;
}

bool AnchorHandlingContainer::processParsedData(const OrvixShared::Message_ParsedData &message)
{
    if (!m_setup.isEnabled() || m_observedSystems.count(message.getSourceId()) == 0)
        return false;
    m_changedAnchors.clear();
    const auto &item = message.item();
    if (item && item->getKind() == kindAuxiliary) {
        if (const auto *raw = dynamic_cast<const Data::RawData *>(item.get())) {
            for (const Data::ItemValue &value : raw->values()) {
                if (value.value.isValid())
                    applyStateObservation(
                        value.observationNumber(), raw->getTime(), value.value.toInt());
            }
        }
    }
    if (m_changedAnchors.empty())
        return false;
    emit anchorDataChanged(true);
    if (!m_log.isOpen())
        m_log.startSession(m_status);
    for (int32_t id : m_changedAnchors)
        if (const Data::AnchorStatus *anchor = m_status.findAnchor(id))
            m_log.writeChange(*anchor);
    return true;
}

bool AnchorHandlingContainer::acceptedState(int32_t state) const
{
    return state == Data::AnchorStatus::StateRacked || state == StateByBarge
        || state == Data::AnchorStatus::StateDropped
        || (state >= 1 && state <= int32_t(m_setup.tugs.size()));
}

const TugPosition *AnchorHandlingContainer::tugOfState(int32_t state) const
{
    if (state < 1 || state > int32_t(m_tugPositions.size()))
        return nullptr;
    const TugPosition &tug = m_tugPositions[std::size_t(state - 1)];
    // A tug not seen yet has no roller position to give.
    return tug.time != 0.0 ? &tug : nullptr;
}

void AnchorHandlingContainer::applyStateObservation(int32_t observationId, double time, int value)
{
    int32_t state = value;
    const auto observation = m_stateObservations.find(observationId);
    if (observation != m_stateObservations.end()) {
        state = roundedObservation(correctedObservation(observation->second, double(value)));
    }
    if (!acceptedState(state))
        return;
    for (std::size_t i = 0; i < m_setup.anchors.size() && i < m_status.anchors.size(); ++i) {
        if (m_setup.anchors[i].stateObsId != observationId)
            continue;
        Data::AnchorStatus &record = m_status.anchors[i];
        if (record.state == state)
            continue;
        record.stateChangeTime = time;
        record.state = state;
        const auto picker = m_pickerNames.find(state);
        record.pickerName = picker == m_pickerNames.end() ? QString() : picker->second;
        m_changedAnchors.push_back(record.anchorId);
        if (record.pickerName.isEmpty())
            continue;
        if (state == Data::AnchorStatus::StateRacked || state == StateByBarge) {
            record.anchorX = record.fairleadX;
            record.anchorY = record.fairleadY;
            record.anchorZ = record.fairleadZ;
        } else if (const TugPosition *tug = tugOfState(state)) {
            record.anchorX = tug->rollerPosition.x;
            record.anchorY = tug->rollerPosition.y;
            record.anchorZ = tug->rollerPosition.z;
        }
    }
}

bool AnchorHandlingContainer::processVehiclePosition(const Data::VehiclePosResult &result)
{
    if (!m_setup.isEnabled() || m_positionVehicles.count(result.vehicleId) == 0
        || result.status != 0 || result.offsetPositions.empty())
        return false;
    const double t = result.getTime();
    bool changed = false;
    for (const Data::VehicleOffsetPosition &offset : result.offsetPositions) {
        const Math::Point3D p(offset.easting, offset.northing, offset.height);
        if (const SurveyConfig::AnchorTugEntry *tug
            = m_setup.findTugByRollerLocation(offset.offsetId)) {
            if (tug->index >= 1 && tug->index <= int32_t(m_tugPositions.size())) {
                TugPosition &position = m_tugPositions[std::size_t(tug->index - 1)];
                position.rollerPosition = p;
                position.time = t;
            }
        }
        for (std::size_t i = 0; i < m_setup.anchors.size() && i < m_status.anchors.size(); ++i) {
            if (m_setup.anchors[i].fairLeadLocId != offset.offsetId)
                continue;
            Data::AnchorStatus &record = m_status.anchors[i];
            if (!samePosition(record.fairleadX, record.fairleadY, record.fairleadZ, p)) {
                record.fairleadX = p.x;
                record.fairleadY = p.y;
                record.fairleadZ = p.z;
                record.fairleadPosChangeTime = t;
                changed = true;
            }
            const bool onBarge
                = record.state == Data::AnchorStatus::StateRacked || record.state == StateByBarge;
            const Math::Point3D fairlead(record.fairleadX, record.fairleadY, record.fairleadZ);
            if (onBarge && !samePosition(record.anchorX, record.anchorY, record.anchorZ, fairlead)) {
                record.anchorX = fairlead.x;
                record.anchorY = fairlead.y;
                record.anchorZ = fairlead.z;
                record.anchorPosChangeTime = record.fairleadPosChangeTime;
                changed = true;
            }
        }
        for (Data::AnchorStatus &record : m_status.anchors) {
            const TugPosition *tug = tugOfState(record.state);
            if (!tug)
                continue;
            if (!samePosition(record.anchorX, record.anchorY, record.anchorZ, tug->rollerPosition)
                || record.anchorPosChangeTime != tug->time) {
                record.anchorX = tug->rollerPosition.x;
                record.anchorY = tug->rollerPosition.y;
                record.anchorZ = tug->rollerPosition.z;
                record.anchorPosChangeTime = tug->time;
                changed = true;
            }
        }
    }
    if (changed)
        emit anchorDataChanged(false);
    return changed;
}

bool AnchorHandlingContainer::saveStatusFile()
{
    QString error;
    if (m_status.saveAnchorStatus(statusFilePath(), &error))
        return true;
    // Saved at the interval and at the end, with nobody to ask: the log says so.
    qCWarning(lcOrvixModules).noquote()
        << QStringLiteral("The anchor states were not saved to '%1': %2")
               .arg(statusFilePath(), error);
    return false;
}

void AnchorHandlingContainer::restoreStatusFile()
{
    Data::AnchorStatusContainer stored;
    if (!stored.loadAnchorStatus(statusFilePath(), m_status.anchors.size()))
        return;
    // Matched by position; names and ids stay those of the set-up.
    const std::size_t common = std::min(stored.anchors.size(), m_status.anchors.size());
    for (std::size_t i = 0; i < common; ++i) {
        const Data::AnchorStatus &from = stored.anchors[i];
        Data::AnchorStatus &to = m_status.anchors[i];
        to.pickerName = from.pickerName;
        to.stateChangeTime = from.stateChangeTime;
        to.state = from.state;
        to.fairleadPosChangeTime = from.fairleadPosChangeTime;
        to.fairleadX = from.fairleadX;
        to.fairleadY = from.fairleadY;
        to.fairleadZ = from.fairleadZ;
        to.anchorPosChangeTime = from.anchorPosChangeTime;
        to.anchorX = from.anchorX;
        to.anchorY = from.anchorY;
        to.anchorZ = from.anchorZ;
    }
}

} // namespace Tvl::Anchors
