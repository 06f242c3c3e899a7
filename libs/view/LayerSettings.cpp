/*
 * Turns one layer's settings into a single variant map and back, and copies and compares them. In
 * the map the four fixed fields stand beside the kind's own properties; reading splits them apart
 * and writing merges them again.
 */
#include "view/LayerSettings.h"

#include "view/LayerKindRegistry.h"

namespace Tvl::View {

namespace {
const QString kType = QStringLiteral("Type");
const QString kId = QStringLiteral("ID");
const QString kVisible = QStringLiteral("Visible");
const QString kReadOnly = QStringLiteral("ReadOnly");
} // namespace

LayerSettings LayerSettings::defaultsFor(int kind)
{
    return LayerKindRegistry::instance().defaults(kind);
}

std::unique_ptr<LayerSettings> LayerSettings::clone() const
{
    // Makes a plain LayerSettings, so a derived class has to override this to keep its own part.
    return std::make_unique<LayerSettings>(*this);
}

void LayerSettings::fromVariantMap(const QVariantMap &map)
{
    Type = map.value(kType).toInt();
    ID = map.value(kId).toInt();
    // An entry read from an empty map is therefore hidden, although a default-built one is
    // visible.
    Visible = map.value(kVisible).toBool();
    ReadOnly = map.value(kReadOnly).toBool();
    properties = map;
    // Left in, the four keys would be second copies that go stale when a field changes, and sameAs
    // would compare them.
    properties.remove(kId);
    properties.remove(kType);
    properties.remove(kVisible);
    properties.remove(kReadOnly);
}

void LayerSettings::setProperties(const QVariantMap &newProperties)
{
    properties = newProperties;
}

QVariantMap LayerSettings::toVariantMap() const
{
    QVariantMap map = properties;
    map.insert(kType, Type);
    map.insert(kId, ID);
    map.insert(kVisible, Visible);
    map.insert(kReadOnly, ReadOnly);
    return map;
}

bool LayerSettings::sameAs(const LayerSettings &other) const
{
    return ID == other.ID && Type == other.Type && Visible == other.Visible
        && ReadOnly == other.ReadOnly && properties == other.properties;
}

} // namespace Tvl::View
