#pragma once

#include "decode/formats/ConfigLinkProviderBase.h"

#include <QList>

#include <memory>

namespace Tvl::Decode::Fmt::Testing {

// One link per item id of its list, named "Item <id>" and keyed "K<id>"; a second link for
// the ids listed twice.
class TestLinkProvider : public ConfigLinkProviderBase
{
public:
    explicit TestLinkProvider(const QList<qint32> &itemIds)
    {
        for (const qint32 id : itemIds) {
            const int n = static_cast<int>(linksFor(id).size());
            const QString suffix = n == 0 ? QString() : QStringLiteral("_%1").arg(n + 1);
            m_links.append({ id, QStringLiteral("Item %1%2").arg(id).arg(suffix),
                QStringLiteral("K%1%2").arg(id).arg(suffix) });
        }
    }
    std::shared_ptr<ConfigLinkProviderBase> clone() const override
    {
        return std::make_shared<TestLinkProvider>(*this);
    }
    QString sourceName() const override { return {}; }
    QList<ConfigLink> links() const override { return m_links; }
    QList<ConfigLink> linksFor(qint32 itemId) const override
    {
        return linksWithItemId(m_links, itemId);
    }
    ConfigLink linkByKey(const QString &key) const override { return linkWithKey(m_links, key); }

private:
    QList<ConfigLink> m_links;
};

} // namespace Tvl::Decode::Fmt::Testing
