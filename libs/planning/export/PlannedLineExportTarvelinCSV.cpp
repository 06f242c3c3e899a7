/*
 * Hands the whole list to PlannedLineList::writeFile, which does the formatting. No coordinates
 * are converted here, and the file name must have been set through setSettings before exportLines
 * is called.
 */
#include "planning/export/PlannedLineExportTarvelinCSV.h"

#include "planning/lines/PlannedLineList.h"

namespace Tvl::Planning {

QString PlannedLineExportTarvelinCSV::name() const
{
    return QStringLiteral("Tarvelin Line Planning File");
}

QString PlannedLineExportTarvelinCSV::fileFilter(bool withDescription) const
{
    return withDescription ? QStringLiteral("Tarvelin Line Planning File(*.csv)")
                           : QStringLiteral("*.csv");
}

bool PlannedLineExportTarvelinCSV::exportLines(const PlannedLineList &lines)
{
    return lines.writeFile(m_settings.fileName, &m_error);
}

} // namespace Tvl::Planning
