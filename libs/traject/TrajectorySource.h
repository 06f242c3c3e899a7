#pragma once

#include "data/traject/FileInfo.h"
#include "data/traject/ITrajectoryIO.h"

#include <QString>
#include <QVariantMap>

namespace Tvl::Traject {

// The reader for a trajectory file by its name, set up and opened, with what opening told.
struct TrajectorySource : FileInfo
{
    TrajectorySource() = default;
    TrajectorySource(const QString &path, bool readInformation, double referenceTime,
        double maxRate, const QVariantMap &importSettings);

    ITrajectoryIO_Ptr io;
};

// The reader of a file by its suffix; user-defined ASCII for any suffix not known.
ITrajectoryIO_Ptr createTrajectoryIO(const QString &path);
// Opens the file for its summary only and closes it again.
FileInfo readTrajectoryFileInfo(
    const QString &path, double referenceTime, const QVariantMap &importSettings);

} // namespace Tvl::Traject
