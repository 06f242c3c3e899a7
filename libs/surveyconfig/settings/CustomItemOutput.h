#pragma once

#include <QString>

#include <cstdint>

namespace Tvl::SurveyConfig {

// One value that a custom item produces.
struct CustomItemOutput
{
    enum eValueType : int32_t
    {
        // Shown as "<Custom Double>".
        TypeNumber = 200,
        // Shown as "<Custom String>".
        TypeText = 201
    };

    bool operator==(const CustomItemOutput &other) const
    {
        return id == other.id && type == other.type && name == other.name && unit == other.unit
            && enabled == other.enabled;
    }
    bool operator!=(const CustomItemOutput &other) const { return !(*this == other); }

    int32_t id = 0;
    int32_t type = TypeNumber;
    QString name;
    // Unit code of the value.
    int32_t unit = 0;
    // Offered for selection.
    bool enabled = true;
};

} // namespace Tvl::SurveyConfig
