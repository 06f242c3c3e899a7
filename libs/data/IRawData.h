#pragma once

#include "data/IData.h"

#include <QStringList>

#include <memory>
#include <utility>

namespace Tvl::Data {

struct RawDataRouting;

// Decoded sensor data of one device and one instant.
class IRawData : public IData
{
public:
    // (sourceId, slot): device id and slot as decoded; system id and 0 or the
    // observation id once assigned to a survey system.
    using Source = std::pair<qint32, qint32>;

    ~IRawData() override;

    qint32 getSourceId() const override;

    virtual Source &getSource() = 0;
    virtual const Source &getSource() const = 0;
    // 1 assigned, 0 no system, -1 system disabled, -2 no observation.
    virtual qint32 assignSystem(const RawDataRouting &routing) = 0;
    virtual void setTimeTag(double seconds) = 0;
    virtual void setDecodedTime(double seconds) = 0;
    virtual void clearDecodedTime() = 0;
    virtual void setUseTimeTag(bool use) = 0;
    virtual QStringList toStringList() const = 0;

protected:
    IRawData() = default;
    IRawData(const IRawData &) = default;
    IRawData &operator=(const IRawData &) = default;

    // Assignment of a kind that keeps no value records: the system id goes into the
    // source id and the observation of the given type on the item's slot into the slot.
    static qint32 assignToObservation(
        const RawDataRouting &routing, Source &source, qint32 kind, qint32 obsType);
};

using IRawData_Ptr = std::shared_ptr<IRawData>;

} // namespace Tvl::Data
