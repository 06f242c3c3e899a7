#pragma once

#include "data/raw/RawData.h"

#include <QString>

namespace Tvl::Data {

// A time message of a device: its decoded time, the seconds since start-up at which it
// was read, and the message text.
class RawDataTime : public RawData
{
public:
    RawDataTime();
    ~RawDataTime() override;

    qint32 getKind() const override;
    void clear() override;

    void setSecondsSinceStart(double seconds);
    double getSecondsSinceStart() const;
    void setTimeInfo(const QString &text);
    QString getTimeInfoText() const;

private:
    void restoreRecords();
};

} // namespace Tvl::Data
