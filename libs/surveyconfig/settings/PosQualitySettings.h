/*
 * Groups an overall flag with checks on horizontal error, vertical error and quality indicator.
 * Only the indicator check is evaluated by this class; the two error limits are plain values for
 * its users to compare.
 */
#pragma once

#include "surveyconfig/ConfigBase.h"

#include <set>

namespace Tvl::SurveyConfig {

// The checks that reject position fixes of poor quality.
class PosQualitySettings : public ConfigBase
{
public:
    PosQualitySettings() = default;

    void reset() override;
    int32_t getItemType() const override { return ItemTypePosQualitySettings; }
    QString getTypeName() const override;
    void writeXml(QXmlStreamWriter &writer) const override;
    // Always false: the one caller ignores the result.
    bool readXml(QXmlStreamReader &reader) override;

    void setQiCheck(bool enabled, const QString &text);
    bool isQiCheckEnabled() const { return CheckQI; }
    QString qiSetText() const;
    // Returns a copy, so changing it does not touch the settings; use setQiCheck for that.
    std::set<int32_t> qiSet() const { return QISet; }
    bool isQiRejected(int32_t qualityIndicator) const;

    bool operator==(const PosQualitySettings &other) const;
    bool operator!=(const PosQualitySettings &other) const { return !(*this == other); }

    bool OverallEnabled = false;
    bool CheckErrorXY = true;
    double MaxErrorXY = 0.1;
    bool CheckErrorZ = true;
    double MaxErrorZ = 0.05;
    bool CheckQI = true;
    // The indicators that are accepted, not those to reject.
    std::set<int32_t> QISet { 4, 5 };
};

} // namespace Tvl::SurveyConfig
