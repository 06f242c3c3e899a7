/*
 * Checks a whole survey configuration in a fixed order and reports one problem as a
 * ConfigCheckResult. checkConfiguration() and ConfigValidator::check() both lead to a short-lived
 * Check, whose run() calls the single checks in turn. They share m_result, and once a check has
 * left a code there the later ones are skipped, so the order of calls sets the priority. Errors in
 * ports, positioning, clock and auxiliary observations come before the sound velocity checks, and
 * the two warnings are looked for last. The result points into the document, which therefore has
 * to outlive it.
 */
#include "surveyconfig/validation/ConfigValidator.h"

#include "geodesy/CrsParameters.h"
#include "geodesy/GdalData.h"
#include "geodesy/GdalErrorScope.h"
#include "geodesy/Proj4Srs.h"
#include "surveyconfig/ItemTypeNames.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/systems/SystemAuxiliary.h"
#include "surveyconfig/systems/SystemMotion.h"
#include "surveyconfig/systems/SystemPositioning.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <set>

namespace Tvl::SurveyConfig {

namespace {

// These are compared as plain integers with fields of the settings records, so each must equal the
// number the records hold; a changed value would make a check pass over its records without any
// message.
constexpr int32_t PositionTypeVehicleLink = 5;
constexpr int32_t UnitDegrees = 300;
constexpr int32_t TimeTagArrival = 1;
constexpr int32_t TimeTagDecoded = 2;
constexpr int32_t SvpUseProfile = 1;
constexpr int32_t BeamAngleByProfile = 1;

// Dredging statuses of the translation table.
constexpr int32_t StatusDredging = 2;
constexpr int32_t StatusDumping = 4;
constexpr int32_t StatusRainbowing = 6;
constexpr int32_t StatusSidecastRainbowing = 7;

// Overwrites whatever was recorded before: where a loop runs on after a hit, the last problem
// wins, and a check that must keep an earlier one has to return or test recorded() first. The
// warning flag follows from the code alone: 8 and 14 set it, every other code clears it.
void record(ConfigCheckResult &result, int32_t code, const ConfigBase *item, const QString &text)
{
    result.code = code;
    result.item = item;
    result.isWarning = code == CheckArrivalTimeWithoutClockSync || code == CheckSharedPort;
    result.message = text;
}

// A fresh result starts with CheckOk, so this stays false until record() has stored a problem
// code.
bool recorded(const ConfigCheckResult &result)
{
    return result.code != CheckOk;
}

// Gives an empty name for an unknown id, so that a message can be put together without a null test
// at the caller.
QString vehicleName(const SurveyConfiguration &document, int32_t vehicleId)
{
    const Vehicle *vehicle = document.getVehicle(vehicleId);
    return vehicle != nullptr ? vehicle->getName() : QString();
}

// The grid files a definition names, as paths to look for. PROJ's optional
// grids (a leading "@", "@null" among them) may be absent, so they are left
// out; bare names of a list lie in the data folder's grid folder.
QStringList gridPaths(const QStringList &names)
{
    const QString gridFolder = GDALWrapper::gdalDataFolder() + QStringLiteral("/grids");
    QStringList paths;
    for (const QString &name : names) {
        if (name.startsWith(QLatin1Char('@')))
            continue;
        // A relative name such as "a.gsb" becomes the data folder plus "/grids/a.gsb", while an
        // absolute path is taken as it stands. Without this step the later existence test would
        // look in the working directory of the process.
        paths << (QFileInfo(name).isRelative() ? QDir(gridFolder).filePath(name) : name);
    }
    return paths;
}

// Holds the state of one run. m_result starts as CheckOk and is not cleared by run(), so an object
// serves a single run only.
class Check
{
public:
    Check(const SurveyConfiguration &document, bool checkSoundVelocity)
        : m_doc(document)
        , m_checkSoundVelocity(checkSoundVelocity)
    { }

    // Returns the first problem in order of priority. The bool checks answer true when a problem
    // is on record, and that ends the run. The void checks test m_result themselves before they
    // add anything, except emptyProfiles(), which relies on being called while nothing is
    // recorded.
    ConfigCheckResult run()
    {
        if (sharedPorts())
            return m_result;
        // The whole group is skipped when the document has no positioning system, dredging and
        // anchor handling included.
        if (m_doc.hasPositioningSystem()) {
            // The chain stops at the first true, so its order is a ranking: a vehicle without a
            // COG location hides invalid computation settings, for example. vehicleLinks() comes
            // before circularLinks() because the latter silently passes over links whose parent
            // location is not found.
            if (cogLocations() || computationSettings() || vehicleLinks() || circularLinks()
                || gridFiles() || dredging() || anchorHandling() || surveyDatum())
                return m_result;
        }
        // These two also apply to a configuration without a positioning system.
        if (clockSync() || auxiliaryObservations())
            return m_result;
        if (m_checkSoundVelocity) {
            emptyProfiles();
            missingProfiles();
            beamAngleCorrection();
        }
        // Both can only add a warning. They come last and test for an earlier record, so a warning
        // never takes the place of an error.
        sharedPortUse();
        arrivalTime();
        return m_result;
    }

private:
    // An unknown id and a disabled system give the same answer, so callers report both as invalid.
    bool isEnabledSystem(int32_t id) const
    {
        const SystemBase *system = m_doc.getSystem(id);
        return system != nullptr && system->isEnabled();
    }

    // The system owning the observation exists and is enabled.
    bool isUsableObservation(int32_t observationId) const
    {
        const ObservationDef *observation = m_doc.getObservation(observationId);
        return observation != nullptr && isEnabledSystem(observation->getSystemId());
    }

    // Weaker than isUsableObservation(): the owning system may be disabled or absent. The dredging
    // and anchor checks are content with this, while the computation settings need the stricter
    // test.
    bool observationExists(int32_t id) const { return m_doc.getObservation(id) != nullptr; }

    bool sharedPorts()
    {
        for (const auto &entry : m_doc.devices.getDevices()) {
            const Devices::Device &device = entry.second;
            const Devices::sPortProperties &port = device.getPortProperties();
            // A snooping port names its source by port number. If the document has no device under
            // that number, the port has nothing to share.
            if (port.isSnoop() && m_doc.devices.getDevice(port.primaryPortNumber()) == nullptr) {
                record(m_result, CheckSharedPortWithoutSource, &device,
                    QStringLiteral("The Device ") + device.getName()
                        + QStringLiteral(" uses a Shared I/O Port but there is no source device."));
                break;
            }
        }
        return recorded(m_result);
    }

    bool cogLocations()
    {
        // The loop does not stop at a hit, so when several vehicles lack a zero location the last
        // of them is the one reported.
        for (const Vehicle &vehicle : m_doc.vehicles) {
            if (findOffsetLocationAt(vehicle.getOffsets(), 0.0, 0.0, 0.0) == nullptr) {
                record(m_result, CheckMissingCogLocation, &vehicle,
                    QStringLiteral("Vehicle '") + vehicle.getName()
                        + QStringLiteral("' contains no COG location (0,0,0), this is essentail "
                                         "for position calculations.\nPlease add a COG location "
                                         "with zero offset."));
            }
        }
        return recorded(m_result);
    }

    // The first failing of the attitude systems and the height observations.
    QString attitudeNote(const ComputationSettings &settings) const
    {
        const PositioningSettings &positioning = settings.positioning;
        // A negative system id means that none is chosen, so 0 is already looked up as a real id.
        // The observation ids further down differ: there 0 means none as well.
        if (positioning.PitchRollSystemID >= 0) {
            const SystemBase *system = m_doc.getSystem(positioning.PitchRollSystemID);
            // The cast gives null for a system of another class, which then only has to exist and
            // be enabled. A motion system must also deliver pitch or roll. The heading test below
            // works the same way.
            const auto *motion = dynamic_cast<const SystemMotion *>(system);
            if (system == nullptr || !system->isEnabled()
                || (motion != nullptr && !motion->hasPitchOrRoll()))
                return QStringLiteral("Pitch/Roll/Heave System is invalid");
        }
        if (positioning.HeadingSystemID >= 0) {
            const SystemBase *system = m_doc.getSystem(positioning.HeadingSystemID);
            const auto *motion = dynamic_cast<const SystemMotion *>(system);
            if (system == nullptr || !system->isEnabled()
                || (motion != nullptr && !motion->isHeadingEnabled()))
                return QStringLiteral("Heading System is invalid");
        }
        const HeightSettings &height = settings.height;
        // Draft, heave and tide are optional: an id of 0 or less passes. A chosen observation
        // needs an enabled owner, so disabling a system can invalidate settings that were not
        // touched themselves.
        if (height.DraftObsID > 0 && !isUsableObservation(height.DraftObsID))
            return QStringLiteral("Draft is invalid");
        if (height.HeaveObsID > 0 && !isUsableObservation(height.HeaveObsID))
            return QStringLiteral("Heave is invalid");
        if (height.TideObsID > 0 && !isUsableObservation(height.TideObsID))
            return QStringLiteral("Tide is invalid");
        return QString();
    }

    bool computationSettings()
    {
        for (const ComputationSettings &settings : m_doc.computationSettings) {
            QString note;
            // Settings of the vehicle link type are not asked for a positioning system;
            // vehicleLinks() examines their two locations instead.
            if (settings.positioning.PositionType != PositionTypeVehicleLink
                && !isEnabledSystem(settings.positioning.PositionSystemID))
                note = QStringLiteral("Positioning System is invalid");
            const QString attitude = attitudeNote(settings);
            // An attitude or height note replaces the positioning note. If both the positioning
            // system and the tide are invalid, the message speaks of the tide.
            if (!attitude.isEmpty())
                note = attitude;
            if (!note.isEmpty()) {
                // The settings name leads the text, as in "Survey - Tide is invalid.", since the
                // note alone would not tell which settings are meant.
                record(m_result, CheckInvalidComputationSettings, &settings,
                    settings.getName() + QStringLiteral(" - ") + note + QLatin1Char('.'));
                return true;
            }
        }
        return false;
    }

    bool vehicleLinks()
    {
        for (const ComputationSettings &settings : m_doc.computationSettings) {
            if (settings.positioning.PositionType != PositionTypeVehicleLink)
                continue;
            const OffsetLocation *from
                = m_doc.getOffsetLocation(settings.vehicleLink.FromLocationID);
            const OffsetLocation *to = m_doc.getOffsetLocation(settings.vehicleLink.ToLocationID);
            // The null tests come first because the later branches read the vehicle ids of both
            // locations. A valid link starts on the settings' own vehicle and ends on another: for
            // VehicleID 3, from on 3 and to on 7 pass, while to on 3 is refused.
            QString text;
            if (from == nullptr)
                text = QStringLiteral("Link Offset Location not found");
            else if (to == nullptr)
                text = QStringLiteral("Link Parent Offset Location not found");
            else if (from->getVehicleId() != settings.VehicleID)
                text = QStringLiteral("Link Offset Location is on wrong vehicle");
            else if (to->getVehicleId() == settings.VehicleID)
                text = QStringLiteral("Link Parent Offset Location is on own vehicle");
            // Later settings are still examined, so the last invalid link is the one that remains
            // on record.
            if (!text.isEmpty())
                record(m_result, CheckInvalidVehicleLink, &settings, text);
        }
        return recorded(m_result);
    }

    bool circularLinks()
    {
        // Holds one key for each pair of vehicles linked so far; meeting a key again means that
        // the pair is linked twice.
        QSet<QString> pairs;
        for (const ComputationSettings &settings : m_doc.computationSettings) {
            if (settings.positioning.PositionType != PositionTypeVehicleLink)
                continue;
            const int32_t toId = settings.vehicleLink.ToLocationID;
            const OffsetLocation *parentLocation = nullptr;
            // Locations are stored per vehicle, so each vehicle is searched until the id turns up.
            for (const Vehicle &vehicle : m_doc.vehicles) {
                parentLocation = findOffsetLocation(vehicle.getOffsets(), toId);
                if (parentLocation != nullptr)
                    break;
            }
            if (parentLocation == nullptr)
                continue;
            const int32_t own = settings.VehicleID;
            const int32_t parent = parentLocation->getVehicleId();
            // The smaller id goes first, which makes the key independent of the link's direction.
            // Vehicle 3 linked to 7 and vehicle 7 linked to 3 both give "3-7", so the second one
            // is caught. The dash keeps 1 and 23 apart from 12 and 3.
            const QString key = QString::number(std::min(own, parent)) + QLatin1Char('-')
                + QString::number(std::max(own, parent));
            if (pairs.contains(key)) {
                record(m_result, CheckInvalidVehicleLink, &settings,
                    QStringLiteral("Foud a Vehicle Linking circular dependency between "
                                   "vehicles:\n")
                        + vehicleName(m_doc, own) + QStringLiteral(" and ")
                        + vehicleName(m_doc, parent) + QLatin1Char('.'));
                return true;
            }
            pairs.insert(key);
        }
        return false;
    }

    bool gridFiles()
    {
        // Only EPSG codes and PROJ.4 texts can name grid files.
        const Math::CRSDef crs = m_doc.geodeticSettings.getCRSDef();
        if (crs.kind != Math::CRSDef::KindEpsg && crs.kind != Math::CRSDef::KindProj4)
            return false;
        // A missing grid is reported below; GDAL's own complaint would only
        // reach the console.
        const GDALWrapper::GdalErrorScope quiet;
        // The definition is turned into PROJ.4 text first, so that EPSG codes and given texts go
        // through the same search for grid names. The error scope above has to stay alive until
        // this is done.
        const GDALWrapper::CrsParameters parameters(GDALWrapper::crsProj4Text(crs));
        for (const QString &path : gridPaths(parameters.gridShiftFiles())) {
            if (!QFileInfo::exists(path)) {
                record(m_result, CheckMissingGridShiftFile, &m_doc.geodeticSettings,
                    QStringLiteral("NTv2 Grid Shift File\n") + path
                        + QStringLiteral("\nnot found."));
            }
        }
        // Runs even if a grid shift file is missing; a missing geoid file then replaces that
        // record. Within each loop the last missing path is the one shown.
        for (const QString &path : gridPaths(parameters.geoidFiles())) {
            if (!QFileInfo::exists(path)) {
                record(m_result, CheckMissingGeoidFile, &m_doc.geodeticSettings,
                    QStringLiteral("Geoid Model File\n") + path + QStringLiteral("\nnot found."));
            }
        }
        return recorded(m_result);
    }

    // Checks one dredge setup in steps: the observations it refers to, the inputs its mode needs,
    // the status table and finally the model shape. Steps that test recorded() leave an earlier
    // problem in place.
    void dredgeItem(const DredgeSettings &settings)
    {
        const auto fail = [this, &settings](const QString &text) {
            record(m_result, CheckInvalidDredging, &settings, text);
        };
        // An id of 0 stands for "not selected" and is accepted here; any other id must belong to
        // an existing observation.
        const auto missing = [this](int32_t id) { return id != 0 && !observationExists(id); };

        if (missing(settings.BackFillObservationID))
            fail(QStringLiteral("Dredging - BackFill Observation not found."));

        // The else-if chain keeps the first missing observation, so the order of the branches
        // decides which one is named.
        if (!recorded(m_result)) {
            if (missing(settings.DumpSpeedObservationID))
                fail(QStringLiteral("Dredging - Dump Speed Observation not found."));
            else if (missing(settings.DumpSwitchObservationID))
                fail(QStringLiteral("Dredging - Dump Switch Observation not found."));
            else if (missing(settings.DumpVolumeObservationID))
                fail(QStringLiteral("Dredging - Dump Volume Observation not found."));
            else if (missing(settings.ShapeSelectObservationID))
                fail(QStringLiteral("Dredging - Shape Selection Observation not found."));
        }

        // Modes from 2 upwards count as dumping. Such a mode can be driven by switch and volume
        // together or by the dump speed alone. With mode 2, switch 0, volume 12 and speed 0
        // neither way is complete and the setup fails; with speed 8 it passes.
        const bool dumping = settings.ModelMode >= 2;
        const bool switchAndVolume
            = settings.DumpSwitchObservationID != 0 && settings.DumpVolumeObservationID != 0;
        if (!recorded(m_result) && dumping && !switchAndVolume
            && settings.DumpSpeedObservationID == 0)
            fail(QStringLiteral("Dredging - Dumping Mode but no Dump Speed Observation Selected."));

        // The translation table matters only when a status observation is selected. The status it
        // must contain depends on the mode: dredging (2) below mode 2, dumping (4) when switch and
        // volume are both set, otherwise one of the two rainbowing statuses (6 or 7).
        if (!recorded(m_result) && settings.StatusObservationID != 0) {
            const DredgeStatusTranslation &table = settings.statusTranslation;
            if (table.entries.empty())
                fail(QStringLiteral("Dredging - Status Translation Table is empty."));
            else if (!dumping && !table.hasStatus(StatusDredging))
                fail(QStringLiteral(
                    "Dredging - Status Translation Dredging Status is not defined."));
            else if (dumping && switchAndVolume && !table.hasStatus(StatusDumping))
                fail(QStringLiteral("Dredging - Status Translation Dump Status is not defined."));
            else if (dumping && !switchAndVolume && !table.hasStatus(StatusRainbowing)
                && !table.hasStatus(StatusSidecastRainbowing))
                fail(QStringLiteral(
                    "Dredging - Status Translation (Sidecast) Rainbowing Status is not defined."));
        }

        // This step does not test recorded(), so a shape problem replaces an observation or table
        // problem found above.
        if (settings.ModelShapeGroup.isEmpty()) {
            fail(QStringLiteral("Dredging - Model Shape not Selected."));
        } else if (const Vehicle *vehicle = m_doc.getVehicle(settings.VehicleID)) {
            // Filled in by the shape check and appended to the message, so that the operator sees
            // why the group was refused.
            QString reason;
            if (!vehicle->getShape().isValidDredgeModelGroup(settings.ModelShapeGroup, &reason))
                fail(QStringLiteral("Dredging - No shapes selected for the dredge model.\n")
                    + reason);
        }
    }

    bool dredging()
    {
        // All setups write to the same m_result, so a problem in one also silences the guarded
        // steps for those after it.
        for (const DredgeSettings &settings : m_doc.dredgeSettings)
            dredgeItem(settings);
        return recorded(m_result);
    }

    // Returns the first problem of an anchor as text, or an empty string if it has none. The
    // caller puts the anchor's id in front.
    QString anchorProblem(const AnchorEntry &anchor) const
    {
        if (anchor.name.isEmpty())
            return QStringLiteral("Name can not be empty.");
        if (m_doc.getVehicle(anchor.bargeId) == nullptr)
            return QStringLiteral("Invalid Barge Vehicle.");
        if (m_doc.getOffsetLocation(anchor.fairLeadLocId) == nullptr)
            return QStringLiteral("Invalid Fairlead Location.");
        if (!observationExists(anchor.stateObsId))
            return QStringLiteral("Invalid Status Observation.");
        return QString();
    }

    // The counterpart of anchorProblem() for tugs, with the same meaning of an empty string.
    QString tugProblem(const AnchorTugEntry &tug) const
    {
        if (m_doc.getVehicle(tug.vehicleId) == nullptr)
            return QStringLiteral("Invalid Tug Vehicle.");
        if (m_doc.getOffsetLocation(tug.rollerLocationId) == nullptr)
            return QStringLiteral("Invalid Roller Location.");
        return QString();
    }

    bool anchorHandling()
    {
        // Anchor and tug entries are not looked at while anchor handling is off, so incomplete
        // ones do no harm then.
        if (!m_doc.isAnchorHandlingEnabled())
            return false;
        const AnchorHandlingSetup &setup = m_doc.anchorHandlingSetup;
        for (const AnchorEntry &anchor : setup.anchors) {
            const QString problem = anchorProblem(anchor);
            if (!problem.isEmpty()) {
                // The record points to the whole setup and not to the single entry, which is why
                // the id has to be part of the text.
                record(m_result, CheckInvalidAnchorHandling, &setup,
                    QStringLiteral("Anchor ") + QString::number(anchor.id) + QLatin1Char(' ')
                        + problem);
                return true;
            }
        }
        // Reached only when every anchor has passed, so anchor problems are reported before tug
        // problems.
        for (const AnchorTugEntry &tug : setup.tugs) {
            const QString problem = tugProblem(tug);
            if (!problem.isEmpty()) {
                record(m_result, CheckInvalidAnchorHandling, &setup,
                    QStringLiteral("Tug ") + QString::number(tug.index) + QLatin1Char(' ')
                        + problem);
                return true;
            }
        }
        return false;
    }

    bool surveyDatum()
    {
        // With any survey CRS chosen there is nothing to report, whatever units the positions come
        // in.
        if (m_doc.geodeticSettings.mode != Math::CRSDef::KindNone)
            return false;
        for (const ComputationSettings &settings : m_doc.computationSettings) {
            const auto *positioning = dynamic_cast<const SystemPositioning *>(
                m_doc.getSystem(settings.positioning.PositionSystemID));
            if (positioning == nullptr)
                continue;
            // A positioning system without an X observation is treated like one that delivers
            // degrees. An X in any other unit is accepted without a survey datum.
            const ObservationDef *x = positioning->findObservation(ObsPositionX);
            if (x == nullptr || x->getUnitCode() == UnitDegrees) {
                record(m_result, CheckMissingSurveyDatum, &m_doc.geodeticSettings,
                    QStringLiteral("The active Positioning System '") + positioning->getName()
                        + QStringLiteral("' uses WGS-84 datum but there is no Survey Datum CRS "
                                         "defined in the Geodetic Settings."));
                return true;
            }
        }
        return false;
    }

    bool clockSync()
    {
        const ClockSettings &clock = m_doc.clockSettings;
        if (clock.syncMode == ClockSettings::SyncNone)
            return false;
        QString text;
        // The two kinds of source need different proof: a time server only a non-empty name, and
        // every other mode except none an enabled system. The server is not contacted.
        if (clock.syncMode == ClockSettings::SyncToNtpServer) {
            if (clock.ntpServerName.isEmpty())
                text = QStringLiteral("NTP Server name can not be empty.");
        } else if (!isEnabledSystem(clock.syncSystemId)) {
            text = QStringLiteral("System used for clock synchronization is invalid.");
        }
        if (text.isEmpty())
            return false;
        record(m_result, CheckInvalidClockSync, &clock, text);
        return true;
    }

    bool auxiliaryObservations()
    {
        for (const Vehicle &vehicle : m_doc.vehicles) {
            for (const SystemBase_Ptr &system : vehicle.getSystems()) {
                const auto *auxiliary = dynamic_cast<const SystemAuxiliary *>(system.get());
                if (auxiliary == nullptr)
                    continue;
                // Created anew for each system, so two systems may both carry a type; only a
                // repeat within one system counts.
                std::set<int32_t> seen;
                for (const ObservationDef &observation : auxiliary->getObservations()) {
                    // insert() reports false when the type was already in the set. Types 7, 9, 7
                    // pass twice and are caught at the third.
                    if (seen.insert(observation.getObsType()).second)
                        continue;
                    record(m_result, CheckRepeatedAuxiliaryObservation, auxiliary,
                        QStringLiteral("Multiple Observations of type '")
                            + observationTypeName(observation.getObsType())
                            + QStringLiteral("' found on system '") + auxiliary->getName()
                            + QStringLiteral("'.This is currently not allowed."));
                    // Leaves only the observation loop. The next systems are still examined, and a
                    // repeat found there replaces this record.
                    break;
                }
            }
        }
        return recorded(m_result);
    }

    // One profile without entries is enough for an error, even if no system uses it.
    void emptyProfiles()
    {
        for (const SvpProfile &profile : m_doc.svpProfiles.getProfiles()) {
            if (profile.entryCount() == 0) {
                record(m_result, CheckMissingSoundVelocityProfile, &profile,
                    QStringLiteral("Sound Velocity Profile is empty. This is never allowed."));
                return;
            }
        }
    }

    void missingProfiles()
    {
        // Only a document with no profiles at all goes on from here; one that has some was already
        // searched for empty ones by emptyProfiles().
        if (recorded(m_result) || m_doc.svpProfiles.count() != 0)
            return;
        for (const EsProcessingSettings &settings : m_doc.esProcessingSettings) {
            const SystemBase *system = m_doc.getSystem(settings.getId());
            // Processing settings whose id matches no system are passed over, as there is no
            // system to name or to use them.
            if (system == nullptr)
                continue;
            // Either use needs a profile: ray tracing or the beam angle correction.
            if (settings.SvpUsage == SvpUseProfile
                || settings.BeamAngleCorrection == BeamAngleByProfile) {
                record(m_result, CheckMissingSoundVelocityProfile, &settings,
                    QStringLiteral("Sound Velocity Profile is missing. System '")
                        + system->getName()
                        + QStringLiteral("' is setup to use a profile. Please add profile or "
                                         "change svp usage in Echosounder Settings."));
                return;
            }
        }
    }

    void beamAngleCorrection()
    {
        if (recorded(m_result))
            return;
        for (const EsProcessingSettings &settings : m_doc.esProcessingSettings) {
            const SystemBase *system = m_doc.getSystem(settings.getId());
            if (system == nullptr)
                continue;
            // Taking the correction from the profile requires ray tracing with it as well. With no
            // profiles stored, such settings are already reported with code 4 by
            // missingProfiles(); with a filled profile present they reach this point and give code
            // 11.
            if (settings.SvpUsage != SvpUseProfile
                && settings.BeamAngleCorrection == BeamAngleByProfile) {
                record(m_result, CheckBeamAngleCorrectionNeedsRayTracing, &settings,
                    QStringLiteral("Beam Angle Correction Problem. System '") + system->getName()
                        + QStringLiteral("' is NOT using svp raytracing but for beam angle "
                                         "correction 'SV From Profile' this is required."));
                return;
            }
        }
    }

    void sharedPortUse()
    {
        if (recorded(m_result))
            return;
        // The pair is empty when no two devices clash, so both pointers are tested before they are
        // dereferenced for the message.
        const auto conflict = m_doc.devices.findPortConflict();
        if (conflict.first != nullptr && conflict.second != nullptr) {
            record(m_result, CheckSharedPort, &m_doc.devices,
                Devices::portConflictMessage(*conflict.first, *conflict.second));
        }
    }

    void arrivalTime()
    {
        if (recorded(m_result) || m_doc.clockSettings.syncMode != ClockSettings::SyncNone)
            return;
        bool arrival = false;
        bool decoded = false;
        for (const auto &entry : m_doc.devices.getDevices()) {
            const Devices::Device &device = entry.second;
            // Disabled devices do not count, so enabling one can bring up the warning.
            if (!device.isEnabled())
                continue;
            const int32_t method = device.getDriverSettings().timeTagMethod;
            arrival = arrival || method == TimeTagArrival;
            decoded = decoded || method == TimeTagDecoded;
        }
        // The warning needs both methods among the enabled devices: arrival alone or decoded alone
        // passes, one device of each does not.
        if (arrival && decoded) {
            record(m_result, CheckArrivalTimeWithoutClockSync, &m_doc.clockSettings,
                QStringLiteral("Device(s) found that use Arrival Time but Clock Synchronization "
                               "is not used.\nFor accurate time tagging of incoming data it is "
                               "strongly advised to use the Clock Synchronization."));
        }
    }

    // A reference, not a copy: the item pointers in the result lead to the caller's document and
    // stay valid after this object is gone.
    const SurveyConfiguration &m_doc;
    const bool m_checkSoundVelocity;
    ConfigCheckResult m_result;
};

} // namespace

ConfigValidator::ConfigValidator(const SurveyConfiguration &document)
    : m_document(document)
{ }

ConfigCheckResult ConfigValidator::check(bool checkSoundVelocity) const
{
    // The Check exists for this one statement, which gives every call a fresh m_result.
    return Check(m_document, checkSoundVelocity).run();
}

ConfigCheckResult checkConfiguration(const SurveyConfiguration &document, bool checkSoundVelocity)
{
    return ConfigValidator(document).check(checkSoundVelocity);
}

} // namespace Tvl::SurveyConfig
