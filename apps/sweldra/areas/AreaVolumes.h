#pragma once

#include "areas/AreaVolumeRow.h"
#include "areas/VolumeTolerances.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace Tvl::Grid {
class Grid;
}
namespace Tvl::Util {
class IProgress;
class TvlGeometryCollection;
} // namespace Tvl::Util

// The over- and underdredge volumes of the favourite areas against the reference layer, one row
// per area, and their text forms.
class AreaVolumes
{
public:
    // What the export headers name.
    struct Header
    {
        QString projectName;
        // Seconds since 1970, UTC.
        double surveyTime = 0.0;
        QString gridReference;
    };

    AreaVolumes(const VolumeTolerances &tolerances, const Header &header);

    // No rows without areas or without a reference. A cancel keeps the rows so far, the one of
    // the area being computed included.
    void calculate(Tvl::Grid::Grid &grid, bool hasReference,
        const Tvl::Util::TvlGeometryCollection &areas, Tvl::Util::IProgress *progress);

    const std::vector<AreaVolumeRow> &rows() const { return m_rows; }
    const VolumeTolerances &tolerances() const { return m_tolerances; }

    // The table's columns and the cells of a row.
    QStringList tableHeaders() const;
    QStringList tableCells(const AreaVolumeRow &row) const;
    // The text file (lines ended by CR LF) and the clipboard text (LF, tabs).
    QString fileText() const;
    QString clipboardText() const;
    // The areas named by their mean difference and mean height and coloured by their status;
    // areas without a row stay as they are.
    void markAreas(Tvl::Util::TvlGeometryCollection &areas) const;

    static int32_t statusOf(const AreaVolumeRow &row, const VolumeTolerances &tolerances);

private:
    QStringList headerLines(const QString &separator, bool file) const;
    QString rowLine(const AreaVolumeRow &row, const QString &separator) const;

    VolumeTolerances m_tolerances;
    Header m_header;
    std::vector<AreaVolumeRow> m_rows;
};
