#pragma once

#include "surveyconfig/ConfigBase.h"

namespace Tvl::SurveyConfig {

// Link of a derived vehicle to the vehicle whose position it takes.
class VehicleLinkSettings : public ConfigBase
{
public:
    VehicleLinkSettings();

    void reset() override;
    int32_t getItemType() const override { return ItemTypeVehicleLinkSettings; }
    QString getTypeName() const override;
    void writeXml(QXmlStreamWriter &writer) const override;
    bool readXml(QXmlStreamReader &reader) override;

    // "P:.. R:.. Hdg:.." in degrees.
    QString mountingText() const;

    bool operator==(const VehicleLinkSettings &other) const;
    bool operator!=(const VehicleLinkSettings &other) const { return !(*this == other); }

    double StartTime = 0.0;
    double MountingPitch = 0.0;
    double MountingRoll = 0.0;
    double MountingHeading = 0.0;
    int32_t FromLocationID = 0;
    int32_t ToLocationID = 0;
};

} // namespace Tvl::SurveyConfig
