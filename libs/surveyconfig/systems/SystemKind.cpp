/*
 * Maps kind numbers to their Type text and back through one table.
 */
#include "surveyconfig/systems/SystemKind.h"

#include <iterator>

namespace Tvl::SurveyConfig {

namespace {

// Indexed by eSystemKind, so a new kind needs its text at the position of its number: entry 8 is
// "Laser".
const char *const kindTexts[] = { "Unknown", "Position", "Motion", "Auxiliary", "Multibeam",
    "Singlebeam", "Time", "USBL", "Laser", "Targets" };

} // namespace

QString systemKindToString(int32_t kind)
{
    if (kind >= 0 && kind < int32_t(std::size(kindTexts)))
        return QString::fromLatin1(kindTexts[kind]);
    return QStringLiteral("???");
}

int32_t systemKindFromString(const QString &text)
{
    for (int32_t kind = 1; kind < int32_t(std::size(kindTexts)); ++kind) {
        if (text == QLatin1String(kindTexts[kind]))
            return kind;
    }
    return SystemKindUnknown;
}

} // namespace Tvl::SurveyConfig
