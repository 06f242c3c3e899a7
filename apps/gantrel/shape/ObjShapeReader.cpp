#include "shape/ObjShapeReader.h"

#include "shape/BlockShape.h"
#include "util/TextFiles.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace Tvl::Gantrel {

namespace {

// An OBJ index: 1-based, or negative counting back from the list's end at
// that line. 0 and indices past either end give no reference.
std::optional<int> resolveIndex(const QString &text, int listSize)
{
    bool ok = false;
    const int number = text.toInt(&ok, 10);
    if (!ok || number == 0)
        return std::nullopt;
    const int index = number > 0 ? number - 1 : listSize + number;
    if (index < 0 || index >= listSize)
        return std::nullopt;
    return index;
}

ObjShapeReader::Vector vectorOf(const Math::Point3D &p)
{
    return {p.x, p.y, p.z};
}

// Sorted distinct points of the list and, per old index, its new one.
std::vector<int> mergeList(Math::PolyLine3D &list)
{
    std::map<std::tuple<double, double, double>, int> distinct;
    for (const Math::Point3D &p : list.points())
        distinct.emplace(std::make_tuple(p.x, p.y, p.z), 0);
    Math::PolyLine3D merged;
    int next = 0;
    for (auto &entry : distinct) {
        entry.second = next++;
        merged.addPoint(Math::Point3D(std::get<0>(entry.first), std::get<1>(entry.first), std::get<2>(entry.first)));
    }
    std::vector<int> renumber;
    renumber.reserve(list.count());
    for (const Math::Point3D &p : list.points())
        renumber.push_back(distinct.at(std::make_tuple(p.x, p.y, p.z)));
    list = merged;
    return renumber;
}

} // namespace

ObjShapeReader::ObjShapeReader(BlockShape &target)
    : m_target(target)
{ }

bool ObjShapeReader::read(const QString &path)
{
    m_lines.clear();
    Util::readTextLines(m_lines, path);
    parseLines();
    if (!m_faces.empty() && !m_vertices.isEmpty()) {
        mergeDuplicateVertices();
        mergeDuplicateNormals();
        mergeCoplanarFaces();
        transferToShape();
    }
    return !m_target.facets().empty() && !m_target.controlPoints().empty();
}

void ObjShapeReader::parseLines()
{
    m_vertices.clear();
    m_normals.clear();
    m_faces.clear();
    for (const QString &line : std::as_const(m_lines)) {
        if (line.isEmpty() || line.contains(QLatin1Char('#')))
            continue;
        const QStringList parts = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (parts.size() < 4)
            continue;
        const QString &kind = parts.at(0);
        if (kind == QLatin1String("v")) {
            m_vertices.addPoint(Math::Point3D(parts.at(3).toDouble(), parts.at(1).toDouble(), -parts.at(2).toDouble()));
        } else if (kind == QLatin1String("vn")) {
            m_normals.addPoint(Math::Point3D(parts.at(1).toDouble(), parts.at(2).toDouble(), parts.at(3).toDouble()));
        } else if (kind == QLatin1String("f")) {
            Face face;
            if (parseFace(parts, face))
                m_faces.push_back(face);
        }
    }
}

// A face needs a vertex and a normal on every corner, all normals equal:
// the flatness test and the joins read both lists.
bool ObjShapeReader::parseFace(const QStringList &parts, Face &face) const
{
    const int vertexCount = static_cast<int>(m_vertices.count());
    const int normalCount = static_cast<int>(m_normals.count());
    for (int i = 1; i < parts.size(); ++i) {
        const QStringList refs = parts.at(i).split(QLatin1Char('/'));
        FaceVertex corner;
        corner.vertex = resolveIndex(refs.at(0), vertexCount);
        if (refs.size() >= 3 && !refs.at(2).isEmpty())
            corner.normal = resolveIndex(refs.at(2), normalCount);
        if (!corner.vertex || !corner.normal)
            return false;
        face.push_back(corner);
    }
    const Vector last = vectorOf(m_normals.at(*face.back().normal));
    return std::all_of(face.begin(), face.end(),
        [&](const FaceVertex &c) { return vectorOf(m_normals.at(*c.normal)) == last; });
}

void ObjShapeReader::mergeDuplicateVertices()
{
    const std::vector<int> renumber = mergeList(m_vertices);
    for (Face &face : m_faces)
        for (FaceVertex &corner : face)
            corner.vertex = renumber.at(*corner.vertex);
}

void ObjShapeReader::mergeDuplicateNormals()
{
    const std::vector<int> renumber = mergeList(m_normals);
    for (Face &face : m_faces)
        for (FaceVertex &corner : face)
            corner.normal = renumber.at(*corner.normal);
}

ObjShapeReader::Vector ObjShapeReader::faceNormal(const Face &face) const
{
    if (face.empty() || !face.front().normal || *face.front().normal >= static_cast<int>(m_normals.count()))
        return {0.0, 0.0, 0.0};
    return vectorOf(m_normals.at(*face.front().normal));
}

std::vector<int> ObjShapeReader::sharedVertices(const Face &p, const Face &q) const
{
    std::vector<int> shared;
    for (const FaceVertex &a : p)
        for (const FaceVertex &b : q)
            if (a.vertex == b.vertex)
                shared.push_back(*a.vertex);
    return shared;
}

void ObjShapeReader::mergeFaces(Face &p, Face &q, const std::vector<int> &shared) const
{
    if (shared.empty())
        return;
    const int b = shared.front();
    const int a = shared.back();
    const auto isVertex = [](const FaceVertex &c, int v) { return c.vertex && *c.vertex == v; };

    const auto firstB = std::find_if(p.begin(), p.end(), [&](const FaceVertex &c) { return isVertex(c, b); });
    if (firstB == p.end())
        return;
    const size_t i = static_cast<size_t>(firstB - p.begin());
    const bool nextIsA = i + 1 < p.size() && isVertex(p[i + 1], a);
    const size_t insertAt = (i != 0 || nextIsA) ? i + 1 : p.size();

    const auto startIt = std::find_if(q.begin(), q.end(), [&](const FaceVertex &c) { return isVertex(c, b); });
    Face collected;
    const size_t start = static_cast<size_t>(startIt - q.begin());
    for (size_t k = start; k < q.size(); ++k)
        if (!isVertex(q[k], b) && !isVertex(q[k], a))
            collected.push_back(q[k]);
    if (start != 0) {
        for (size_t k = 0; k < start && k < q.size(); ++k) {
            if (isVertex(q[k], a))
                break;
            if (!isVertex(q[k], b))
                collected.push_back(q[k]);
        }
    }
    p.insert(p.begin() + static_cast<std::ptrdiff_t>(insertAt), collected.begin(), collected.end());
    q.clear();
}

void ObjShapeReader::mergeCoplanarFaces()
{
    for (size_t p = 0; p < m_faces.size(); ++p) {
        for (size_t q = 0; q < m_faces.size(); ++q) {
            if (q == p || m_faces[p].empty() || m_faces[q].empty())
                continue;
            if (faceNormal(m_faces[p]) != faceNormal(m_faces[q]))
                continue;
            const std::vector<int> shared = sharedVertices(m_faces[p], m_faces[q]);
            if (shared.size() >= 2)
                mergeFaces(m_faces[p], m_faces[q], shared);
        }
    }
    m_faces.erase(std::remove_if(m_faces.begin(), m_faces.end(), [](const Face &f) { return f.empty(); }),
        m_faces.end());
}

void ObjShapeReader::transferToShape()
{
    for (uint32_t k = 0; k < m_vertices.count(); ++k) {
        const Math::Point3D &v = m_vertices.at(k);
        BlockShape::ControlPoint point;
        point.pointId = static_cast<int32_t>(k) + 1;
        point.profileId = 0;
        point.fwd = v.x;
        point.stbd = v.y;
        point.down = v.z;
        m_target.addControlPoint(point);
    }
    int32_t number = 0;
    for (const Face &face : m_faces) {
        BlockShape::Facet facet;
        facet.id = ++number;
        facet.name = QStringLiteral("Facet") + QString::number(number);
        for (const FaceVertex &corner : face)
            facet.pointIds.push_back(*corner.vertex + 1);
        m_target.addFacet(facet);
    }
    m_target.resolveFacetPoints();
}

} // namespace Tvl::Gantrel
