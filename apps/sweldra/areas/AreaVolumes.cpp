/*
 * Runs the dredge volume tool once per area, stores each result as a row, and formats the rows as
 * table cells, file text or clipboard text. calculate must come first, since the texts and
 * markAreas work from the stored rows. The tolerances given at construction steer both the
 * calculation and the choice of optional columns, which keeps titles and values in step. markAreas
 * carries the outcome back to the collection by area id.
 */
#include "areas/AreaVolumes.h"

#include "grid/tools/ToolDredgeVolume.h"
#include "util/IProgress.h"
#include "util/ProgressStepRelay.h"
#include "util/areas/TvlGeometryCollection.h"

#include <QDateTime>

#include <cmath>

namespace {

// Fixed notation with a decimal point whatever the locale, so a number never brings a comma into
// the comma separated file: 1234.5 with two decimals is 1234.50.
QString fixed(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}

// Any value other than the two outside ones reads as inside.
QString statusText(int32_t status)
{
    switch (status) {
    case AreaVolumeRow::OutsideUpper:
        return QStringLiteral("Outside Upper Tolerance");
    case AreaVolumeRow::OutsideLower:
        return QStringLiteral("Outside Lower Tolerance");
    default:
        return QStringLiteral("Inside");
    }
}

} // namespace

AreaVolumes::AreaVolumes(const VolumeTolerances &tolerances, const Header &header)
    : m_tolerances(tolerances)
    , m_header(header)
{ }

int32_t AreaVolumes::statusOf(const AreaVolumeRow &row, const VolumeTolerances &t)
{
    const double d = row.meanDifference();
    if (t.useUpper && d >= 0.0 && d > t.upper)
        return AreaVolumeRow::OutsideUpper;
    if (t.useLower && d < 0.0 && -d > t.lower)
        return AreaVolumeRow::OutsideLower;
    return AreaVolumeRow::Inside;
}

void AreaVolumes::calculate(Tvl::Grid::Grid &grid, bool hasReference,
    const Tvl::Util::TvlGeometryCollection &areas, Tvl::Util::IProgress *progress)
{
    // Emptied before the early return, so a call without areas or reference does not leave the
    // rows of an earlier one.
    m_rows.clear();
    if (areas.isEmpty() || !hasReference)
        return;
    Tvl::Util::ProgressStepRelay relay(progress, int(areas.count()));
    if (progress) {
        progress->setText(QStringLiteral("Calculating Volumes"));
        progress->setProgress(0);
    }
    for (const Tvl::Util::GeometryEntry &area : areas.entries()) {
        Tvl::Grid::ToolDredgeVolume tool(grid, area.line, 0, 1);
        if (m_tolerances.useLower)
            tool.setLowerTolerance(m_tolerances.lower);
        if (m_tolerances.useUpper)
            tool.setUpperTolerance(m_tolerances.upper);
        tool.execute(progress ? &relay : nullptr);
        AreaVolumeRow row;
        row.name = area.name;
        row.areaId = area.id;
        // The sign depends on the direction in which the polygon was drawn; the size does not.
        row.totalArea = std::abs(area.line.signedArea());
        row.filledArea = tool.comparedArea;
        row.overdredgeVolume = tool.overDredgeVolume;
        row.underdredgeVolume = tool.underDredgeVolume;
        row.overdredgeArea = tool.overDredgeArea;
        row.underdredgeArea = tool.underDredgeArea;
        row.aboveUpper = tool.volumeAboveUpperTolerance;
        row.aboveLower = tool.volumeAboveLowerTolerance;
        row.belowLower = tool.volumeBelowLowerTolerance;
        // The tool delivers sums, which become means through the compared area: a sum of -50 over
        // 5 gives -10. With nothing compared both means stay 0, the difference is 0 and the status
        // comes out as inside.
        if (row.filledArea > 0.0) {
            row.meanHeight = tool.surveyHeightSum / row.filledArea;
            row.meanReference = tool.referenceHeightSum / row.filledArea;
        }
        // Kept in the row because rowLine picks its optional columns from these flags.
        row.upperUsed = m_tolerances.useUpper;
        row.lowerUsed = m_tolerances.useLower;
        // Needs the means set above, as it judges their difference.
        row.status = statusOf(row, m_tolerances);
        m_rows.push_back(row);
        // Stops at the last step, so three areas use steps 0, 1 and 2.
        if (relay.nStep < relay.nSteps - 1)
            ++relay.nStep;
        if (progress && progress->isCancelled())
            break;
    }
}

// Same order and same conditions as tableCells; a column added to one has to be added to the
// other.
QStringList AreaVolumes::tableHeaders() const
{
    QStringList headers { QStringLiteral("Name:"), QStringLiteral("Area:"),
        QStringLiteral("Under Dredge:"), QStringLiteral("Over Dredge:") };
    if (m_tolerances.useUpper)
        headers << QStringLiteral("Above Upper Tol.:");
    if (m_tolerances.useLower)
        headers << QStringLiteral("Below Lower Tol.:") << QStringLiteral("Above Lower Tol.:");
    return headers;
}

QStringList AreaVolumes::tableCells(const AreaVolumeRow &row) const
{
    // The second cell joins size and filled share, for example 120.00 (75%).
    QStringList cells { row.name,
        QString::asprintf("%.2f (%.0f%%)", row.totalArea, row.filledPercent()),
        fixed(row.underdredgeVolume, 2), fixed(row.overdredgeVolume, 2) };
    if (m_tolerances.useUpper)
        cells << fixed(row.aboveUpper, 2);
    if (m_tolerances.useLower)
        cells << fixed(row.belowLower, 2) << fixed(row.aboveLower, 2);
    return cells;
}

// The fixed values follow the order of the column titles in headerLines, and the optional ones
// come in the same sequence as there.
QString AreaVolumes::rowLine(const AreaVolumeRow &row, const QString &separator) const
{
    QStringList parts { row.name, fixed(row.totalArea, 2), fixed(row.filledArea, 2),
        fixed(row.filledPercent(), 0), fixed(row.meanHeight, 3), fixed(row.meanReference, 3),
        fixed(row.meanDifference(), 3), fixed(row.underdredgeArea, 2),
        fixed(row.underdredgeVolume, 2), fixed(row.overdredgeArea, 2),
        fixed(row.overdredgeVolume, 2) };
    if (row.upperUsed)
        parts << fixed(row.aboveUpper, 2);
    if (row.lowerUsed)
        parts << fixed(row.belowLower, 2) << fixed(row.aboveLower, 2);
    // The status closes the line, and only when a tolerance was in use; without one it would say
    // nothing.
    if (row.upperUsed || row.lowerUsed)
        parts << statusText(row.status);
    return parts.join(separator);
}

// Builds the whole export, rows included. file selects the wording and the spacing of the titles,
// while separator is used for the rows, so the two arguments have to fit together as they do in
// fileText and clipboardText.
QStringList AreaVolumes::headerLines(const QString &separator, bool file) const
{
    // Seconds become milliseconds before the conversion: 86400 shows as 02-01-1970 00:00.
    const QString time
        = QDateTime::fromMSecsSinceEpoch(qint64(m_header.surveyTime * 1000.0), Qt::UTC)
              .toString(QStringLiteral("dd-MM-yyyy hh:mm"));
    const QString upper = fixed(m_tolerances.upper, 3);
    const QString lower = fixed(m_tolerances.lower, 3);
    QStringList lines;
    QString columns;
    if (file) {
        lines << QStringLiteral("# Project:") + m_header.projectName
                + QStringLiteral(", Survey Time (UTC):") + time
                + QStringLiteral(", Grid Reference:") + m_header.gridReference;
        lines << QStringLiteral("# Upper Tolerance, ") + upper;
        lines << QStringLiteral("# Lower Tolerance, ") + lower;
        columns = QStringLiteral("# Name of Area, Total Area, Total Area Filled, Area Filled "
                                 "Percentage, Area Mean Height, Area Mean Reference Height, Area "
                                 "Mean Difference, Underdredge Area, Underdredge Volume, "
                                 "Overdredge Area, Overdredge Volume");
    } else {
        lines << QStringLiteral("Project:") + m_header.projectName + QLatin1Char('\t')
                + QStringLiteral("Survey Time (UTC):") + time + QLatin1Char('\t')
                + QStringLiteral("Grid Reference:") + m_header.gridReference;
        lines << QStringLiteral("Upper Tolerance\t") + upper;
        lines << QStringLiteral("Lower Tolerance\t") + lower;
        columns = QStringLiteral("Name of Area\tTotal Area\tArea Filled\tArea Filled "
                                 "Percentage\tArea Mean Height\tArea Mean Reference Height\tArea "
                                 "Mean Difference\tUnderdredge Area\tUnderdredge "
                                 "Volume\tOverdredge Area\tOverdredge Volume");
    }
    // Joins the optional titles to the fixed ones in the style already used in columns; the file's
    // titles have a space after the comma, its rows do not.
    const QString gap = file ? QStringLiteral(", ") : QStringLiteral("\t");
    // The limit becomes part of the title, as in Above Upper Tolerance(0.100).
    if (m_tolerances.useUpper)
        columns += gap + QStringLiteral("Above Upper Tolerance(") + upper + QLatin1Char(')');
    if (m_tolerances.useLower)
        columns += gap + QStringLiteral("Below Lower Tolerance(") + lower + QLatin1Char(')') + gap
            + QStringLiteral("Above Lower Tolerance");
    if (m_tolerances.useUpper || m_tolerances.useLower)
        columns += gap + QStringLiteral("Tolerance");
    lines << columns;
    for (const AreaVolumeRow &row : m_rows)
        lines << rowLine(row, separator);
    return lines;
}

QString AreaVolumes::fileText() const
{
    QString text;
    // The last line gets its line end too.
    for (const QString &line : headerLines(QStringLiteral(","), true))
        text += line + QStringLiteral("\r\n");
    return text;
}

QString AreaVolumes::clipboardText() const
{
    QString text;
    for (const QString &line : headerLines(QStringLiteral("\t"), false))
        text += line + QLatin1Char('\n');
    return text;
}

// Overwrites the name in the collection; the rows hold their own copy, so later exports still show
// the name from the calculation.
void AreaVolumes::markAreas(Tvl::Util::TvlGeometryCollection &areas) const
{
    for (const AreaVolumeRow &row : m_rows) {
        // Looked up by id because the collection may have changed since the calculation; areas no
        // longer there are skipped.
        Tvl::Util::GeometryEntry *area = areas.findById(row.areaId);
        if (!area)
            continue;
        // Two lines, difference above height: 0.15 and then -9.85.
        area->name = fixed(row.meanDifference(), 2) + QLatin1Char('\n') + fixed(row.meanHeight, 2);
        // Red above the upper tolerance, blue below the lower one, green for the rest.
        area->color = row.status == AreaVolumeRow::OutsideUpper ? QColor(255, 0, 0)
            : row.status == AreaVolumeRow::OutsideLower         ? QColor(0, 0, 255)
                                                                : QColor(0, 255, 0);
    }
}
