/*
 * Describes how one vehicle digs or dumps, with ModelMode choosing between the two. The
 * observation ids name the inputs, and the dump checks treat 0 as no observation.
 */
#pragma once

#include "surveyconfig/ConfigBase.h"
#include "surveyconfig/DredgeStatusTranslation.h"

namespace Tvl::SurveyConfig {

// Dredging set-up of one dredge-tool vehicle.
class DredgeSettings : public ConfigBase
{
public:
    DredgeSettings() = default;

    void reset() override;
    int32_t getItemType() const override { return ItemTypeDredgeSettings; }
    QString getTypeName() const override;
    void writeXml(QXmlStreamWriter &writer) const override;
    bool readXml(QXmlStreamReader &reader) override;

    void setVehicleName(const QString &vehicleName);
    // A negative mode is neither digging nor dumping, as the dump checks start at 2.
    bool isDigging() const { return ModelMode == 0 || ModelMode == 1; }
    bool usesDumpObservations() const;
    // Not the opposite of usesDumpObservations(): both are false in the digging modes, and exactly
    // one is true from mode 2 on.
    bool lacksDumpObservations() const;

    bool operator==(const DredgeSettings &other) const;
    bool operator!=(const DredgeSettings &other) const { return !(*this == other); }

    int32_t VehicleID = 0;
    // 0 orthogonal and 1 radial digging silhouette; 2 and above dumping.
    int32_t ModelMode = 0;
    QString ModelShapeGroup = QStringLiteral("Default");
    int32_t MaxUpdateRate = 25;
    int32_t DigPoint = 1;
    int32_t StatusObservationID = 0;
    DredgeStatusTranslation statusTranslation;
    int32_t BackFillObservationID = 0;
    double BackFillLength = 2.0;
    double BackFillWidth = 2.0;
    int32_t ShapeSelectObservationID = 0;
    int32_t DumpSpeedObservationID = 0;
    // Needed together with DumpVolumeObservationID; the speed observation plays no part in either
    // check.
    int32_t DumpSwitchObservationID = 0;
    int32_t DumpVolumeObservationID = 0;
};

} // namespace Tvl::SurveyConfig
