#include "planning/export/PlannedLineExportHypackLNW.h"

#include "planning/lines/PlannedLineList.h"

namespace Tvl::Planning {

QString PlannedLineExportHypackLNW::name() const
{
    return QStringLiteral("Hypack LNW Line File");
}

QString PlannedLineExportHypackLNW::fileFilter(bool withDescription) const
{
    return withDescription ? QStringLiteral("Hypack LNW Line File(*.lnw)")
                           : QStringLiteral("*.lnw");
}

bool PlannedLineExportHypackLNW::exportLines(const PlannedLineList &lines)
{
    return lines.writeLnwFile(m_settings.fileName, &m_error);
}

} // namespace Tvl::Planning
