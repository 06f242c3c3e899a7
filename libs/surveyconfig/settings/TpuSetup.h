#pragma once

#include "surveyconfig/ConfigBase.h"
#include "surveyconfig/settings/TpuParamGroup.h"
#include "surveyconfig/settings/TpuSystemInfo.h"

#include <vector>

namespace Tvl::SurveyConfig {

// Whether and how the uncertainty of every sounding is computed, with the
// a-priori parameters: one operational group and one group per system.
class TpuSetup : public ConfigBase
{
public:
    enum eCalcMode : int32_t
    {
        CalcNotUsed = 0,
        CalcPseudoQuality = 1,
        CalcPseudoErrors = 2,
        CalcFull = 3
    };

    TpuSetup();

    // The operational group and a default group for every system of a kind
    // that has one, systems in configuration order.
    static TpuSetup createDefault(const std::vector<TpuSystemInfo> &systems);

    // Follows the calculation mode, not the record's state.
    bool isEnabled() const override;
    void reset() override;
    int32_t getItemType() const override { return ItemTypeTpuSetup; }
    QString getTypeName() const override;
    void writeXml(QXmlStreamWriter &writer) const override;
    bool readXml(QXmlStreamReader &reader) override;

    const TpuParamGroup *getGroup(int32_t groupId) const;
    TpuParamGroup *getGroup(int32_t groupId);
    bool removeGroup(int32_t groupId);
    void setImproveOnlineAll(bool improveOnline);
    // Drops the groups of systems that are gone and appends default groups
    // for new ones; answers the number of groups removed and added.
    int32_t updateFromConfiguration(const std::vector<TpuSystemInfo> &systems);

    bool operator==(const TpuSetup &other) const;
    bool operator!=(const TpuSetup &other) const { return !(*this == other); }

    int32_t calcMode = CalcFull;
    std::vector<TpuParamGroup> groups;
};

} // namespace Tvl::SurveyConfig
