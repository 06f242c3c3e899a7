#include "decode/export/PointExporterFactory.h"

#include "decode/export/PointExporterBBHSbe.h"
#include "decode/export/PointExporterGeneral.h"
#include "decode/export/PointExporterGsf.h"
#include "decode/export/PointExporterHypackHs2.h"
#include "decode/export/PointExporterKMAll.h"
#include "decode/export/PointExporterKongsbergAll.h"
#include "decode/export/PointExporterWASSP.h"
#include "decode/files/FileTypes.h"
#include "decode/formats/CodecBBHSbe.h"
#include "decode/las/PointExporterLas.h"
#include "decode/pds/ResultExporter.h"
#include "geodesy/CrsText.h"
#include "geodesy/GeoTransform.h"

namespace Tvl::Decode {

std::unique_ptr<IPointExporter> createPointExporter(
    int fileKind, const Math::CRSDef &projectCrs, const ICodecOptions *options)
{
    std::unique_ptr<IPointExporter> exporter;
    switch (fileKind) {
    case FileType::TvlResult:
    case FileType::Fau:
    case FileType::Xyz:
    case FileType::UserAscii:
    case FileType::Mbes:
    case FileType::GeoSwathSff:
        exporter = std::make_unique<PointExporterGeneral>(fileKind, options);
        break;
    case FileType::Gsf:
        exporter = std::make_unique<PointExporterGsf>(GDALWrapper::crsDisplayText(projectCrs));
        break;
    case FileType::KongsbergAll:
        exporter = std::make_unique<PointExporterKongsbergAll>();
        break;
    case FileType::HypackHs2:
        exporter = std::make_unique<PointExporterHypackHs2>();
        break;
    case FileType::Pds:
        exporter = std::make_unique<PDS::ResultExporter>();
        break;
    case FileType::KongsbergKmAll:
        exporter = std::make_unique<PointExporterKMAll>();
        break;
    case FileType::RwsRaai:
    case FileType::RwsRaaiBbh:
    case FileType::RwsRaai2:
        exporter = std::make_unique<PointExporterBBHSbe>(CodecBBHSbe::modeForFileType(fileKind));
        break;
    case FileType::Wassp:
        exporter = std::make_unique<PointExporterWASSP>();
        break;
    case FileType::Las:
    case FileType::Laz:
        exporter = std::make_unique<PointExporterLas>(fileKind == FileType::Laz);
        break;
    default:
        return nullptr;
    }
    // From the project's coordinates to WGS 84 longitude and latitude.
    exporter->setGeoTransform(
        GDALWrapper::sharedGeoTransform(projectCrs, Math::CRSDef::wgs84(), 1));
    return exporter;
}

} // namespace Tvl::Decode
