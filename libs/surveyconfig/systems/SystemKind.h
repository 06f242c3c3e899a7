#pragma once

#include <QString>

#include <cstdint>

namespace Tvl::SurveyConfig {

// What a sensor system delivers; the number is stored nowhere, the text is
// the "Type" attribute of the system's element.
enum eSystemKind : int32_t
{
    SystemKindUnknown = 0,
    SystemKindPosition = 1,
    SystemKindMotion = 2,
    SystemKindAuxiliary = 3,
    SystemKindMultibeam = 4,
    SystemKindSinglebeam = 5,
    SystemKindTime = 6,
    SystemKindUsbl = 7,
    SystemKindLaser = 8,
    SystemKindTargets = 9
};

// "???" for a number outside the table.
QString systemKindToString(int32_t kind);
// Exact, case-sensitive match; 0 for any other text, "???" included.
int32_t systemKindFromString(const QString &text);

} // namespace Tvl::SurveyConfig
