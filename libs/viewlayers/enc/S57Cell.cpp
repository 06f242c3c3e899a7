/*
 * Keeps the usage band in step with the file name: setting "AB3XYZ.000" finds "3" as the third
 * character and gives band 3.
 */
#include "viewlayers/enc/S57Cell.h"

#include <QFileInfo>

namespace Tvl::Enc {

void S57Cell::setFileName(const QString &path)
{
    fileName = path;
    usageBand = usageBandOf(path);
}

int S57Cell::usageBandOf(const QString &path)
{
    const QString base = QFileInfo(path).completeBaseName();
    if (base.size() < 3)
        return 0;
    const QChar c = base.at(2);
    return c >= '0' && c <= '9' ? c.digitValue() : 0;
}

} // namespace Tvl::Enc
