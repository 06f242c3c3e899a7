#pragma once

#include "datareader/ItemDescriptor.h"

#include <vector>

// Where the data reader hands its findings: first the items that follow, then one record at a
// time. The record is the reader's and valid only during the call.
class IDataSink
{
public:
    virtual void setItems(const std::vector<Tvl::DAIF::ItemDescriptor> &items) = 0;
    virtual void addRecord(const Tvl::DAIF::Record &record) = 0;

protected:
    // Sinks are owned and destroyed as their own types, never through this interface.
    ~IDataSink() = default;
};
