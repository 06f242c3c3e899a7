#pragma once

#include "surveyconfig/settings/CustomItemSettings.h"

#include <map>
#include <vector>

class QXmlStreamReader;
class QXmlStreamWriter;

namespace Tvl::SurveyConfig {

// All custom items of a survey configuration by unique id, in id order.
class CustomItemSettingsCollection
{
public:
    using ItemMap = std::map<int32_t, CustomItemSettings>;

    CustomItemSettingsCollection() = default;
    CustomItemSettingsCollection(const CustomItemSettingsCollection &) = default;
    CustomItemSettingsCollection &operator=(const CustomItemSettingsCollection &) = default;
    virtual ~CustomItemSettingsCollection();

    virtual void reset();
    virtual void writeXml(QXmlStreamWriter &writer) const;
    // True when the element held at least one item definition.
    virtual bool readXml(QXmlStreamReader &reader);

    const ItemMap &getItemMap() const { return m_items; }
    // A default record when there is none with that id.
    CustomItemSettings getItemCopy(int32_t id) const;
    const CustomItemSettings *findItemSettings(int32_t id) const;
    CustomItemSettings *findItemSettings(int32_t id);
    int32_t maxId() const;
    int count() const { return static_cast<int>(m_items.size()); }

    void addItem(const CustomItemSettings &item);
    // Replaces any record of that id; the new record has no outputs.
    void setItem(int32_t type, int32_t id, const QString &name, const QVariantMap &details,
        const QVariantMap &translateTable);
    // Position in id order.
    bool removeAt(int index);
    CustomItemSettingsCollection collectionOfType(int32_t type) const;
    // Merges the editor's pages back: records kept by id and type take the
    // edited content, records no page holds go, new records get fresh ids.
    void applyEdits(const std::vector<CustomItemSettingsCollection> &pages);

    bool operator==(const CustomItemSettingsCollection &other) const;
    bool operator!=(const CustomItemSettingsCollection &other) const { return !(*this == other); }

private:
    ItemMap m_items;
};

} // namespace Tvl::SurveyConfig
