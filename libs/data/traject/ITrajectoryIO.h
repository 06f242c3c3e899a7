#pragma once

#include "data/traject/FileInfo.h"

#include <QString>
#include <QVariantMap>

#include <memory>

namespace Tvl::Util {
class IProgress;
}

namespace Tvl::Traject {

class Trajectory;

// Reader and writer of one trajectory file format.
class ITrajectoryIO
{
public:
    virtual ~ITrajectoryIO();

    virtual QString fileSuffix() const = 0;
    virtual FileInfo open(const QString &path, bool forReading) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    // Returns the reference time actually used; 0 for formats without relative times.
    virtual double setReferenceTime(double time);
    // At most one record per 1 / rate seconds; 0 keeps every record.
    virtual void setUpdateRateLimit(double rateHz);
    virtual void setImportSettings(const QVariantMap &settings);
    // Times of exactly 0 leave that side of the window open. A true answer of the progress
    // stops the read; what was stored by then stays.
    virtual bool read(Trajectory &trajectory, double startTime, double endTime,
        Util::IProgress *progress = nullptr);
    virtual bool write(Trajectory &trajectory);
    // Of the last read, for the user: empty when it read what the file held, else names the
    // file and what was not read.
    virtual QString readError() const;

protected:
    ITrajectoryIO() = default;
    ITrajectoryIO(const ITrajectoryIO &) = default;
    ITrajectoryIO &operator=(const ITrajectoryIO &) = default;
};

using ITrajectoryIO_Ptr = std::shared_ptr<ITrajectoryIO>;

} // namespace Tvl::Traject
