#pragma once

#include "views/GtxCheckResult.h"
#include "math/CRSDef.h"
#include "math/PolyLine3D.h"

#include <QString>
#include <QStringList>

#include <cstdint>

namespace Tvl::Grid {
class Grid;
}
namespace Tvl::Util {
class IProgress;
}

// One "Import Reference Layer" command: checks GTX files against the project's cell size,
// prepares the grid's reference layer (index 1) and imports design models, geoid grids and point
// files into it.
class GridReferenceImport
{
public:
    // An empty area does not limit the import.
    GridReferenceImport(Tvl::Grid::Grid &grid, const Tvl::Math::CRSDef &crs,
        const Tvl::Math::PolyLine3D &area, const QStringList &files);

    // Takes the files over as the import list; stops at the first GTX file that fails.
    GtxCheckResult checkGtxFiles(const QStringList &files);
    void clearArea() { m_area.clear(); }
    // The error texts; empty when every file was imported.
    QStringList run(Tvl::Util::IProgress *progress);

    // Layer 1 "Reference" with basic cells when the grid has fewer than 2 layers; then emptied.
    void prepareReferenceLayer();
    QString importLandXml(const QString &path, Tvl::Util::IProgress *progress);
    QString importGtx(const QString &path, Tvl::Util::IProgress *progress, bool &cancelled);
    QString importGrid(const QString &path, Tvl::Util::IProgress *progress, bool &cancelled);

    // Partitions the last checked GTX file could create.
    double estimatedPartitions() const { return m_estimate; }
    // Nodes of the last GTX import that could not be transformed and were left out.
    int64_t skippedGtxNodes() const { return m_skippedGtxNodes; }
    static bool isCrsUsable(const Tvl::Math::CRSDef &crs);

private:
    int percentOfRun(int percent) const;

    Tvl::Grid::Grid &m_grid;
    Tvl::Math::CRSDef m_crs;
    Tvl::Math::PolyLine3D m_area;
    QStringList m_files;
    int32_t m_fileIndex = 0;
    int64_t m_skippedGtxNodes = 0;
    double m_estimate = 0.0;
};
