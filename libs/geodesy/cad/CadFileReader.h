#pragma once

#include "math/PolyLine3D.h"
#include "math/Rect2D.h"
#include "util/areas/CadObjectCollection.h"

#include <QString>

#include <cstdint>
#include <vector>

class GDALDataset;
class OGRFeature;
class OGRGeometry;

namespace Tvl {
namespace Util {
class IProgress;
}

namespace GDALWrapper {

// Reads a CAD drawing or any other vector file OGR opens into drawing objects, one per
// feature. With keepLabels, single-point texts become labels that name the unnamed objects
// they lie in or nearest to; the unused ones are added as objects at the end.
class CadFileReader
{
public:
    CadFileReader(const QString &path, Util::CadObjectCollection *target, int32_t minVertexCount,
        bool keepLabels);
    // The dataset stays the caller's.
    CadFileReader(GDALDataset *dataset, Util::CadObjectCollection *target, int32_t minVertexCount,
        bool keepLabels);

    CadFileReader(const CadFileReader &) = delete;
    CadFileReader &operator=(const CadFileReader &) = delete;

    // False when the file does not open or the progress sink asked to stop.
    bool read(Util::IProgress *progress = nullptr);
    QString driverName() const { return m_driverName; }
    // The file holds geographic coordinates.
    bool isGmlOrKml() const;
    const Util::CadObjectCollection &labels() const { return m_labels; }

    static std::vector<Math::PolyLine3D> convertGeometry(const OGRGeometry *geometry);
    // Null without lines.
    static Math::Rect2D geometryBounds(const OGRGeometry *geometry);
    // The unused label inside one of the object's closed lines (inside) or nearest to one of
    // its vertices; null when there is none.
    Util::CadObject *findLabel(const Util::CadObject &object, bool inside);

private:
    void readLayers(Util::IProgress *progress, bool &stopped);
    void addFeature(OGRFeature &feature);
    static void readAttributes(OGRFeature &feature, Util::CadObject &object);
    Util::CadObject *findLabelInside(const Util::CadObject &object);
    Util::CadObject *findNearestLabel(const Util::CadObject &object);
    void assignLabels();
    void addUnusedLabels();

    Util::CadObjectCollection *m_target = nullptr;
    Util::CadObjectCollection m_labels;
    QString m_path;
    GDALDataset *m_dataset = nullptr;
    int32_t m_minVertexCount = 0;
    bool m_keepLabels = false;
    QString m_driverName;
};

} // namespace GDALWrapper
} // namespace Tvl
