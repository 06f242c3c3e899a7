/*
 * Reads a triangulated surface from a LandXML file and samples it at the cell centres of a grid
 * layer. readFile gathers points by id and builds faces holding copies of their three corners; the
 * grid is not touched until that has succeeded. execute then goes through the cells under a face's
 * bounding box, tests the centre against the face and adds the interpolated height as a sounding.
 * A face that covers no cell centre leaves no sounding.
 */
#include "grid/tools/ToolImportLandXML.h"

#include "data/results/PingBeam.h"
#include "grid/Grid.h"
#include "grid/LayerCells.h"
#include "math/PointInPolygon.h"
#include "util/IProgress.h"

#include <QFile>
#include <QStringList>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>

namespace Tvl::Grid {

namespace {

// Twice the signed area of the triangle spanned by the two vectors; 0 when they are parallel.
double perpDot(double ax, double ay, double bx, double by)
{
    return ax * by - ay * bx;
}

// False for a face without area.
bool faceHeight(const Math::PolyLine3D &face, double x, double y, double &height)
{
    const Math::Point3D &a = face.at(0);
    const Math::Point3D &b = face.at(1);
    const Math::Point3D &c = face.at(2);
    // Weights the corner heights by barycentric coordinates. For corners (0, 0, 1), (4, 0, 5), (0,
    // 4, 9) and the point (1, 1), d is 16, wA is 8 / 16 = 0.5 and wB is 4 / 16 = 0.25, so the
    // height is 0.5 + 1.25 + 2.25 = 4.
    const double d = perpDot(a.x - c.x, a.y - c.y, b.x - c.x, b.y - c.y);
    if (d == 0.0)
        return false;
    const double wA = perpDot(x - c.x, y - c.y, b.x - c.x, b.y - c.y) / d;
    const double wB = perpDot(a.x - c.x, a.y - c.y, x - c.x, y - c.y) / d;
    height = wA * a.z + wB * b.z + (1.0 - wA - wB) * c.z;
    return true;
}

QStringList parts(const QString &text)
{
    // Runs of spaces give no empty entries, so callers can check the number of values by the
    // list's size.
    return text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

} // namespace

ToolImportLandXML::ToolImportLandXML(Grid &grid, int32_t layerIndex)
    : ExecToolBase(grid, layerIndex)
{ }

void ToolImportLandXML::readPoints(QXmlStreamReader &xml)
{
    while (!xml.atEnd() && !xml.hasError()) {
        xml.readNext();
        // Stopping at the end tag leaves the reader in front of what follows, where readFaces
        // takes over.
        if (xml.isEndElement() && xml.name() == QLatin1String("Pnts"))
            return;
        if (!xml.isStartElement() || xml.name() != QLatin1String("P"))
            continue;
        const int32_t id = xml.attributes().value(QLatin1String("id")).toInt();
        // "5800000 400000 -12.5" becomes x = 400000, y = 5800000, z = -12.5. When an id occurs
        // twice, the later point replaces the earlier one.
        const QStringList values = parts(xml.readElementText());
        if (values.size() != 3)
            continue;
        // LandXML gives northing, easting, elevation.
        m_points[id]
            = Math::Point3D(values[1].toDouble(), values[0].toDouble(), values[2].toDouble());
    }
}

void ToolImportLandXML::readFaces(QXmlStreamReader &xml)
{
    while (!xml.atEnd() && !xml.hasError()) {
        xml.readNext();
        if (xml.isEndElement() && xml.name() == QLatin1String("Faces"))
            return;
        if (!xml.isStartElement() || xml.name() != QLatin1String("F"))
            continue;
        // i = 1 marks an invisible face.
        const int32_t invisible = xml.attributes().value(QLatin1String("i")).toInt();
        const QStringList ids = parts(xml.readElementText());
        if (ids.size() != 3 || invisible == 1)
            continue;
        Math::PolyLine3D face;
        for (const QString &text : ids) {
            bool ok = false;
            const auto found = m_points.find(text.toInt(&ok));
            // A failed toInt returns 0, which could be the id of a real point, so ok is checked
            // too. Leaving the loop early keeps the face below three corners and the count test
            // then drops it; execute and faceHeight rely on exactly three.
            if (!ok || found == m_points.end())
                break;
            face.addPoint(found->second);
        }
        if (face.count() == 3)
            m_faces.push_back(std::move(face));
    }
}

bool ToolImportLandXML::readFile()
{
    // Results of an earlier read go first, so a file that fails to open leaves nothing old behind.
    m_surfaceName.clear();
    m_points.clear();
    m_faces.clear();
    QFile file(m_filePath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    QXmlStreamReader xml(&file);
    bool landXml = false;
    while (!xml.atEnd() && !xml.hasError()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("LandXML")) {
            landXml = true;
        } else if (xml.name() == QLatin1String("Surface")) {
            m_surfaceName = xml.attributes().value(QLatin1String("name")).toString();
        } else if (xml.name() == QLatin1String("Definition")
            && xml.attributes().value(QLatin1String("surfType")).contains(QLatin1String("TIN"))) {
            // Points have to be read before faces, which look their corners up by id. Faces of
            // several TIN definitions collect in one list, while the surface name is that of the
            // last Surface element.
            readPoints(xml);
            readFaces(xml);
        }
    }
    // An XML error anywhere makes the read fail, even if faces were already gathered.
    return landXml && !xml.hasError() && !m_surfaceName.isEmpty() && !m_faces.empty();
}

bool ToolImportLandXML::execute(Util::IProgress *progress)
{
    if (progress)
        progress->setProgress(0);
    m_skippedFaces = 0;
    if (!readFile())
        return false;
    if (!layer())
        return false;

    if (!m_grid.hasOrigin()) {
        // back() is valid because readFile succeeds only with at least one face. The origin must
        // exist before cells can be indexed.
        const Math::Point3D &p = m_faces.back().at(2);
        m_grid.setOrigin(p.x, p.y, m_grid.cellSize(), true);
    }
    Data::PingBeam beam;
    // The partition returned for one sounding is handed to the next call, since neighbouring
    // centres often share a partition.
    Partition *hint = nullptr;
    const int64_t faceCount = static_cast<int64_t>(m_faces.size());
    for (int64_t f = 0; f < faceCount; ++f) {
        const Math::PolyLine3D &face = m_faces[f];
        const Math::Rect2D box = face.boundingRect();
        int32_t left = 0;
        int32_t bottom = 0;
        int32_t right = 0;
        int32_t top = 0;
        // One far or non-finite vertex would make the face's cell range unbounded.
        const bool finite = std::all_of(face.points().begin(), face.points().end(),
            [](const Math::Point3D &p) { return std::isfinite(p.z); });
        // The box covers x and y only, which is why z has a check of its own.
        if (!finite || !m_grid.cellIndexAt(box.left, box.bottom, left, bottom)
            || !m_grid.cellIndexAt(box.right, box.top, right, top)) {
            ++m_skippedFaces;
        } else {
            const Math::PointInPolygon inside(face, false);
            for (int32_t c = left; c <= right; ++c) {
                for (int32_t r = bottom; r <= top; ++r) {
                    const Math::Point3D centre = m_grid.cellCentre(c, r);
                    double height = 0.0;
                    if (!inside.contains(centre.x, centre.y)
                        || !faceHeight(face, centre.x, centre.y, height))
                        continue;
                    beam.easting = centre.x;
                    beam.northing = centre.y;
                    beam.height = height;
                    hint = layer()->addValue(beam, hint);
                }
            }
        }
        if (progress)
            progress->setProgress(static_cast<int>(100 * f / faceCount));
    }
    return true;
}

} // namespace Tvl::Grid
