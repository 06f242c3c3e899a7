#pragma once

#include "surveyconfig/ConfigBase.h"

namespace Tvl::SurveyConfig {

// Which systems deliver a vehicle's position, heading and attitude.
class PositioningSettings : public ConfigBase
{
public:
    PositioningSettings() = default;

    void reset() override;
    int32_t getItemType() const override { return ItemTypePositioningSettings; }
    QString getTypeName() const override;
    void writeXml(QXmlStreamWriter &writer) const override;
    // Always false: the one caller ignores the result.
    bool readXml(QXmlStreamReader &reader) override;

    // PositionType 5 takes the position from another vehicle through the link.
    bool hasNonDefaultPositionType() const { return PositionType != 1; }

    bool operator==(const PositioningSettings &other) const;
    bool operator!=(const PositioningSettings &other) const { return !(*this == other); }

    int32_t PositionSystemID = 0;
    int32_t PositionType = 1;
    QString PositionRefID;
    int32_t PitchRollSystemID = 0;
    int32_t HeadingSystemID = 0;
    double CMGBufferLength = 3.0;
    double GpsTideBufferLength = 30.0;
};

} // namespace Tvl::SurveyConfig
