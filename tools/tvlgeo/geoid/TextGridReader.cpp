#include "tvlgeo/geoid/TextGridReader.h"

#include "util/IProgress.h"

#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace Tvl::TvlGeo {

bool TextGridReader::needsCrs() const
{
    return false;
}

GeoidReadResult TextGridReader::startRead(const QString &readingText, Util::IProgress *progress)
{
    GeoidReadResult result;
    result.grid = std::make_shared<GtxGrid>();
    if (progress) {
        progress->setText(readingText);
        progress->setProgress(0);
    }
    return result;
}

QStringList TextGridReader::splitAtBlanks(const QString &line)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    return line.split(blanks, Qt::SkipEmptyParts);
}

double TextGridReader::number(const QString &text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok ? value : 0.0;
}

std::int32_t TextGridReader::nodeCount(double from, double to, double step)
{
    const double steps = std::round((to - from) / step);
    if (!std::isfinite(steps) || steps < 0.0
        || steps >= double(std::numeric_limits<std::int32_t>::max()))
        return 0;
    return static_cast<std::int32_t>(steps) + 1;
}

bool TextGridReader::reportHeight(GeoidReadResult &result, Util::IProgress *progress)
{
    if (!progress)
        return false;
    GtxGrid &grid = *result.grid;
    const double total = double(grid.rowCount) * double(grid.columnCount);
    const int percent = total > 0.0 ? int(double(grid.nodes.size()) * 100.0 / total) : 0;
    if (!progress->setProgress(percent))
        return false;
    grid.clear();
    result.message = QStringLiteral("Cancelled by User");
    return true;
}

} // namespace Tvl::TvlGeo
