/*
 * Looks up and retypes the outputs of one custom item and compares whole items.
 */
#include "surveyconfig/settings/CustomItemSettings.h"

#include <algorithm>
#include <utility>

namespace Tvl::SurveyConfig {

// With duplicate ids the first output wins. The pointer refers into the vector, so adding or
// removing outputs can invalidate it.
const CustomItemOutput *CustomItemSettings::findOutput(int32_t outputId) const
{
    const auto it = std::find_if(outputs.begin(), outputs.end(),
        [outputId](const CustomItemOutput &o) { return o.id == outputId; });
    return it == outputs.end() ? nullptr : &*it;
}

CustomItemOutput *CustomItemSettings::findOutput(int32_t outputId)
{
    // The cast is sound because this object is not const; as_const picks the other overload and
    // prevents endless recursion.
    return const_cast<CustomItemOutput *>(std::as_const(*this).findOutput(outputId));
}

void CustomItemSettings::setOutputsToText()
{
    for (CustomItemOutput &o : outputs)
        o.type = CustomItemOutput::TypeText;
}

void CustomItemSettings::setOutputsToNumber()
{
    for (CustomItemOutput &o : outputs)
        o.type = CustomItemOutput::TypeNumber;
}

bool CustomItemSettings::operator==(const CustomItemSettings &other) const
{
    return type == other.type && name == other.name && outputs == other.outputs
        && details == other.details && translateTable == other.translateTable;
}

} // namespace Tvl::SurveyConfig
