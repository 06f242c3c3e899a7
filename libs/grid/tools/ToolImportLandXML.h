#pragma once

#include "grid/tools/ExecToolBase.h"
#include "math/Point3D.h"
#include "math/PolyLine3D.h"

#include <QString>

#include <cstdint>
#include <map>
#include <vector>

class QXmlStreamReader;

namespace Tvl::Grid {

// Puts a LandXML TIN surface into a layer: every cell whose centre lies in a face gets one
// sounding with the face's height there, merged with what the cell holds.
class ToolImportLandXML : public ExecToolBase
{
public:
    ToolImportLandXML(Grid &grid, int32_t layerIndex);

    void setFilePath(const QString &path) { m_filePath = path; }

    // False when the file does not read as a named TIN surface with faces; the layer is then
    // unchanged.
    bool execute(Util::IProgress *progress) override;

    bool readFile();
    const QString &surfaceName() const { return m_surfaceName; }
    const std::map<int32_t, Math::Point3D> &points() const { return m_points; }
    const std::vector<Math::PolyLine3D> &faces() const { return m_faces; }
    // Faces left out of the last import: a vertex not finite or beyond the cell index range.
    int32_t skippedFaceCount() const { return m_skippedFaces; }

private:
    void readPoints(QXmlStreamReader &xml);
    void readFaces(QXmlStreamReader &xml);

    QString m_filePath;
    QString m_surfaceName;
    std::map<int32_t, Math::Point3D> m_points;
    std::vector<Math::PolyLine3D> m_faces;
    int32_t m_skippedFaces = 0;
};

} // namespace Tvl::Grid
