#pragma once

#include "grid/export/GridExportSettings.h"

namespace Tvl::Math {
struct Rect2D;
}

namespace Tvl::Grid::Export {

// The KML ground overlay that places an exported file on a globe, beside it with the
// extension "kml".
class GridKmlOverlay
{
public:
    explicit GridKmlOverlay(const GridExportSettings &settings);

    // The rectangle in grid coordinates. False without a reference system, without KML output,
    // for a null or unbounded rectangle, when the output is itself a KML file, or when the
    // corners do not transform or the file cannot be written.
    bool write(const QString &suffix, const Math::Rect2D &rect) const;
    // The same beside the output staged at stagedOutput, to be moved in with it; error tells a
    // write the disk refused.
    bool writeBeside(const QString &stagedOutput, const QString &suffix, const Math::Rect2D &rect,
        QString *error) const;
    QString overlayPath(const QString &suffix) const;
    // Whether an overlay is written for the output at all (see write()).
    bool applies(const QString &suffix, const Math::Rect2D &rect) const;

private:
    bool writeTo(const QString &kmlPath, const QString &suffix, const Math::Rect2D &rect, QString *error) const;

    GridExportSettings m_settings;
};

} // namespace Tvl::Grid::Export
