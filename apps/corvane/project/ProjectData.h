#pragma once

#include "project/LineGrids.h"
#include "project/MbeFile.h"
#include "project/ProjectFile.h"
#include "project/RejectionsFile.h"
#include "project/Transducer.h"

#include "grid/Grid.h"
#include "math/IGeoTransform.h"
#include "math/Point3D.h"
#include "math/Rect2D.h"
#include "math/RotationDef.h"
#include "mbecalc/RayTracingModel.h"
#include "mbecalc/SvLookupTable.h"
#include "surveyconfig/settings/ComputationSettings.h"
#include "surveyconfig/settings/EsProcessingSettings.h"
#include "surveyconfig/svp/SvpProfile.h"
#include "surveyconfig/vehicle/VehicleCollection.h"

#include <QStringList>

#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

class BeamContainerIterator;
class BeamIterator;
class CombiCreator;
class MbeFileIterator;

namespace Tvl::Data {
class IRawData;
} // namespace Tvl::Data

namespace Tvl::SurveyConfig {
class SurveyConfiguration;
class TransducerSetup;
} // namespace Tvl::SurveyConfig

namespace Tvl::Util {
class IProgress;
} // namespace Tvl::Util

// The loaded calibration project: the project file, one record per raw file, the vessel
// configuration as read (baseline), as edited (working) and with the adjustments (effective),
// the heads being calibrated, the sound-velocity model, the local frame and the file grids.
class ProjectData
{
public:
    // Update flags of the recomputation.
    enum eUpdate : uint32_t
    {
        UpdateFull = 0x1,
        UpdateRayTracing = 0x2,
        UpdateNavigation = 0x4,
        UpdateGeometry = 0x8,
        UpdateFootprints = 0x10,
        UpdateGrids = 0x20,
        UpdatePairValues = 0x40,
        UpdateCombinations = 0x80,
        UpdateFilterAll = 0x100,
        UpdateNoGrids = 0x200
    };

    // Result bits of load.
    enum eLoad : uint32_t
    {
        LoadNoProjectFile = 1,
        LoadNoSoundVelocity = 2,
        LoadNoRawFiles = 4,
        LoadDifferentSetups = 8,
        LoadNoCombinations = 0x10,
        LoadCalibratedBefore = 0x20,
        LoadNoTrajectory = 64,
        LoadOverruleFailed = 0x80
    };

    struct LocalCrs
    {
        int32_t kind = 0;
        std::wstring text;
    };

    struct DataStatistics
    {
        double minimumDepth = 0.0;
        double maximumDepth = 0.0;
        double minimumAngle = 0.0;
        double maximumAngle = 0.0;
        double minimumRange = 0.0;
        // The largest range plus 1.
        double maximumRange = 0.0;
        double meanVerticalDistance = 0.0;
        double meanAsymmetry = 0.0;
    };

    ProjectData();
    ~ProjectData();
    ProjectData(const ProjectData &) = delete;
    ProjectData &operator=(const ProjectData &) = delete;

    // --- loading and closing --------------------------------------------------------------
    uint32_t load(const QString &path, Tvl::Util::IProgress &progress);
    // The project file; one that could not be read whole is set aside first (projectFileNote).
    bool loadProjectFile(const QString &path);
    // False, with the project still open, when a side file (rejections, modified configuration)
    // could not be written; error then has "file: reason" for each.
    bool close(bool save, QString *error = nullptr);
    // False with the reason when the project file could not be written (it is then as it was).
    bool resetProject(QString *error = nullptr);
    bool readRawFiles(Tvl::Util::IProgress &progress);
    bool readTrajectory(Tvl::Util::IProgress &progress);
    bool loadSoundVelocity();
    bool buildTransducers();
    void loadSetup();
    // The last working vehicle brought in line with the main vehicle of a QINSy set-up.
    bool updateFromQinsySetup(const QString &path);
    bool isBlockedRawData(Tvl::Data::IRawData &item) const;
    void travelTimeRange();

    // --- accessors ------------------------------------------------------------------------
    int fileCount() const { return static_cast<int>(files.size()); }
    MbeFile *file(int index) const;
    int transducerCount() const { return static_cast<int>(transducers.size()); }
    Transducer *findTransducer(int32_t transducerId) const;
    CalCombi *findCombination(int32_t transducerId, int index) const;
    unsigned combinationCount() const;
    int enabledFileCount() const;
    std::set<int32_t> transducerObservationIds() const;
    Adjust &adjust() { return projectFile.adjust; }
    const Adjust &adjust() const { return projectFile.adjust; }

    std::shared_ptr<BeamContainerIterator> createPingIterator(int32_t headId, bool enabledOnly) const;
    std::shared_ptr<BeamContainerIterator> createPingIterator(
        int32_t fileIndex, int32_t headId, bool enabledOnly) const;
    std::shared_ptr<BeamContainerIterator> createPingIterator(
        const std::vector<int32_t> &fileIndexes, int32_t headId, bool enabledOnly) const;
    std::shared_ptr<BeamIterator> createBeamIterator(int32_t headId, bool acceptedOnly) const;
    std::shared_ptr<BeamIterator> createBeamIterator(
        int32_t fileA, int32_t fileB, int32_t headId, bool acceptedOnly) const;
    std::shared_ptr<MbeFileIterator> createFileIterator(
        bool enabledOnly, const std::vector<int32_t> &fileIndexes = {}) const;

    void setCalibrationHistory(int32_t transducerId, const std::vector<sCalibrationResult> &list);
    void setDisplaySettings(const DisplaySettings &settings);
    void setBeamCleaned(int fileIndex, int pingIndex, int beamIndex);
    Tvl::Math::Point3D toGeographic(const Tvl::Math::Point3D &point) const;
    QString rejectionsPath() const;
    QString modifiedConfigurationPath() const;
    // False when the file could not be written.
    bool writeRejections(QString *error = nullptr) const;
    // Each line's cleaning by its name; that of lines not loaded is kept for the next write.
    bool readRejections();
    // The name of a line's file, which keys its rejections.
    QString lineName(int fileIndex) const;

    // --- update pipeline ------------------------------------------------------------------
    bool update(uint32_t flags, Tvl::Util::IProgress &progress);
    bool prepare(uint32_t flags, Tvl::Util::IProgress &progress);
    void computeFootprints(Tvl::Util::IProgress &progress);
    void applyRawDataFilter(bool reevaluateAll);
    void updateRayTracing();
    // The lookup table when built, else the profile's model.
    Tvl::MbeCalc::IRayTracer &rayTracer();
    const Tvl::MbeCalc::IRayTracer &rayTracer() const;
    void collectFootprintPings();
    bool createCombinations(Tvl::Util::IProgress &progress);
    void refreshPairValues();
    void propagateConfiguration();
    Tvl::SurveyConfig::VehicleCollection effectiveConfiguration() const;
    DataStatistics dataStatistics(bool includeMarked);
    void deriveFilterLimits(bool depth, bool sector, bool range, bool shape);
    void setDataShape(double asymmetry, double depth);
    static double cellSizeForDepth(double depth);
    double meanSwathWidth() const;
    double meanSurfaceSoundVelocity() const;
    double meanNavigationHeight() const;
    bool setEnabledFiles(const std::set<int32_t> &enabled, Tvl::Util::IProgress &progress);
    bool setTransducerRotation(int32_t transducerId, const Tvl::Math::sRotationDef &angles,
        bool updateFootprints, Tvl::Util::IProgress &progress);
    // Footprints of the enabled files with a trial rotation of one head; the project's own
    // configuration stays.
    void previewFootprints(int32_t transducerId, const Tvl::Math::sRotationDef &angles,
        Tvl::Util::IProgress &progress);
    bool applyAdjust(const Adjust &next, bool rebuildPairs, Tvl::Util::IProgress &progress);
    int applySettings(const RawDataFilterSettings &filter, const CombiCreatorSettings &combi,
        bool force, Tvl::Util::IProgress &progress);
    void setFileHeightOffsets(const std::map<int32_t, double> &offsets);
    void clearFileHeightOffsets();
    void refreshAfterCleaning();

    // Mean over the transducers (of the heads given) of the weighted value of their usable pairs
    // with weight (of the file pairs given); 0 without any.
    double meanPairValue(const std::optional<std::set<int32_t>> &heads,
        const std::optional<std::set<std::pair<int32_t, int32_t>>> &filePairs) const;

    // --- data checks ----------------------------------------------------------------------
    // Depth of the transducer boundary the ray-tracing model holds; 0 without one.
    double rayTracerTransducerDepth() const;
    // Advice on the difference (m/s) between the profile at the transducer and the sound velocity
    // measured at the head. Unless given, the difference is computed and the text stays empty up
    // to 1 m/s; only a given difference gets the beam-angle correction advice.
    QString checkTransducerSoundVelocity(double &difference, bool given) const;
    // Antenna of the first positioning system minus the first transducer (forward, starboard,
    // down); zero when either location is missing.
    Tvl::Math::Point3D antennaToTransducerOffset() const;
    // Antenna (first offset of the positioning system) minus the transducer's receiver location
    // on one vehicle; false when either is missing.
    static bool antennaMinusTransducer(const Tvl::SurveyConfig::Vehicle &vehicle,
        const Tvl::SurveyConfig::SystemBase &positioning, const Tvl::SurveyConfig::TransducerSetup &setup,
        Tvl::Math::Point3D &offset);

    // The configuration of the effective vehicles with the working settings.
    Tvl::SurveyConfig::SurveyConfiguration effectiveSetup() const;
    // The configuration as first read from the input, before any edit.
    Tvl::SurveyConfig::SurveyConfiguration baselineConfiguration() const;
    // The edited vehicles with the working settings.
    Tvl::SurveyConfig::SurveyConfiguration workingConfiguration() const;
    // 0 nothing changed, 1 changed with the positioning, 2 changed otherwise.
    int applyConfiguration(const Tvl::SurveyConfig::VehicleCollection &vehicles,
        const std::vector<Tvl::SurveyConfig::ComputationSettings> &computation,
        const std::vector<Tvl::SurveyConfig::EsProcessingSettings> &processing, Tvl::Util::IProgress &progress);

    // --- members --------------------------------------------------------------------------
    std::vector<std::unique_ptr<MbeFile>> files;
    // The rejections read for lines that are not loaded now (missing from disk or the list).
    std::vector<RejectionsFile::Line> rejectionsOfAbsentLines;
    // Each multibeam head's place in its installation (0 the first) by system id and slot, as
    // the lines give them.
    std::map<std::pair<int32_t, int32_t>, int> headPlaces;
    Tvl::MbeCalc::RayTracingModel rayTracingModel;
    // Answers the footprint computations once the travel-time range is known.
    Tvl::MbeCalc::SvLookupTable svLookupTable;
    Tvl::SurveyConfig::SvpProfile profile;
    double travelTimeMin = std::numeric_limits<double>::max();
    double travelTimeMax = std::numeric_limits<double>::lowest();
    Tvl::SurveyConfig::VehicleCollection workingVehicles;
    Tvl::SurveyConfig::VehicleCollection effectiveVehicles;
    Tvl::SurveyConfig::VehicleCollection baselineVehicles;
    std::vector<Tvl::SurveyConfig::EsProcessingSettings> workingProcessingSettings;
    std::vector<Tvl::SurveyConfig::EsProcessingSettings> baselineProcessingSettings;
    std::vector<Tvl::SurveyConfig::ComputationSettings> workingComputationSettings;
    std::vector<Tvl::SurveyConfig::ComputationSettings> baselineComputationSettings;
    ProjectFile projectFile;
    // One line per raw file whose records held pings that could not be decoded.
    QStringList readWarnings;
    // Set by loadSoundVelocity when the SVP file held more casts than the one taken.
    QString soundVelocityNote;
    // Set by load for a project file or modified vessel configuration that could not be read
    // whole: what was not read and where the file was kept.
    QString projectFileNote;
    // The modified configuration could be neither read nor set aside: it is never written over.
    bool modifiedConfigurationLeft = false;
    bool tilted = false;
    bool laserProject = false;
    bool geographic = true;
    std::vector<std::unique_ptr<Transducer>> transducers;
    std::shared_ptr<Tvl::Math::IGeoTransform> localTransform;
    LocalCrs localCrs;
    std::vector<Tvl::MbeCalc::PingRecord *> footprintPings;
    double meanDepth = 10.0;
    double cellSize = 1.0;
    Tvl::Math::Point3D referencePoint;
    LineGrids lineGrids;
    // The project grid the chart view shows; emptied on close.
    Tvl::Grid::Grid grid;

private:
    void computeFootprintsWith(const Tvl::SurveyConfig::VehicleCollection &vehicles,
        Tvl::Util::IProgress &progress);
    void refillLineGrids();
    // The positioning system named by the first computation setting, in the effective vehicles.
    const Tvl::SurveyConfig::SystemBase *framePositioningSystem() const;
};

void setCurrentProject(ProjectData *project);
ProjectData *currentProject();
bool isLaserProject();
bool isTiltedProject();
double angleStepResolution();
int angleDecimals();
double fileGridCellSize();
std::shared_ptr<CombiCreator> createCombiCreator(bool laserHead);
