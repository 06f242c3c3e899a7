/*
 * Turns data items into links and searches lists of links by item id or by key. The helpers work
 * on lists passed in and keep no state, while canLink goes through the virtual linksFor, so its
 * answer depends on the concrete provider.
 */
#include "decode/formats/ConfigLinkProviderBase.h"

#include "data/ItemId.h"

namespace Tvl::Decode::Fmt {

ConfigLinkProviderBase::~ConfigLinkProviderBase() = default;

bool ConfigLinkProviderBase::canLink(qint32 itemId) const
{
    return itemId == 101 || itemId == 508 || itemId == 509 || !linksFor(itemId).isEmpty();
}

QList<ConfigLink> ConfigLinkProviderBase::linksWithItemId(
    const QList<ConfigLink> &links, qint32 itemId)
{
    QList<ConfigLink> found;
    for (const ConfigLink &link : links)
        if (link.itemId == itemId)
            found.append(link);
    return found;
}

ConfigLink ConfigLinkProviderBase::linkWithKey(const QList<ConfigLink> &links, const QString &key)
{
    // With duplicate keys the first link in list order wins.
    for (const ConfigLink &link : links)
        if (link.key == key)
            return link;
    return {};
}

void ConfigLinkProviderBase::appendLinks(
    QList<ConfigLink> &links, const std::vector<Data::ItemId> &items)
{
    for (const Data::ItemId &item : items)
        links.append({ item.itemType, item.name, QString::fromLatin1(item.typedKey()) });
}

} // namespace Tvl::Decode::Fmt
