#pragma once

#include "data/ItemId.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace Tvl::SurveyConfig {

class SurveyConfiguration;

// The catalogue of selectable values that a configuration will deliver: one
// item id with a display name for every value of its raw data, results,
// custom items, status items and alerts. Reads the configuration at every
// call and must not outlive it.
class ItemCreator
{
public:
    // Bits of getItems.
    enum eItemGroup : uint32_t
    {
        GroupRawData = 0x01,
        GroupResults = 0x02,
        GroupLineOffset = 0x04,
        GroupStatus = 0x08,
        // Selects nothing: one custom item must not be offered as another's input.
        GroupCustomItems = 0x10,
        GroupAlerts = 0x20
    };

    explicit ItemCreator(const SurveyConfiguration &configuration);
    virtual ~ItemCreator();

    ItemCreator(const ItemCreator &) = delete;
    ItemCreator &operator=(const ItemCreator &) = delete;

    std::vector<Data::ItemId> getItems(uint32_t groups) const;

    std::vector<Data::ItemId> createRawDataItems() const;
    std::vector<Data::ItemId> createResultItems(
        bool lineOffset, bool gridAndLogger, bool customItems, bool alerts) const;
    std::vector<Data::ItemId> createCustomItemItems() const;
    std::vector<Data::ItemId> createLineOffsetItems() const;
    std::vector<Data::ItemId> createStatusItems() const;
    std::vector<Data::ItemId> createAlertItems() const;

    // prefix + " - " + the item type's name, or the name alone for an empty prefix.
    static void nameItem(const QString &prefix, Data::ItemId &item);
    static void nameItems(const QString &prefix, std::vector<Data::ItemId> &items);
    // The prefix is the name of the location the item's third id names, or
    // else the vehicle's name.
    void nameVehicleItems(const QString &vehicleName, std::vector<Data::ItemId> &items) const;

private:
    const SurveyConfiguration &m_configuration;
};

} // namespace Tvl::SurveyConfig
