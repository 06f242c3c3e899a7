#include "geodesy/export/VectorExporter.h"

#include "geodesy/GdalDrivers.h"
#include "geodesy/GdalErrorScope.h"
#include "geodesy/GdalRegistration.h"
#include "geodesy/GeoTransform.h"
#include "geodesy/GeodesyLog.h"
#include "geodesy/export/StagedOutput.h"
#include "geodesy/export/sFeatureStyle.h"
#include "util/areas/CadObject.h"

#include <gdal_priv.h>
#include <ogrsf_frmts.h>

namespace Tvl {
namespace GDALWrapper {

namespace {

struct DatasetCloser
{
    void operator()(GDALDataset *dataset) const { GDALClose(dataset); }
};

struct FeatureDestroyer
{
    void operator()(OGRFeature *feature) const { OGRFeature::DestroyFeature(feature); }
};

using FeaturePtr = std::unique_ptr<OGRFeature, FeatureDestroyer>;

} // namespace

struct VectorExporter::Private
{
    bool gmlOrKml = false;
    bool dxf = false;
    bool notShapefile = false;
    GDALDriver *driver = nullptr;
    std::unique_ptr<GDALDataset, DatasetCloser> dataset;
    OGRLayer *layer = nullptr; // owned by the dataset
    std::unique_ptr<GeoTransform> toWgs84;
    // The file and what the driver writes beside it, until close() moves them in.
    std::unique_ptr<StagedOutput> staging;
    QString errorText;

    bool ensureLayer();
    // A layer or feature the disk refused is told by close(), which names the file and the reason.
    bool refusedByDisk() const { return staging && staging->writeRefused(); }
    Math::Point3D output(const Math::Point3D &vertex) const;
    FeaturePtr newFeature(const QString &name) const;
    bool write(OGRFeature &feature);
};

bool VectorExporter::Private::ensureLayer()
{
    if (!dataset)
        return false;
    if (layer != nullptr)
        return true;
    // Heights are kept: a layer without z would drop them in a shapefile.
    layer = dataset->CreateLayer("point_out", nullptr, wkbLineString25D, nullptr);
    if (layer == nullptr)
        return false;
    if (layer->GetLayerDefn()->GetFieldCount() == 0) {
        OGRFieldDefn field("Name", OFTString);
        field.SetWidth(32);
        if (layer->CreateField(&field, TRUE) != OGRERR_NONE)
            return false;
    }
    return true;
}

Math::Point3D VectorExporter::Private::output(const Math::Point3D &vertex) const
{
    Math::Point3D point = vertex;
    if (toWgs84 && gmlOrKml)
        toWgs84->transform(point);
    return point;
}

FeaturePtr VectorExporter::Private::newFeature(const QString &name) const
{
    FeaturePtr feature(OGRFeature::CreateFeature(layer->GetLayerDefn()));
    if (!feature)
        return feature;
    const QByteArray text = name.toUtf8();
    for (const char *field : { "Name", "Text" }) {
        const int index = feature->GetFieldIndex(field);
        if (index >= 0)
            feature->SetField(index, text.constData());
    }
    return feature;
}

bool VectorExporter::Private::write(OGRFeature &feature)
{
    feature.SetFID(OGRNullFID);
    return layer->CreateFeature(&feature) == OGRERR_NONE || refusedByDisk();
}

VectorExporter::VectorExporter(const Math::CRSDef &crs)
    : d(std::make_unique<Private>())
{
    Tvl::GDALWrapper::registerGdalDrivers();
    if (crs.kind != Math::CRSDef::KindNone)
        d->toWgs84 = std::make_unique<GeoTransform>(crs, Math::CRSDef(4326), 1);
}

VectorExporter::~VectorExporter()
{
    close();
}

bool VectorExporter::create(const QString &path, const QString &driverName)
{
    close();
    d->errorText.clear();
    GdalErrorScope errors;
    d->driver = GetGDALDriverManager()->GetDriverByName(driverName.toUtf8().constData());
    if (d->driver == nullptr) {
        qCDebug(lcGeodesy) << "No vector driver" << driverName;
        return false;
    }
    d->gmlOrKml = isGmlOrKml(driverName);
    d->dxf = isDxfDriver(driverName);
    d->notShapefile = isNotShapefileDriver(driverName);
    // An existing file stays until the new one is complete.
    d->staging = std::make_unique<StagedOutput>(path);
    if (d->staging->isValid())
        d->dataset.reset(d->driver->Create(
            d->staging->path().toUtf8().constData(), 0, 0, 0, GDT_Unknown, nullptr));
    if (!d->dataset) {
        d->errorText = d->staging->isValid() ? errors.lastError() : d->staging->errorString();
        d->staging.reset();
        qCDebug(lcGeodesy) << "Cannot create" << path << errors.lastError();
    }
    return isOpen();
}

bool VectorExporter::addLine(
    const Math::PolyLine3D &line, const QString &name, const QColor &colour)
{
    GdalErrorScope errors;
    if (!d->ensureLayer())
        return d->refusedByDisk();
    FeaturePtr feature = d->newFeature(name);
    if (!feature)
        return false;
    sFeatureStyle style;
    style.penColor = colour;
    style.labelColor = colour;
    feature->SetStyleString(style.styleString(QString()).toUtf8().constData());

    if (line.count() == 1 && d->notShapefile) {
        const Math::Point3D p = d->output(line.at(0));
        OGRPoint point(p.x, p.y, p.z);
        feature->SetGeometry(&point);
    } else {
        OGRLineString lineString;
        for (const Math::Point3D &vertex : line.points()) {
            const Math::Point3D p = d->output(vertex);
            lineString.addPoint(p.x, p.y, p.z);
        }
        if (line.count() == 1) {
            const Math::Point3D p = d->output(line.at(0));
            lineString.addPoint(p.x, p.y, p.z + 0.001);
        }
        feature->SetGeometry(&lineString);
    }
    bool ok = d->write(*feature);

    if (d->dxf && !line.isEmpty()) {
        style.labelSize = 1.0;
        style.labelAngle = 0.0;
        feature->SetStyleString(style.styleString(name).toUtf8().constData());
        const Math::Point3D p = d->output(line.at(0));
        OGRPoint point(p.x, p.y, p.z);
        feature->SetGeometry(&point);
        ok = d->write(*feature);
    }
    if (!ok)
        qCDebug(lcGeodesy) << "Feature refused:" << errors.lastError();
    return ok;
}

bool VectorExporter::addCadObject(const Util::CadObject &object)
{
    GdalErrorScope errors;
    if (!d->ensureLayer())
        return d->refusedByDisk();
    FeaturePtr feature = d->newFeature(object.name);
    if (!feature)
        return false;
    feature->SetStyleString(
        sFeatureStyle(object.style).styleString(object.name).toUtf8().constData());
    const Math::Point3D p = d->output(object.centre());
    OGRPoint point(p.x, p.y, p.z);
    feature->SetGeometry(&point);
    const bool ok = d->write(*feature);
    if (!ok)
        qCDebug(lcGeodesy) << "Feature refused:" << errors.lastError();
    return ok;
}

bool VectorExporter::close()
{
    d->layer = nullptr;
    if (!d->dataset)
        return true;
    GdalErrorScope errors;
    d->dataset.reset();
    d->errorText = errors.lastError();
    const bool written
        = (d->errorText.isEmpty() || d->staging->writeRefused()) && d->staging->moveIn(&d->errorText);
    d->staging.reset();
    if (!written)
        qCDebug(lcGeodesy) << "Not written:" << d->errorText;
    return written;
}

void VectorExporter::discard()
{
    d->layer = nullptr;
    d->dataset.reset();
    d->staging.reset();
}

QString VectorExporter::errorText() const
{
    return d->errorText;
}

bool VectorExporter::isOpen() const
{
    return d->dataset != nullptr;
}

} // namespace GDALWrapper
} // namespace Tvl
