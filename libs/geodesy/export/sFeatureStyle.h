#pragma once

#include "util/areas/CadObjectStyle.h"

#include <QString>

namespace Tvl {
namespace GDALWrapper {

// The style of a written feature or of a drawing object, with its OGR style string.
struct sFeatureStyle : Util::CadObjectStyle
{
    sFeatureStyle() = default;
    sFeatureStyle(const Util::CadObjectStyle &style)
        : Util::CadObjectStyle(style)
    { }

    // A LABEL( tool carrying the text, or a PEN( tool when the text is empty.
    QString styleString(const QString &text) const;
    // The pen colour of a PEN( tool and the label values of a LABEL( tool; what is missing or
    // malformed keeps its default.
    static sFeatureStyle fromStyleString(const QString &style);
};

} // namespace GDALWrapper
} // namespace Tvl
