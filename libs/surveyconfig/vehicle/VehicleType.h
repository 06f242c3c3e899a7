#pragma once

#include <QMetaType>
#include <QString>

#include <cstdint>

namespace Tvl::SurveyConfig {

// Stored as a signed 32-bit number; values outside 0..6 may be held.
enum class eVehicleType : int32_t
{
    Unknown = 0,
    Vessel = 1,
    Auv = 2,
    Rov = 3,
    Towfish = 4,
    ToolArm = 5,
    DredgeTool = 6
};

// The XML text, "???" for a value outside the enumeration.
QString vehicleTypeToString(eVehicleType type);
// Exact, case-sensitive match; Unknown for any other text.
eVehicleType vehicleTypeFromString(const QString &text);

} // namespace Tvl::SurveyConfig

Q_DECLARE_METATYPE(Tvl::SurveyConfig::eVehicleType)
