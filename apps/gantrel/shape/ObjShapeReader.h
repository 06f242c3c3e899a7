#pragma once

#include "math/PolyLine3D.h"

#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace Tvl::Gantrel {

class BlockShape;

// Reads a Wavefront OBJ mesh into a block shape: merges equal vertices and
// normals, joins neighbouring faces of one plane and hands the polygons over
// as facets. Vertex (X, Y, Z) becomes Fwd = Z, Stbd = X, Down = -Y; normals
// are kept as read since they only compare faces with each other.
class ObjShapeReader
{
public:
    struct FaceVertex
    {
        std::optional<int> vertex;
        std::optional<int> normal;
    };
    using Face = std::vector<FaceVertex>;
    using Vector = std::array<double, 3>;

    explicit ObjShapeReader(BlockShape &target);

    bool read(const QString &path);

    void parseLines();
    void mergeDuplicateVertices();
    void mergeDuplicateNormals();
    void mergeCoplanarFaces();
    std::vector<int> sharedVertices(const Face &p, const Face &q) const;
    Vector faceNormal(const Face &face) const;
    void mergeFaces(Face &p, Face &q, const std::vector<int> &shared) const;
    void transferToShape();

    void setLines(const QStringList &lines) { m_lines = lines; }
    const Math::PolyLine3D &vertices() const { return m_vertices; }
    const Math::PolyLine3D &normals() const { return m_normals; }
    const std::vector<Face> &faces() const { return m_faces; }

private:
    bool parseFace(const QStringList &parts, Face &face) const;

    Math::PolyLine3D m_vertices;
    Math::PolyLine3D m_normals;
    std::vector<Face> m_faces;
    BlockShape &m_target;
    QStringList m_lines;
};

} // namespace Tvl::Gantrel
