/*
 * Holds one vehicle's computation set-up in public members on top of a ConfigBase record. The four
 * settings parts are held by value, so copying a record copies them too, and reset() relies on
 * this by assigning a new record.
 */
#pragma once

#include "surveyconfig/ConfigBase.h"
#include "surveyconfig/settings/HeightSettings.h"
#include "surveyconfig/settings/PosQualitySettings.h"
#include "surveyconfig/settings/PositioningSettings.h"
#include "surveyconfig/settings/VehicleLinkSettings.h"

#include <memory>

namespace Tvl::SurveyConfig {

// How one vehicle's position, height and attitude are computed.
class ComputationSettings : public ConfigBase
{
public:
    ComputationSettings();

    void reset() override;
    int32_t getItemType() const override { return ItemTypeComputationSettings; }
    QString getTypeName() const override;
    void writeXml(QXmlStreamWriter &writer) const override;
    bool readXml(QXmlStreamReader &reader) override;

    // Builds the record's name from the given text; the caller sets VehicleID separately.
    void setVehicleName(const QString &vehicleName);

    bool operator==(const ComputationSettings &other) const;
    bool operator!=(const ComputationSettings &other) const { return !(*this == other); }

    // Written as an attribute, not as a child element like StartTime.
    int32_t VehicleID = 0;
    double StartTime = 0.0;
    HeightSettings height;
    PositioningSettings positioning;
    PosQualitySettings posQuality;
    VehicleLinkSettings vehicleLink;
};

using ComputationSettings_Ptr = std::shared_ptr<ComputationSettings>;

} // namespace Tvl::SurveyConfig
