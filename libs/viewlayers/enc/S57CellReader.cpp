/*
 * Turns one chart file into an S57Cell through GDAL. The constructor prepares GDAL's data and the
 * driver options, which must stand before the file is opened. A read then goes over the layers
 * twice: first to sum feature counts and extents, then to hand them to readLayer, which converts
 * geometry and attributes into S57Feature records stored under the layer's name, until the sink
 * asks to stop. The counters in Private belong to a single read and are reset at its start. The
 * coverage outline comes last, built from the features already stored.
 */
#include "viewlayers/enc/S57CellReader.h"

#include "geodesy/GdalData.h"
#include "geodesy/GdalDatasetPtr.h"
#include "math/PolyLine3D.h"
#include "util/FilePaths.h"
#include "util/IProgress.h"

#include <QDebug>
#include <QPolygonF>

#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <mutex>

namespace Tvl::Enc {

namespace {

using OgrFeaturePtr = std::unique_ptr<OGRFeature, decltype(&OGRFeature::DestroyFeature)>;

void appendLineVertices(const OGRLineString &line, std::vector<std::pair<double, double>> &points)
{
    for (int i = 0; i < line.getNumPoints(); ++i)
        points.emplace_back(line.getX(i), line.getY(i));
}

QPolygonF ringPolygon(const OGRLinearRing &ring)
{
    QPolygonF polygon;
    for (int i = 0; i < ring.getNumPoints(); ++i)
        polygon.append(QPointF(ring.getX(i), ring.getY(i)));
    return polygon;
}

// Shoelace sign: true when the ring turns clockwise (y up).
bool isClockwise(const QPolygonF &ring)
{
    // For the square (0,0), (0,1), (1,1), (1,0) the terms are 0, 2, 0 and 0, so the sum is 2 and
    // the ring is clockwise. A repeated closing point adds 0.
    double sum = 0.0;
    for (int i = 0; i < ring.size(); ++i) {
        const QPointF &a = ring[i];
        // The modulo joins the last point back to the first.
        const QPointF &b = ring[(i + 1) % ring.size()];
        sum += (b.x() - a.x()) * (b.y() + a.y());
    }
    return sum > 0.0;
}

} // namespace

struct S57CellReader::Private
{
    GDALWrapper::GdalDatasetPtr dataset;
    uint64_t featuresRead = 0;
    uint64_t totalFeatures = 0;
    uint64_t geometrySequence = 0;

    bool readLayer(S57Cell &cell, OGRLayer &layer, bool headerOnly, Util::IProgress &progress);
    void readAttributes(OGRFeature &source, S57Feature &feature);
    void convertGeometry(const OGRGeometry &geometry, S57Feature &feature);
    void convertPart(const OGRGeometry &geometry, S57Feature &feature);
};

S57CellReader::S57CellReader(S57Cell &cell, const QString &fileName, bool headerOnly)
    : m_cell(cell)
    , m_fileName(fileName)
    , m_headerOnly(headerOnly)
    , d(std::make_unique<Private>())
{
    // GDAL's data is set up once per process by whichever reader comes first; other threads wait
    // in call_once until that is done.
    static std::once_flag gdalReady;
    std::call_once(gdalReady, [] { GDALWrapper::initGdalData(); });
    setDriverOptions();
}

S57CellReader::~S57CellReader() = default;

void S57CellReader::setDriverOptions()
{
    // Every sounding then arrives as a point of its own with its depth as a field. Setting it
    // again from a load thread would race with another load reading it, so it is set once.
    static std::once_flag once;
    std::call_once(once, [] {
        CPLSetConfigOption("OGR_S57_OPTIONS", "SPLIT_MULTIPOINT=ON,ADD_SOUNDG_DEPTH=ON");
    });
}

bool S57CellReader::read(Util::IProgress &progress)
{
    // Cleared before the open, so nothing of an earlier read survives a failure. The fresh cell
    // must bring its own feature store, because the code below dereferences data directly.
    m_cell = S57Cell();
    d->featuresRead = 0;
    d->totalFeatures = 0;
    d->geometrySequence = 0;
    m_opened = false;

    const QByteArray name = m_fileName.toUtf8();
    d->dataset.reset(static_cast<GDALDataset *>(
        GDALOpenEx(name.constData(), GDAL_OF_VECTOR | GDAL_OF_READONLY, nullptr, nullptr, nullptr)));
    if (!d->dataset)
        return true;
    m_opened = true;

    Math::Rect2D bounds;
    // This pass has to finish before features are read, because the progress percentage divides by
    // the total over all layers.
    for (int i = 0; i < d->dataset->GetLayerCount(); ++i) {
        OGRLayer *layer = d->dataset->GetLayer(i);
        const GIntBig count = layer->GetFeatureCount(TRUE);
        if (count > 0)
            d->totalFeatures += static_cast<uint64_t>(count);
        OGREnvelope e;
        if (layer->GetExtent(&e, TRUE) != OGRERR_NONE)
            continue;
        // An all-zero extent says nothing about position; uniting it would stretch the bounds to
        // longitude 0, latitude 0.
        if (e.MinX == 0.0 && e.MaxX == 0.0 && e.MinY == 0.0 && e.MaxY == 0.0)
            continue;
        // The order is left, top, right, bottom with north as top, hence MaxY before MinY.
        bounds.unite(Math::Rect2D(e.MinX, e.MaxY, e.MaxX, e.MinY));
    }
    m_cell.bounds = bounds;
    m_cell.modificationTime = Util::fileLatestTime(m_fileName, true);
    m_cell.setFileName(m_fileName);

    bool stopped = false;
    for (int i = 0; i < d->dataset->GetLayerCount() && !stopped; ++i)
        stopped = d->readLayer(m_cell, *d->dataset->GetLayer(i), m_headerOnly, progress);

    // The data area: every M_COVR with CATCOV 1 in one vertex chain.
    const auto covers = m_cell.data->find(QStringLiteral("M_COVR"));
    // A header-only read stores no features, so its outline stays empty; a stopped read builds the
    // outline from what was stored by then.
    if (covers != m_cell.data->end()) {
        Math::PolyLine3D outline;
        for (const S57Feature &f : covers->second)
            if (f.attributeText(QStringLiteral("CATCOV")) == QLatin1String("1"))
                for (const auto &[x, y] : f.points)
                    outline.addPoint(Math::Point3D(x, y, 0.0));
        outline.removeCollinearPoints(0.0);
        // Counted after the collinear points are gone: 5000 points keep their shape, while 5001
        // are replaced by the convex hull, which also covers the hollows of the outline.
        if (outline.count() > 5000)
            outline = outline.convexHull();
        for (const Math::Point3D &p : outline.points())
            m_cell.coverage.emplace_back(p.x, p.y);
    }
    // Closes the file; layer pointers taken from the data set are invalid from here on.
    d->dataset.reset();
    return !stopped;
}

// Returns true when the sink asked to stop, which ends the caller's layer loop. DSID is handled
// before the headerOnly test, so a header-only read still gets the data set name.
bool S57CellReader::Private::readLayer(
    S57Cell &cell, OGRLayer &layer, bool headerOnly, Util::IProgress &progress)
{
    const QString name = QString::fromUtf8(layer.GetLayerDefn()->GetName());
    layer.ResetReading();
    if (name == QLatin1String("DSID")) {
        OgrFeaturePtr first(layer.GetNextFeature(), &OGRFeature::DestroyFeature);
        if (first && first->GetDefnRef()) {
            // The attributes go into a throwaway feature because only the name is wanted; DSID
            // itself never enters the store.
            S57Feature scratch;
            readAttributes(*first, scratch);
            cell.name = scratch.attributeText(QStringLiteral("DSID_DSNM"));
            ++featuresRead;
        }
        return false;
    }
    if (headerOnly)
        return false;

    // Collected locally and moved into the store after the loop, even after a stop, so features
    // read so far are kept and a layer that yields none adds no empty entry.
    std::vector<S57Feature> kept;
    bool stop = false;
    while (!stop) {
        OgrFeaturePtr source(layer.GetNextFeature(), &OGRFeature::DestroyFeature);
        if (!source)
            break;
        // Records without geometry are not stored, yet they count as read below, since the total
        // includes them too.
        if (const OGRGeometry *geometry = source->GetGeometryRef()) {
            S57Feature feature;
            convertGeometry(*geometry, feature);
            feature.acronym = name;
            readAttributes(*source, feature);
            kept.push_back(std::move(feature));
        }
        ++featuresRead;
        // Drivers may meet more features than they counted: never past 100, never by 0.
        const uint64_t percent = totalFeatures == 0 ? 100 : std::min<uint64_t>(100, featuresRead * 100 / totalFeatures);
        // With 200 features in total, the 50th reports 50 * 100 / 200 = 25.
        stop = progress.setProgress(static_cast<int>(percent));
    }
    if (!kept.empty()) {
        auto &list = (*cell.data)[name];
        list.insert(list.end(), std::make_move_iterator(kept.begin()), std::make_move_iterator(kept.end()));
    }
    return stop;
}

// Fields that have a member of their own do not enter the attributes map, so looking up OBJNAM or
// SCAMIN there finds nothing.
void S57CellReader::Private::readAttributes(OGRFeature &source, S57Feature &feature)
{
    OGRFeatureDefn *definition = source.GetDefnRef();
    for (int i = 0; i < definition->GetFieldCount(); ++i) {
        // Unset fields are left out so that the getters of S57Feature can report them as absent,
        // and SCAMIN keeps its default of the largest double.
        if (!source.IsFieldSet(i))
            continue;
        const QString field = QString::fromUtf8(definition->GetFieldDefn(i)->GetNameRef());
        const QString value = QString::fromUtf8(source.GetFieldAsString(i));
        if (field == QLatin1String("SCAMIN"))
            feature.SCAMIN = value.toDouble();
        else if (field == QLatin1String("OBJL"))
            feature.OBJL = value.toInt();
        else if (field == QLatin1String("OBJNAM"))
            feature.OBJNAM = value;
        else if (field == QLatin1String("SCAMAX"))
            feature.SCAMAX = value.toDouble();
        else if (field == QLatin1String("DEPTH"))
            feature.DEPTH = value.toDouble();
        else
            feature.attributes[field] = value;
    }
}

void S57CellReader::Private::convertPart(const OGRGeometry &geometry, S57Feature &feature)
{
    // Flattening drops the Z and M flags, so a point with a height takes the same branch as a flat
    // one.
    switch (wkbFlatten(geometry.getGeometryType())) {
    case wkbPoint: {
        const auto &p = *geometry.toPoint();
        feature.points.emplace_back(p.getX(), p.getY());
        feature.geometryKind = S57Feature::Point;
        break;
    }
    case wkbLineString: {
        appendLineVertices(*geometry.toLineString(), feature.points);
        if (!feature.points.empty())
            feature.geometryKind = S57Feature::Line;
        break;
    }
    case wkbPolygon: {
        const auto &polygon = *geometry.toPolygon();
        feature.geometryKind = S57Feature::Area;
        const OGRLinearRing *outer = polygon.getExteriorRing();
        if (!outer)
            break;
        // The points hold the outer ring alone; holes are found only in the path.
        appendLineVertices(*outer, feature.points);
        const QPolygonF outerRing = ringPolygon(*outer);
        QPainterPath path;
        path.addPolygon(outerRing);
        QPainterPath holes;
        bool anyHole = false;
        for (int i = 0; i < polygon.getNumInteriorRings(); ++i) {
            const OGRLinearRing *inner = polygon.getInteriorRing(i);
            if (!inner || inner->getNumPoints() < 1)
                continue;
            QPolygonF hole = ringPolygon(*inner);
            // Each hole is made to run against the outer ring, whichever way the file stores it.
            if (isClockwise(hole) == isClockwise(outerRing))
                std::reverse(hole.begin(), hole.end());
            holes.addPolygon(hole);
            anyHole = true;
        }
        feature.path = anyHole ? path.subtracted(holes) : path;
        break;
    }
    case wkbMultiPoint: {
        const auto &collection = *geometry.toGeometryCollection();
        // Gathered in a feature of its own because every member sets the kind to Point; only the
        // coordinates are taken over.
        S57Feature part;
        for (int i = 0; i < collection.getNumGeometries(); ++i)
            convertPart(*collection.getGeometryRef(i), part);
        feature.points.insert(feature.points.end(), part.points.begin(), part.points.end());
        if (!feature.points.empty())
            feature.geometryKind = S57Feature::MultiPoint;
        break;
    }
    case wkbMultiLineString:
    case wkbMultiPolygon: {
        // Taken as lines: a multi-polygon has no line parts and so stays without geometry.
        const auto &collection = *geometry.toGeometryCollection();
        for (int i = 0; i < collection.getNumGeometries(); ++i) {
            const OGRGeometry *part = collection.getGeometryRef(i);
            if (part && wkbFlatten(part->getGeometryType()) == wkbLineString)
                appendLineVertices(*part->toLineString(), feature.points);
        }
        if (!feature.points.empty())
            feature.geometryKind = S57Feature::Line;
        break;
    }
    case wkbGeometryCollection:
    case wkbNone:
        break;
    default:
        qDebug() << "S-57 geometry type" << int(geometry.getGeometryType()) << "not read";
        break;
    }
}

void S57CellReader::Private::convertGeometry(const OGRGeometry &geometry, S57Feature &feature)
{
    convertPart(geometry, feature);
    // A polygon without an outer ring is marked Area but has no points, so the kind is put back
    // here. Such a feature keeps id 0, and readLayer still stores it.
    if (feature.points.empty())
        feature.geometryKind = S57Feature::NoGeometry;
    if (feature.geometryKind == S57Feature::NoGeometry)
        return;
    // Ids run from 1 in reading order across all layers of one read.
    feature.id = ++geometrySequence;
    // Seeded with the first point, so that the bounds hold the feature's own coordinates and
    // nothing else.
    Math::Rect2D bounds(feature.points.front().first, feature.points.front().second,
        feature.points.front().first, feature.points.front().second);
    for (const auto &[x, y] : feature.points)
        bounds.extendTo(x, y);
    feature.bounds = bounds;
}

} // namespace Tvl::Enc
