#pragma once

#include "surveyconfig/settings/TpuParam.h"

#include <map>

namespace Tvl::SurveyConfig {

// The uncertainty parameters of one system, or of the survey's operation
// (group id 0), by parameter id.
class TpuParamGroup
{
public:
    using ParamMap = std::map<int32_t, TpuParam>;

    // The parameters of the type with their default values; the motion
    // sensors' offset accuracies only when not excluded.
    static TpuParamGroup createDefault(int32_t groupType, bool excludeOffsetAccuracies);

    void reset();
    // 0.0 when the group has no such parameter.
    double getParameter(int32_t id) const;
    // Changes only parameters the group has.
    bool setParameter(int32_t id, double value);
    void insertParameter(const TpuParam &param);
    bool hasPredefinedId() const { return !predefinedId.isEmpty(); }
    // Copies the preset's values of the parameters the group has.
    void applyPreset(const TpuParamGroup &preset, bool skipInstallationParameters);

    // The clipboard form: key=value items joined by ";", keys in text order.
    QString toText() const;
    // True when the text held a group id.
    bool fromText(const QString &text);

    bool operator==(const TpuParamGroup &other) const;
    bool operator!=(const TpuParamGroup &other) const { return !(*this == other); }

    // Id of the system the group belongs to.
    int32_t groupId = 0;
    // The preset last applied; empty for the user's own values.
    QString predefinedId;
    int32_t groupType = 0;
    // Decoded parameters overrule the group's values when available.
    bool improveOnline = true;
    QString description;
    ParamMap params;
};

} // namespace Tvl::SurveyConfig
