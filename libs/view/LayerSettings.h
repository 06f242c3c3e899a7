#pragma once

#include <QVariantMap>

#include <cstdint>
#include <memory>

namespace Tvl::View {

// What one layer of a view shows: identity, kind, two flags and the
// kind-specific properties.
class LayerSettings
{
public:
    LayerSettings() = default;
    LayerSettings(const LayerSettings &) = default;
    LayerSettings &operator=(const LayerSettings &) = default;
    virtual ~LayerSettings() = default;

    // The registered defaults of a kind; type-0 settings for an unknown kind.
    static LayerSettings defaultsFor(int kind);

    // A heap copy owned by the caller.
    virtual std::unique_ptr<LayerSettings> clone() const;
    // Missing keys give 0 or false; the rest of the map becomes the properties.
    virtual void fromVariantMap(const QVariantMap &map);
    virtual void setProperties(const QVariantMap &properties);
    // The properties, then "Type", "ID", "Visible" and "ReadOnly" over them.
    virtual QVariantMap toVariantMap() const;

    // Equal identity, kind, flags and properties.
    bool sameAs(const LayerSettings &other) const;

    int32_t ID = 0;
    int32_t Type = 0;
    bool Visible = true;
    bool ReadOnly = false;
    QVariantMap properties;
};

} // namespace Tvl::View
