#include "surveyconfig/vehicle/VehicleType.h"

#include <array>

namespace Tvl::SurveyConfig {

namespace {

[[maybe_unused]] const int vehicleTypeMetaTypeId
    = qRegisterMetaType<eVehicleType>("Tvl::SurveyConfig::eVehicleType");

const std::array<const char *, 7> typeTexts
    = { "Unknown", "Vessel", "Auv", "Rov", "Towfish", "ToolArm", "DredgeTool" };

} // namespace

QString vehicleTypeToString(eVehicleType type)
{
    const auto value = static_cast<int32_t>(type);
    if (value < 0 || value >= static_cast<int32_t>(typeTexts.size()))
        return QStringLiteral("???");
    return QString::fromLatin1(typeTexts[static_cast<size_t>(value)]);
}

eVehicleType vehicleTypeFromString(const QString &text)
{
    for (size_t i = 0; i < typeTexts.size(); ++i) {
        if (text == QLatin1String(typeTexts[i]))
            return static_cast<eVehicleType>(i);
    }
    return eVehicleType::Unknown;
}

} // namespace Tvl::SurveyConfig
