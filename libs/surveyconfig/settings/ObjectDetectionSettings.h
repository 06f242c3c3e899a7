#pragma once

#include "surveyconfig/ConfigBase.h"

namespace Tvl::SurveyConfig {

// Parameters of the online detection of objects seen by one or two sounders.
class ObjectDetectionSettings : public ConfigBase
{
public:
    ObjectDetectionSettings();

    void reset() override;
    int32_t getItemType() const override { return ItemTypeObjectDetectionSettings; }
    QString getTypeName() const override;
    void writeXml(QXmlStreamWriter &writer) const override;
    bool readXml(QXmlStreamReader &reader) override;

    bool operator==(const ObjectDetectionSettings &other) const;
    bool operator!=(const ObjectDetectionSettings &other) const { return !(*this == other); }

    double StartTime = 0.0;
    int32_t ShapeType = 1;
    int32_t SystemID1 = 0;
    int32_t SystemID2 = 0;
    int32_t UsedPingCount = 1;
    // A whole number held as a double.
    double MinimumHits = 5.0;
    double Size = 0.2;
    int32_t History = 0;
    double MinimumRange = 0.0;
};

} // namespace Tvl::SurveyConfig
