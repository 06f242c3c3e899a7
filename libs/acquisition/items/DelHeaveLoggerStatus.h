#pragma once

#include "data/IData.h"

#include <QString>

namespace Tvl::OrvixShared {

// What the delayed-heave logger is doing (kind 508).
class DelHeaveLoggerStatus : public Data::IData
{
public:
    static constexpr qint32 Kind = 508;

    enum State : qint32
    {
        NotUsed = 0,
        Caching = 1,
        Storing = 2,
        StoringLast = 3,
        Offline = 4
    };

    DelHeaveLoggerStatus() = default;
    ~DelHeaveLoggerStatus() override;

    QString statusText() const;

    qint32 getKind() const override;
    double getTime() const override;
    bool writeToStream(QDataStream &stream) const override;
    bool readFromStream(QDataStream &stream) override;
    void clear() override;

    double time = 0.0;
    qint32 state = NotUsed;
    qint32 seconds = 0; // seconds of data still needed
    QString file; // full path of the heave file being written
    qint64 fileSize = 0;
    qint64 cachedBytes = 0; // heave data held in memory
};

} // namespace Tvl::OrvixShared
