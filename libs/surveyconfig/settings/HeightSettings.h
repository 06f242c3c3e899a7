#pragma once

#include "surveyconfig/ConfigBase.h"

namespace Tvl::SurveyConfig {

// How a vehicle's height is formed: positioning alone, with heave, or from
// height sensors with tide and draft.
class HeightSettings : public ConfigBase
{
public:
    HeightSettings() = default;

    void reset() override;
    int32_t getItemType() const override { return ItemTypeHeightSettings; }
    QString getTypeName() const override;
    void writeXml(QXmlStreamWriter &writer) const override;
    bool readXml(QXmlStreamReader &reader) override;

    static QString heightModeText(int32_t mode, bool shortForm);

    bool operator==(const HeightSettings &other) const;
    bool operator!=(const HeightSettings &other) const { return !(*this == other); }

    int32_t HeightMode = 1;
    int32_t HeaveObsID = 0;
    int32_t TideObsID = 0;
    int32_t DraftObsID = 0;
    bool TideFilterEnabled = true;
    double TideFilterPeriod = 30.0;
    int32_t DraftMode = 1;
    double ManualDraft = 0.0;
    bool DraftFilterEnabled = true;
    double DraftFilterPeriod = 20.0;
};

} // namespace Tvl::SurveyConfig
