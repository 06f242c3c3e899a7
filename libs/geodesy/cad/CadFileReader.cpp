/*
 * Reads the layers of a vector dataset through OGR and turns their features into drawing objects
 * made of 3D polylines. read() drives the run: a feature goes through addFeature(), which drops
 * it, puts it in the target collection or, when labels are kept and it is a named single-vertex
 * object, sets it aside in m_labels. Once the features are done, assignLabels() gives labels to
 * unnamed objects and addUnusedLabels() appends what is left. These steps share m_labels and
 * depend on their order.
 */
#include "geodesy/cad/CadFileReader.h"

#include "geodesy/GdalDrivers.h"
#include "geodesy/GdalErrorScope.h"
#include "geodesy/GdalRegistration.h"
#include "geodesy/GeodesyLog.h"
#include "geodesy/export/sFeatureStyle.h"
#include "math/PointInPolygon.h"
#include "util/IProgress.h"

#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <QFileInfo>

#include <algorithm>
#include <limits>

namespace Tvl {
namespace GDALWrapper {

namespace {

using Math::Point3D;
using Math::PolyLine3D;
using Util::CadObject;

// Marks kept in a label's featureId while it sits in m_labels. They replace the OGR feature id,
// which is lost for a label; addUnusedLabels() gives the unused ones a new id.
constexpr qint64 labelUnused = 0;
constexpr qint64 labelUsed = 1;

// Lets unique_ptr hand a feature back to OGR, which allocated it.
struct FeatureDestroyer
{
    void operator()(OGRFeature *feature) const { OGRFeature::DestroyFeature(feature); }
};

PolyLine3D pointsOf(const OGRSimpleCurve &curve)
{
    PolyLine3D line;
    const int count = curve.getNumPoints();
    line.points().reserve(static_cast<std::size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i)
        line.addPoint(Point3D(curve.getX(i), curve.getY(i), curve.getZ(i)));
    return line;
}

void addRing(const OGRLinearRing *ring, std::vector<PolyLine3D> &lines)
{
    if (ring == nullptr)
        return;
    PolyLine3D line = pointsOf(*ring);
    if (line.isEmpty())
        return;
    // findLabelInside() skips open lines, so an open ring gets its first vertex again at the end:
    // A, B, C becomes A, B, C, A.
    if (!line.isClosed())
        line.addPoint(line.at(0));
    lines.push_back(std::move(line));
}

void convertInto(const OGRGeometry *geometry, std::vector<PolyLine3D> &lines)
{
    if (geometry == nullptr)
        return;
    // Flattening drops the Z and M variants, so a wkbLineString25D takes the wkbLineString case.
    const OGRwkbGeometryType type = wkbFlatten(geometry->getGeometryType());
    switch (type) {
    case wkbPoint: {
        const auto *point = geometry->toPoint();
        PolyLine3D line;
        line.addPoint(Point3D(point->getX(), point->getY(), point->getZ()));
        lines.push_back(std::move(line));
        break;
    }
    case wkbLineString: {
        PolyLine3D line = pointsOf(*geometry->toLineString());
        if (!line.isEmpty())
            lines.push_back(std::move(line));
        break;
    }
    case wkbPolygon: {
        const auto *polygon = geometry->toPolygon();
        addRing(polygon->getExteriorRing(), lines);
        // Holes become lines of their own beside the outer ring, so the label search treats them
        // as rings too.
        for (int i = 0; i < polygon->getNumInteriorRings(); ++i)
            addRing(polygon->getInteriorRing(i), lines);
        break;
    }
    case wkbMultiPoint:
    case wkbMultiLineString:
    case wkbMultiPolygon:
    case wkbGeometryCollection: {
        const auto *collection = geometry->toGeometryCollection();
        // Members may be collections themselves; the recursion flattens them into the one list, in
        // order.
        for (int i = 0; i < collection->getNumGeometries(); ++i)
            convertInto(collection->getGeometryRef(i), lines);
        break;
    }
    default:
        qCDebug(lcGeodesy) << "CAD reader: geometry type" << int(type) << "skipped";
        break;
    }
}

// Distance in the plane, z ignored. The square is enough for comparing: offsets of 3 and 4 give
// 25.
double squaredDistance(const Point3D &a, const Point3D &b)
{
    const double dx = a.x - b.x;
    const double dy = a.y - b.y;
    return dx * dx + dy * dy;
}

bool sameVertex(const Point3D &a, const Point3D &b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

// The label of the smallest distance offered so far.
struct NearestLabel
{
    CadObject *label = nullptr;
    double distance = std::numeric_limits<double>::max();

    void offer(CadObject &candidate, double candidateDistance)
    {
        // The first candidate is taken whatever its distance, even infinity. The strict comparison
        // keeps the earlier label on a tie.
        if (label == nullptr || candidateDistance < distance) {
            label = &candidate;
            distance = candidateDistance;
        }
    }
};

bool isLabel(const CadObject &object)
{
    return !object.name.isEmpty() && object.vertexCount() == 1;
}

} // namespace

CadFileReader::CadFileReader(
    const QString &path, Util::CadObjectCollection *target, int32_t minVertexCount, bool keepLabels)
    : m_target(target)
    , m_path(path)
    , m_minVertexCount(minVertexCount)
    , m_keepLabels(keepLabels)
{ }

CadFileReader::CadFileReader(GDALDataset *dataset, Util::CadObjectCollection *target,
    int32_t minVertexCount, bool keepLabels)
    : m_target(target)
    , m_dataset(dataset)
    , m_minVertexCount(minVertexCount)
    , m_keepLabels(keepLabels)
{ }

// Rests on the driver name that read() records, so ask after a read that opened the dataset.
bool CadFileReader::isGmlOrKml() const
{
    return GDALWrapper::isGmlOrKml(m_driverName);
}

bool CadFileReader::read(Util::IProgress *progress)
{
    m_driverName.clear();
    m_labels.clear();
    m_target->clear();
    GdalErrorScope errors;

    GDALDataset *opened = nullptr;
    if (m_dataset == nullptr) {
        // A reader opening its own file may be the first GDAL user of the process.
        Tvl::GDALWrapper::registerGdalDrivers();
        opened = GDALDataset::FromHandle(
            GDALOpenEx(m_path.toUtf8().constData(), GDAL_OF_VECTOR, nullptr, nullptr, nullptr));
    }
    GDALDataset *dataset = m_dataset != nullptr ? m_dataset : opened;
    if (dataset == nullptr) {
        qCDebug(lcGeodesy) << "Open failed." << errors.lastError();
        return false;
    }
    m_driverName = QString::fromUtf8(dataset->GetDriver()->GetDescription());
    // With a caller's dataset m_path is empty, and the dataset's description stands in as the file
    // name.
    const QString file = m_path.isEmpty() ? QString::fromUtf8(dataset->GetDescription()) : m_path;
    m_target->fileTime = QFileInfo(file).lastModified();

    const int layerCount = dataset->GetLayerCount();
    qint64 total = 0;
    // TRUE makes a layer count its features even where that means reading through them.
    for (int i = 0; i < layerCount; ++i)
        total += dataset->GetLayer(i)->GetFeatureCount(TRUE);

    qint64 counted = 0;
    bool stopped = false;
    for (int i = 0; i < layerCount && !stopped; ++i) {
        OGRLayer *layer = dataset->GetLayer(i);
        // The count above, or the caller's earlier use of the dataset, may have moved the read
        // position.
        layer->ResetReading();
        while (!stopped) {
            std::unique_ptr<OGRFeature, FeatureDestroyer> feature(layer->GetNextFeature());
            if (!feature)
                break;
            addFeature(*feature);
            feature.reset();
            ++counted;
            // Without features counted there is no percentage, and the division by zero is
            // avoided. Feature 50 of 200 reports 25.
            if (progress != nullptr && total > 0
                && progress->setProgress(static_cast<int>(100 * counted / total)))
                stopped = true;
        }
    }
    // The features are destroyed by now and the objects hold their own data. A caller's dataset is
    // left open.
    if (opened != nullptr)
        GDALClose(opened);

    // Also runs after a stop, so the target then holds the objects read so far, with their labels,
    // although the result is false.
    if (m_keepLabels) {
        assignLabels();
        addUnusedLabels();
    }
    return !stopped;
}

void CadFileReader::addFeature(OGRFeature &feature)
{
    const OGRGeometry *geometry = feature.GetGeometryRef();
    if (geometry == nullptr)
        return;
    CadObject object;
    object.lines = convertGeometry(geometry);
    if (object.lines.empty())
        return;
    object.removeDuplicateLines();
    readAttributes(feature, object);

    // A text has one vertex and would fall to a minimum of 2 before it could become a label, so
    // named objects need just 1 here. A negative setting counts as 0, since the cast would turn -1
    // into 4294967295 and drop every line.
    const uint32_t minimum = m_keepLabels && !object.name.isEmpty()
        ? 1u
        : static_cast<uint32_t>(std::max(m_minVertexCount, 0));
    object.lines.erase(std::remove_if(object.lines.begin(), object.lines.end(),
                           [minimum](const PolyLine3D &line) { return line.count() < minimum; }),
        object.lines.end());
    if (object.lines.empty())
        return;

    if (m_keepLabels && isLabel(object)) {
        object.featureId = labelUnused;
        m_labels.objects.push_back(std::move(object));
        return;
    }
    // With the name cleared, assignLabels() sees the object as unnamed and can give it a label.
    if (object.name == QLatin1String("SOLID"))
        object.name.clear();
    m_target->objects.push_back(std::move(object));
}

void CadFileReader::readAttributes(OGRFeature &feature, CadObject &object)
{
    object.featureId = feature.GetFID();
    const OGRFeatureDefn *definition = feature.GetDefnRef();
    for (int i = 0; i < definition->GetFieldCount(); ++i) {
        if (!feature.IsFieldSet(i))
            continue;
        const char *name = definition->GetFieldDefn(i)->GetNameRef();
        QString *target = nullptr;
        // Field names must match exactly, case included. Other fields are ignored, and an unset
        // one leaves its member as it was.
        if (strcmp(name, "Layer") == 0)
            target = &object.layer;
        else if (strcmp(name, "Linetype") == 0)
            target = &object.lineType;
        else if (strcmp(name, "Text") == 0)
            target = &object.name;
        if (target != nullptr)
            *target = QString::fromUtf8(feature.GetFieldAsString(i));
    }
    const char *style = feature.GetStyleString();
    if (style != nullptr && *style != '\0')
        object.style = sFeatureStyle::fromStyleString(QString::fromUtf8(style));
}

std::vector<PolyLine3D> CadFileReader::convertGeometry(const OGRGeometry *geometry)
{
    std::vector<PolyLine3D> lines;
    convertInto(geometry, lines);
    return lines;
}

Math::Rect2D CadFileReader::geometryBounds(const OGRGeometry *geometry)
{
    Math::Rect2D bounds;
    bool first = true;
    for (const PolyLine3D &line : convertGeometry(geometry)) {
        const Math::Rect2D rect = line.boundingRect();
        // The first rectangle replaces the default one, so the default's own corners never enter
        // the union.
        if (first)
            bounds = rect;
        else
            bounds.unite(rect);
        first = false;
    }
    return bounds;
}

// The result points into m_labels, so it lasts until the next read() clears them. The search does
// not mark the label used; assignLabels() does.
CadObject *CadFileReader::findLabel(const CadObject &object, bool inside)
{
    return inside ? findLabelInside(object) : findNearestLabel(object);
}

CadObject *CadFileReader::findLabelInside(const CadObject &object)
{
    for (const PolyLine3D &line : object.lines) {
        // Two vertices or an open line enclose no area.
        if (line.count() <= 2 || !line.isClosed())
            continue;
        const Math::PointInPolygon ring(line);
        const Point3D centroid = line.centroid();
        NearestLabel nearest;
        for (CadObject &label : m_labels.objects) {
            if (label.featureId != labelUnused)
                continue;
            const Point3D centre = label.centre();
            // A label exactly on a corner, z included, counts as inside whatever the polygon test
            // answers.
            const bool onVertex = std::any_of(line.points().begin(), line.points().end(),
                [&centre](const Point3D &vertex) { return sameVertex(vertex, centre); });
            if (!onVertex && !ring.containsPoint(centre))
                continue;
            nearest.offer(label, squaredDistance(centre, centroid));
        }
        // The first ring holding an unused label decides; a label closer to the centre of a later
        // ring is not considered.
        if (nearest.label != nullptr)
            return nearest.label;
    }
    return nullptr;
}

// There is no distance limit: while unused labels remain, an object with vertices gets one,
// however far away.
CadObject *CadFileReader::findNearestLabel(const CadObject &object)
{
    NearestLabel nearest;
    for (CadObject &label : m_labels.objects) {
        if (label.featureId != labelUnused)
            continue;
        const Point3D centre = label.centre();
        for (const PolyLine3D &line : object.lines) {
            for (const Point3D &vertex : line.points())
                nearest.offer(label, squaredDistance(vertex, centre));
        }
    }
    return nearest.label;
}

void CadFileReader::assignLabels()
{
    if (m_labels.objects.empty())
        return;
    // The inside pass covers all objects before the nearest pass starts. Otherwise an object could
    // take, by mere closeness, a label lying inside a later object.
    for (bool inside : { true, false }) {
        for (CadObject &object : m_target->objects) {
            if (!object.name.isEmpty())
                continue;
            CadObject *label = findLabel(object, inside);
            if (label == nullptr)
                continue;
            object.name = label->name;
            label->featureId = labelUsed;
        }
    }
}

void CadFileReader::addUnusedLabels()
{
    // New ids follow the highest in the target: 4 and 9 give 10, an empty target gives 1. They are
    // therefore never labelUnused.
    qint64 nextId = 0;
    for (const CadObject &object : m_target->objects)
        nextId = std::max(nextId, object.featureId);
    ++nextId;
    // addFeature() let labels in with one vertex; here the caller's minimum applies again. With 2
    // an unused label is left out, with 0 or 1 it is added.
    const uint32_t minimum = static_cast<uint32_t>(std::max(m_minVertexCount, 0));
    for (CadObject &label : m_labels.objects) {
        if (label.featureId != labelUnused || label.vertexCount() < minimum)
            continue;
        label.featureId = nextId++;
        // A copy is added, so labels() still lists the label, now with its new id.
        m_target->objects.push_back(label);
    }
}

} // namespace GDALWrapper
} // namespace Tvl
