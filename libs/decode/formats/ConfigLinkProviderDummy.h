#pragma once

#include "decode/formats/ConfigLinkProviderBase.h"

namespace Tvl::Decode::Fmt {

// Offers no configuration items, so a format editor with it links no field to one.
class ConfigLinkProviderDummy : public ConfigLinkProviderBase
{
public:
    ~ConfigLinkProviderDummy() override;

    std::shared_ptr<ConfigLinkProviderBase> clone() const override;
    QString sourceName() const override { return {}; }
    QList<ConfigLink> links() const override { return {}; }
    QList<ConfigLink> linksFor(qint32) const override { return {}; }
    ConfigLink linkByKey(const QString &) const override { return {}; }
};

} // namespace Tvl::Decode::Fmt
