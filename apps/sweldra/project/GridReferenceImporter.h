#pragma once

#include "math/CRSDef.h"

#include <QString>
#include <QStringList>

#include <cstdint>

namespace Tvl::Grid {
class Grid;
}
namespace Tvl::Util {
class IProgress;
}

// Loads reference surfaces into the reference layer of a grid: LandXML surfaces (".xml" in
// any case) through the LandXML tool, point files of every readable kind sounding by
// sounding.
class GridReferenceImporter
{
public:
    GridReferenceImporter(Tvl::Grid::Grid &grid, int32_t layerIndex, const Tvl::Math::CRSDef &crs);

    // One message per file that failed; stops after a cancel.
    QStringList importFiles(const QStringList &files, Tvl::Util::IProgress *progress);

    // Each returns an empty message on success.
    QString importPointFile(const QString &path, int32_t fileIndex, int32_t fileCount,
        Tvl::Util::IProgress *progress, bool &cancelled);
    QString importLandXml(const QString &path, Tvl::Util::IProgress *progress);

private:
    Tvl::Grid::Grid &m_grid;
    int32_t m_layer;
    Tvl::Math::CRSDef m_crs;
};
