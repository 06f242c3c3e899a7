#pragma once

#include "surveyconfig/ConfigBase.h"

#include <set>
#include <vector>

namespace Tvl::SurveyConfig {

// The gates whose limits can be changed while online.
enum class eBlockingParameter : int32_t
{
    Depth = 1,
    Range = 2,
    HorRange = 3,
    Sector = 4
};

// One blocking gate: soundings outside min..max are blocked when enabled.
struct BlockingGate
{
    bool enabled = false;
    double min = 0.0;
    double max = 0.0;

    bool operator==(const BlockingGate &other) const
    {
        return enabled == other.enabled && min == other.min && max == other.max;
    }
    bool operator!=(const BlockingGate &other) const { return !(*this == other); }
};

// Processing of one sounding system; its id is the id of that system.
class EsProcessingSettings : public ConfigBase
{
public:
    EsProcessingSettings();

    void reset() override;
    int32_t getItemType() const override { return ItemTypeEsProcessingSettings; }
    QString getTypeName() const override;
    void writeXml(QXmlStreamWriter &writer) const override;
    // Counts as read only when a "BeamAngleCorrection" element was present.
    bool readXml(QXmlStreamReader &reader) override;

    // Laser systems (kind 8) take the sound velocity from the echo sounder.
    void resetToDefaults(int32_t systemKind);
    void disableAllBlocking();
    // Beam 0 never counts as a beam number and is left out.
    bool setExcludedBeams(bool use, const QString &text);
    bool setExcludedClasses(bool use, const QString &text);
    QString excludedBeamsText() const;
    QString excludedClassesText() const;
    bool skipPing(uint32_t pingNumber) const;

    // Widens or moves the limits of an enabled gate of every record with that id.
    static bool setBlockingLimits(std::vector<EsProcessingSettings> &records,
        eBlockingParameter parameter, int32_t id, double a, double b);

    BlockingGate *gate(eBlockingParameter parameter);

    bool operator==(const EsProcessingSettings &other) const;
    bool operator!=(const EsProcessingSettings &other) const { return !(*this == other); }

    int32_t SvpUsage = 1;
    int32_t BeamAngleCorrection = 0;
    int32_t LaunchAngleCalculator = 1;
    BlockingGate depthGate;
    BlockingGate absHeightGate;
    BlockingGate horRangeGate;
    BlockingGate rangeGate;
    BlockingGate sectorGate;
    BlockingGate intensityGate;
    BlockingGate qualityGate;
    BlockingGate txFrequencyGate;
    bool UseExcludedBeams = false;
    std::set<int32_t> ExcludedBeams;
    bool UseExcludedClasses = false;
    std::set<int32_t> ExcludedClasses;
    bool BlockRawInvalid = true;
    bool BlockPosInvalid = true;
    int32_t PingSkipPercentage = 0;
};

} // namespace Tvl::SurveyConfig
