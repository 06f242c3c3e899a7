#pragma once

#include "surveyconfig/ConfigBase.h"
#include "surveyconfig/OffsetLocation.h"
#include "surveyconfig/SystemCollection.h"
#include "surveyconfig/vehicle/VehicleShape.h"
#include "surveyconfig/vehicle/VehicleShape3D.h"
#include "surveyconfig/vehicle/VehicleType.h"
#include "surveyconfig/vehicle/VehicleUtils.h"

namespace Tvl::SurveyConfig {

// One platform of the survey with everything mounted on it: its systems, its
// lever-arm points, its outline and the placement of its 3-D model.
class Vehicle : public ConfigBase
{
public:
    // Bits of compare().
    enum eChange : int
    {
        ChangedOffsets = 1,
        ChangedSystems = 2,
        ChangedShape = 4,
        ChangedTypeOrName = 8
    };

    Vehicle() = default;
    Vehicle(const Vehicle &other);
    Vehicle &operator=(const Vehicle &other);
    ~Vehicle() override;

    void reset() override;
    int32_t getItemType() const override { return ItemTypeVehicle; }
    QString getTypeName() const override;
    void writeXml(QXmlStreamWriter &writer) const override;
    // True only when an offset location and a "Systems" element were read.
    bool readXml(QXmlStreamReader &reader) override;

    eVehicleType getType() const { return m_type; }
    void setType(eVehicleType type) { m_type = type; }
    bool isDredgeTool() const;
    bool isToolVehicleType() const;
    // Types whose position can be linked to a parent vehicle.
    bool isDependentVehicleType() const;
    bool isComplete() const;

    const SystemCollection &getSystems() const { return m_systems; }
    SystemCollection &getSystems() { return m_systems; }
    const OffsetLocationList &getOffsets() const { return m_offsets; }
    OffsetLocationList &getOffsets() { return m_offsets; }
    const VehicleShape &getShape() const { return m_shape; }
    VehicleShape &getShape() { return m_shape; }
    // True when the outline changed.
    bool setShape(const VehicleShape &shape);
    bool isDefaultShape() const;
    const VehicleShape3D &getModel3D() const { return m_model3D; }
    void setModel3D(const VehicleShape3D &model) { m_model3D = model; }
    // Where the vehicle came from; copied but neither compared nor stored.
    const QString &getSourceKey() const { return m_sourceKey; }
    void setSourceKey(const QString &key) { m_sourceKey = key; }

    // Utilities bound to this vehicle; they must not outlive it.
    VehicleUtils_Ptr createUtils();
    VehicleUtilsConst_Ptr createUtils() const;

    // Copies of the locations the systems refer to, in ascending id order;
    // systemKind 0 means every kind.
    OffsetLocationList getUsedOffsets(bool onlyEnabled, int32_t systemKind) const;
    // Removes locations no system refers to, except the one at 0, 0, 0.
    int removeUnusedOffsets();
    // Moves every location except the one at exactly 0, 0, 0.
    void shiftOffsets(const Math::Point3D &delta);
    void updateDefaultShape();
    void createDefaultShapeFromOffsets();

    // OR of eChange bits; 0 when equal.
    int compare(const Vehicle &other) const;
    bool operator==(const Vehicle &other) const { return compare(other) == 0; }
    bool operator!=(const Vehicle &other) const { return compare(other) != 0; }

private:
    bool hasNoOutline() const;

    SystemCollection m_systems;
    OffsetLocationList m_offsets;
    eVehicleType m_type = eVehicleType::Unknown;
    VehicleShape m_shape;
    VehicleShape3D m_model3D;
    QString m_sourceKey;
};

} // namespace Tvl::SurveyConfig
