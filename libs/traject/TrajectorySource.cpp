/*
 * Chooses a reader from the file name and gets it ready for use. The TrajectorySource constructor
 * creates the reader, applies the settings, opens the file and keeps the summary in itself,
 * leaving the reader open for a later read. readTrajectoryFileInfo() takes the same path but
 * closes the reader again.
 */
#include "traject/TrajectorySource.h"

#include "data/traject/IO.h"
#include "data/traject/TrajectoryFormats.h"
#include "traject/ANPPIO.h"
#include "traject/ASCII_IO.h"
#include "traject/NRCanadaPPP.h"
#include "traject/OxtsIO.h"
#include "traject/PosMVIO.h"
#include "traject/SBETIO.h"
#include "traject/TerraPosNMA.h"

namespace Tvl::Traject {

ITrajectoryIO_Ptr createTrajectoryIO(const QString &path)
{
    switch (formatFromFileName(path)) {
    case FormatTvl:
        return std::make_shared<IO>();
    case FormatSbet:
        return std::make_shared<SBETIO>();
    case FormatMcom:
        return std::make_shared<OxtsIO>(OxtsIO::Mode::Mcom);
    case FormatNcom:
        return std::make_shared<OxtsIO>(OxtsIO::Mode::Ncom);
    case FormatTerraPos:
        return std::make_shared<TerraPosNMA>();
    case FormatNrcanPpp:
        return std::make_shared<NRCanadaPPP>();
    case FormatPosMv:
        return std::make_shared<PosMVIO>(PosMVIO::navigationGroup);
    case FormatAnpp:
        return std::make_shared<ANPPIO>();
    default:
        return std::make_shared<ASCII_IO>();
    }
}

TrajectorySource::TrajectorySource(const QString &path, bool readInformation, double referenceTime,
    double maxRate, const QVariantMap &importSettings)
    : io(createTrajectoryIO(path))
{
    if (!importSettings.isEmpty())
        io->setImportSettings(importSettings);
    // Must come before open(): SBETIO, for one, derives the week from the file's time when no
    // reference time is set, and its summary times depend on it.
    if (referenceTime != 0.0)
        io->setReferenceTime(referenceTime);
    io->setUpdateRateLimit(maxRate);
    // Fills the FileInfo base of this object, so the source can be used as the summary itself.
    static_cast<FileInfo &>(*this) = io->open(path, readInformation);
}

FileInfo readTrajectoryFileInfo(
    const QString &path, double referenceTime, const QVariantMap &importSettings)
{
    // True is needed to get a summary, as SBETIO returns from open() without touching the file
    // otherwise. The rate of 0.0 means no limit.
    TrajectorySource source(path, true, referenceTime, 0.0, importSettings);
    source.io->close();
    // Copies only the FileInfo part; the reader pointer goes away with source.
    return source;
}

} // namespace Tvl::Traject
