#pragma once

#include "data/IData.h"

#include <vector>

namespace Tvl::OrvixShared {

// A request of the ping display to change blocking limits of the echo-sounder processing
// settings (kind 507). It travels only on the bus: it is never written to a stream.
class EsProcSettingsChangeRequest : public Data::IData
{
public:
    static constexpr qint32 Kind = 507;

    // One limit pair of one system; the two ends need not be ordered.
    struct Entry
    {
        qint32 systemId = 0;
        // An eBlockingParameter value: 1 depth, 2 slant range, 3 across track, 4 sector.
        qint32 parameter = 0;
        double minimum = 0.0;
        double maximum = 0.0;
    };

    EsProcSettingsChangeRequest() = default;
    ~EsProcSettingsChangeRequest() override;

    qint32 getKind() const override;
    double getTime() const override { return time; }
    bool writeToStream(QDataStream &stream) const override;
    bool readFromStream(QDataStream &stream) override;
    double getTimeTag() const override { return time; }
    double getDecodedTime() const override { return time; }
    bool isValid() const override { return true; }
    void clear() override;
    bool getItemIds(std::vector<Data::ItemId> &ids) const override;
    bool getItemValue(const Data::ItemId &id, Data::ItemValue &value) const override;

    double time = 0.0;
    std::vector<Entry> entries;
};

} // namespace Tvl::OrvixShared
