#pragma once

#include "decode/formats/ConfigLink.h"

#include <QList>
#include <QString>

#include <memory>
#include <vector>

namespace Tvl::Data {
struct ItemId;
}

namespace Tvl::Decode::Fmt {

// Lists the values of a survey configuration that stream fields can be linked to.
class ConfigLinkProviderBase
{
public:
    virtual ~ConfigLinkProviderBase();
    virtual std::shared_ptr<ConfigLinkProviderBase> clone() const = 0;
    virtual QString sourceName() const = 0;
    virtual QList<ConfigLink> links() const = 0;
    virtual QList<ConfigLink> linksFor(qint32 itemId) const = 0;
    // The empty link when no key matches exactly.
    virtual ConfigLink linkByKey(const QString &key) const = 0;
    // Time, date and text fields need no data item.
    virtual bool canLink(qint32 itemId) const;

protected:
    ConfigLinkProviderBase() = default;
    ConfigLinkProviderBase(const ConfigLinkProviderBase &) = default;
    ConfigLinkProviderBase &operator=(const ConfigLinkProviderBase &) = default;

    // The list work both providers share.
    static QList<ConfigLink> linksWithItemId(const QList<ConfigLink> &links, qint32 itemId);
    static ConfigLink linkWithKey(const QList<ConfigLink> &links, const QString &key);
    static void appendLinks(QList<ConfigLink> &links, const std::vector<Data::ItemId> &items);
};

using ConfigLinkProvider_Ptr = std::shared_ptr<ConfigLinkProviderBase>;

} // namespace Tvl::Decode::Fmt
