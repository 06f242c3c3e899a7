#pragma once

#include "decode/formats/ConfigLinkProviderBase.h"

namespace Tvl::SurveyConfig {
class SurveyConfiguration;
}

namespace Tvl::Decode::Fmt {

// The links of the survey configuration recorded in an own raw file, for the item groups
// chosen by the bits of the creator's groups (1 raw data, 2 results, 4 line offset, 8 status,
// 32 alerts). Clones share the configuration object.
class ConfigLinkProviderTvlRaw : public ConfigLinkProviderBase
{
public:
    ConfigLinkProviderTvlRaw();
    ConfigLinkProviderTvlRaw(const QString &path, qint32 groups);
    ~ConfigLinkProviderTvlRaw() override;

    // False when the file does not open as an own raw file or no link was made.
    bool load(const QString &path, qint32 groups);

    std::shared_ptr<ConfigLinkProviderBase> clone() const override;
    QString sourceName() const override;
    QList<ConfigLink> links() const override;
    QList<ConfigLink> linksFor(qint32 itemId) const override;
    ConfigLink linkByKey(const QString &key) const override;

private:
    QString m_path;
    std::shared_ptr<SurveyConfig::SurveyConfiguration> m_config;
    QList<ConfigLink> m_links;
};

} // namespace Tvl::Decode::Fmt
