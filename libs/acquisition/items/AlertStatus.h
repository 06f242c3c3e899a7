#pragma once

#include "acquisition/items/AlertStatusEntry.h"
#include "data/IData.h"

#include <QVector>

namespace Tvl::OrvixShared {

// State of all evaluated alerts at one moment (kind 506), in the alerts'
// priority order.
class AlertStatus : public Data::IData
{
public:
    static constexpr qint32 Kind = 506;
    // Item types offered for formatting.
    static constexpr qint32 ItemAlertActive = 220;
    static constexpr qint32 ItemAlertText = 221;
    // Decimals of an entry's value where the alert set no text of its own.
    static constexpr int valueDecimals = 3;

    AlertStatus() = default;
    ~AlertStatus() override;

    // Every entry without data; sent so while the acquisition is offline.
    void markAllNoData();
    // The first entry whose state is not 0, null when none.
    const AlertStatusEntry *firstActive() const;

    qint32 getKind() const override;
    double getTime() const override;
    bool writeToStream(QDataStream &stream) const override;
    bool readFromStream(QDataStream &stream) override;
    void clear() override;
    // Index 0 stands for any alert, an alert id for that alert.
    bool getItemIds(std::vector<Data::ItemId> &ids) const override;
    bool getItemValue(const Data::ItemId &id, Data::ItemValue &value) const override;

    bool online = false;
    double time = 0.0;
    QVector<AlertStatusEntry> entries;
};

} // namespace Tvl::OrvixShared
