#pragma once

#include "data/IRawData.h"
#include "util/TimeStamp.h"

namespace Tvl::Data {

// What every decoded raw item of one device and instant carries: its source (system and
// observation or slot), its decoded time, the time tag and which of the two counts.
class RawDataBase : public IRawData
{
public:
    Source &getSource() override;
    const Source &getSource() const override;

    void setTimeTag(double seconds) override;
    void setDecodedTime(double seconds) override;
    void clearDecodedTime() override;
    void setUseTimeTag(bool use) override;
    // The time tag when it counts, else the decoded time.
    double getTime() const override;
    double getTimeTag() const override;
    double getDecodedTime() const override;
    // Valid once a decoded time is set.
    bool isValid() const override;

    bool useTimeTag() const { return m_useTimeTag; }
    bool hasDecodedTime() const { return m_decodedTime.isValid(); }

protected:
    RawDataBase() = default;
    RawDataBase(qint32 sourceId, qint32 slot)
        : m_source(sourceId, slot)
    { }

    Source m_source { 0, 0 };
    bool m_useTimeTag = false;
    Util::TimeStamp m_decodedTime;
    Util::TimeStamp m_timeTag;
};

} // namespace Tvl::Data
