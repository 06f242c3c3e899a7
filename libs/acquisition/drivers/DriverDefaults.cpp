#include "acquisition/drivers/DriverDefaults.h"

#include "surveyconfig/systems/SystemKind.h"

namespace Tvl::OrvixShared {

QString driverFileForFileType(int rawFileType)
{
    switch (rawFileType) {
    case RawFileTypes::KongsbergAll:
        return QStringLiteral("OrvixDrv_KongsbergEM.dll");
    case RawFileTypes::Pds:
    case RawFileTypes::S7k:
        return QStringLiteral("OrvixDrv_ResonSeabat7K.dll");
    case RawFileTypes::GeoSwath:
        return QStringLiteral("OrvixDrv_GeoSwath.dll");
    case RawFileTypes::KongsbergKmAll:
        return QStringLiteral("OrvixDrv_KongsbergKmAll.dll");
    case RawFileTypes::Jsf:
        return QStringLiteral("OrvixDrv_EdgeTech.dll");
    case RawFileTypes::Wassp:
    default:
        return QStringLiteral("OrvixDrv_WASSP.dll");
    }
}

QString defaultDriverForSystemKind(int systemKind, int rawFileType)
{
    switch (systemKind) {
    case SurveyConfig::SystemKindMultibeam:
        return driverFileForFileType(rawFileType);
    case SurveyConfig::SystemKindSinglebeam:
        return QStringLiteral("OrvixDrv_OdomEchotracMk3.dll");
    case SurveyConfig::SystemKindLaser:
        return QStringLiteral("OrvixDrv_Velodyne.dll");
    default:
        return QStringLiteral("OrvixDrv_NMEA.dll");
    }
}

} // namespace Tvl::OrvixShared
