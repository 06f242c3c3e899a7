#include "decode/formats/ConfigLinkProviderSC.h"

#include "surveyconfig/ItemCreator.h"
#include "surveyconfig/SurveyConfiguration.h"

#include <QFileInfo>

namespace Tvl::Decode::Fmt {

ConfigLinkProviderSC::ConfigLinkProviderSC()
    : m_config(std::make_shared<SurveyConfig::SurveyConfiguration>())
{ }

ConfigLinkProviderSC::ConfigLinkProviderSC(const SurveyConfig::SurveyConfiguration &configuration)
    : m_config(std::make_shared<SurveyConfig::SurveyConfiguration>(configuration))
{
    buildLinks();
}

ConfigLinkProviderSC::~ConfigLinkProviderSC() = default;

std::shared_ptr<ConfigLinkProviderBase> ConfigLinkProviderSC::clone() const
{
    return std::make_shared<ConfigLinkProviderSC>(*this);
}

QString ConfigLinkProviderSC::sourceName() const
{
    return m_config->filePath.isEmpty() ? QString() : QFileInfo(m_config->filePath).fileName();
}

QList<ConfigLink> ConfigLinkProviderSC::links() const
{
    return m_links;
}

QList<ConfigLink> ConfigLinkProviderSC::linksFor(qint32 itemId) const
{
    QList<ConfigLink> found;
    for (const ConfigLink &link : m_links)
        if (link.itemId == itemId)
            found.append(link);
    return found;
}

ConfigLink ConfigLinkProviderSC::linkByKey(const QString &key) const
{
    for (const ConfigLink &link : m_links)
        if (link.key == key)
            return link;
    return {};
}

void ConfigLinkProviderSC::buildLinks()
{
    m_links.clear();
    const SurveyConfig::ItemCreator creator(*m_config);
    std::vector<Data::ItemId> items = creator.createRawDataItems();
    const std::vector<Data::ItemId> results = creator.createResultItems(true, true, true, true);
    items.insert(items.end(), results.begin(), results.end());
    for (const Data::ItemId &item : items)
        m_links.append({ item.itemType, item.name, QString::fromLatin1(item.typedKey()) });
}

} // namespace Tvl::Decode::Fmt
