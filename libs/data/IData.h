#pragma once

#include <QtGlobal>

#include <memory>
#include <utility>
#include <vector>

class QDataStream;

namespace Tvl::Data {

struct ItemId;
struct ItemValue;

// Base of every data item moved between modules, written to files and shown in displays.
class IData
{
public:
    virtual ~IData();

    virtual qint32 getKind() const = 0;
    virtual qint32 getSourceId() const;
    virtual double getTime() const;
    virtual bool writeToStream(QDataStream &stream) const;
    virtual bool readFromStream(QDataStream &stream);
    virtual double getTimeTag() const;
    virtual double getDecodedTime() const;
    virtual bool isValid() const;
    // (start, end) of the item's time span; the offset is left to the kinds that use it.
    virtual std::pair<double, double> getTimeRange(double offset) const;
    // Returns the item to its freshly constructed state.
    virtual void clear() = 0;
    virtual bool getItemIds(std::vector<ItemId> &ids) const;
    virtual bool getItemValue(const ItemId &id, ItemValue &value) const;

protected:
    IData() = default;
    IData(const IData &) = default;
    IData &operator=(const IData &) = default;
};

using IData_Ptr = std::shared_ptr<IData>;

} // namespace Tvl::Data
