/*
 * Builds the list of links once, when constructed from a configuration, and answers the lookups
 * from that list. The configuration itself is read again only for the file name in sourceName.
 */
#include "decode/formats/ConfigLinkProviderSC.h"

#include "surveyconfig/ItemCreator.h"
#include "surveyconfig/SurveyConfiguration.h"

#include <QFileInfo>

namespace Tvl::Decode::Fmt {

// The list stays empty here, but m_config must still point to an object because sourceName
// dereferences it unchecked.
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
    // The copy shares the configuration object through m_config and takes over the finished list,
    // so nothing is rebuilt.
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
    return linksWithItemId(m_links, itemId);
}

ConfigLink ConfigLinkProviderSC::linkByKey(const QString &key) const
{
    return linkWithKey(m_links, key);
}

void ConfigLinkProviderSC::buildLinks()
{
    m_links.clear();
    const SurveyConfig::ItemCreator creator(*m_config);
    appendLinks(m_links, creator.createRawDataItems());
    appendLinks(m_links, creator.createResultItems(true, true, true, true));
}

} // namespace Tvl::Decode::Fmt
