#pragma once

#include "decode/formats/ConfigLinkProviderBase.h"

namespace Tvl::SurveyConfig {
class SurveyConfiguration;
}

namespace Tvl::Decode::Fmt {

// The links of a survey configuration held in memory: raw-data items of every enabled system,
// then the result items with all optional groups. Holds its own copy of the configuration.
class ConfigLinkProviderSC : public ConfigLinkProviderBase
{
public:
    ConfigLinkProviderSC();
    explicit ConfigLinkProviderSC(const SurveyConfig::SurveyConfiguration &configuration);
    ~ConfigLinkProviderSC() override;

    std::shared_ptr<ConfigLinkProviderBase> clone() const override;
    QString sourceName() const override;
    QList<ConfigLink> links() const override;
    QList<ConfigLink> linksFor(qint32 itemId) const override;
    ConfigLink linkByKey(const QString &key) const override;

private:
    void buildLinks();

    std::shared_ptr<SurveyConfig::SurveyConfiguration> m_config;
    QList<ConfigLink> m_links;
};

} // namespace Tvl::Decode::Fmt
