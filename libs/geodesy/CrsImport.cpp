#include "geodesy/CrsImport.h"

#include "geodesy/GdalErrorScope.h"
#include "geodesy/Proj4Srs.h"

#include <cpl_conv.h>
#include <ogr_spatialref.h>
#include <proj.h>

#include <array>

namespace Tvl {
namespace GDALWrapper {

namespace {

int exportProj4(const OGRSpatialReference &srs, QString &definition)
{
    char *text = nullptr;
    const OGRErr err = srs.exportToProj4(&text);
    if (err == OGRERR_NONE && text != nullptr)
        definition = QString::fromLatin1(text);
    CPLFree(text);
    return err;
}

bool namesDatumShift(const QString &proj4)
{
    return proj4.contains(QLatin1String("+towgs84=")) || proj4.contains(QLatin1String("+nadgrids="))
        || proj4.contains(QLatin1String("+datum="));
}

// The seven position-vector values of PROJ's first operation from the system's geographic
// system to WGS 84, when that operation is a Helmert shift.
bool preferredTowgs84(const OGRSpatialReference &srs, std::array<double, 7> &values)
{
    OGRSpatialReference geographic;
    if (geographic.CopyGeogCSFrom(&srs) != OGRERR_NONE)
        return false;
    char *wkt = nullptr;
    const char *const options[] = { "FORMAT=WKT2_2019", nullptr };
    if (geographic.exportToWkt(&wkt, options) != OGRERR_NONE || wkt == nullptr) {
        CPLFree(wkt);
        return false;
    }
    PJ_CONTEXT *ctx = proj_context_create();
    proj_context_set_enable_network(ctx, 0);
    PJ *source = proj_create(ctx, wkt);
    CPLFree(wkt);
    PJ *target = proj_create(ctx, "EPSG:4326");
    bool found = false;
    if (source != nullptr && target != nullptr) {
        PJ_OPERATION_FACTORY_CONTEXT *factory = proj_create_operation_factory_context(ctx, nullptr);
        proj_operation_factory_context_set_spatial_criterion(
            ctx, factory, PROJ_SPATIAL_CRITERION_PARTIAL_INTERSECTION);
        proj_operation_factory_context_set_grid_availability_use(
            ctx, factory, PROJ_GRID_AVAILABILITY_DISCARD_OPERATION_IF_MISSING_GRID);
        PJ_OBJ_LIST *operations = proj_create_operations(ctx, source, target, factory);
        if (operations != nullptr && proj_list_get_count(operations) > 0) {
            PJ *first = proj_list_get(ctx, operations, 0);
            found = first != nullptr
                && proj_coordoperation_get_towgs84_values(ctx, first, values.data(), 7, 0) == 1;
            proj_destroy(first);
        }
        proj_list_destroy(operations);
        proj_operation_factory_context_destroy(factory);
    }
    proj_destroy(target);
    proj_destroy(source);
    proj_context_destroy(ctx);
    return found;
}

int exportWithShift(OGRSpatialReference &srs, QString &definition)
{
    const int err = exportProj4(srs, definition);
    if (err != OGRERR_NONE || namesDatumShift(definition))
        return err;
    std::array<double, 7> values {};
    if (!preferredTowgs84(srs, values))
        return err;
    OGRSpatialReference shifted(srs);
    QString withShift;
    if (shifted.SetTOWGS84(values[0], values[1], values[2], values[3], values[4], values[5], values[6])
            == OGRERR_NONE
        && exportProj4(shifted, withShift) == OGRERR_NONE && namesDatumShift(withShift))
        definition = withShift;
    return OGRERR_NONE;
}

} // namespace

int proj4FromEpsgCode(int code, QString &definition)
{
    GdalErrorScope quiet;
    OGRSpatialReference srs;
    srs.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    const OGRErr err = srs.importFromEPSG(code);
    if (err != OGRERR_NONE)
        return err;
    return exportWithShift(srs, definition);
}

int proj4FromWktText(const QString &wkt, QString &definition)
{
    GdalErrorScope quiet;
    OGRSpatialReference srs;
    srs.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    const QByteArray latin1 = wkt.toLatin1();
    const OGRErr err = srs.importFromWkt(latin1.constData());
    if (err != OGRERR_NONE)
        return err;
    return exportWithShift(srs, definition);
}

int checkProj4Text(const QString &text)
{
    OGRSpatialReference srs;
    return importProj4(srs, text);
}

} // namespace GDALWrapper
} // namespace Tvl
