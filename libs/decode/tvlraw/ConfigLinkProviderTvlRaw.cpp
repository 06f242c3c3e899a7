/*
 * Reads the survey configuration out of a raw file and keeps the links made from it in memory.
 * load() does the work with a short-lived ReaderTvlRaw; the other methods answer from the path and
 * links it left, so they never touch the file again.
 */
#include "decode/tvlraw/ConfigLinkProviderTvlRaw.h"

#include "decode/tvlraw/ReaderTvlRaw.h"
#include "surveyconfig/ItemCreator.h"
#include "surveyconfig/SurveyConfiguration.h"

#include <QFileInfo>

namespace Tvl::Decode::Fmt {

namespace {

// Bit 4 (custom items) and higher select nothing.
constexpr quint32 selectableGroups = SurveyConfig::ItemCreator::GroupRawData
    | SurveyConfig::ItemCreator::GroupResults | SurveyConfig::ItemCreator::GroupLineOffset
    | SurveyConfig::ItemCreator::GroupStatus | SurveyConfig::ItemCreator::GroupAlerts;

} // namespace

ConfigLinkProviderTvlRaw::ConfigLinkProviderTvlRaw()
    : m_config(std::make_shared<SurveyConfig::SurveyConfiguration>())
{ }

ConfigLinkProviderTvlRaw::ConfigLinkProviderTvlRaw(const QString &path, qint32 groups)
    : ConfigLinkProviderTvlRaw()
{
    load(path, groups);
}

ConfigLinkProviderTvlRaw::~ConfigLinkProviderTvlRaw() = default;

bool ConfigLinkProviderTvlRaw::load(const QString &path, qint32 groups)
{
    // Cleared before the file is tried, so a failed load leaves no links or name of the previous
    // file.
    m_links.clear();
    m_path.clear();
    // In place, so that clones sharing the object see the reset too.
    *m_config = SurveyConfig::SurveyConfiguration();

    ReaderTvlRaw reader;
    if (!reader.open(path)) {
        reader.close();
        return false;
    }
    // A new object rather than an assignment: clones made earlier keep the one reset above and do
    // not see the new configuration.
    m_config = std::make_shared<SurveyConfig::SurveyConfiguration>(reader.configuration());
    reader.close();
    m_path = path;

    const SurveyConfig::ItemCreator creator(*m_config);
    // A negative value works as a bit mask too: -1 selects all five groups, while 19 (16 + 2 + 1)
    // is cut to 3.
    appendLinks(m_links, creator.getItems(static_cast<quint32>(groups) & selectableGroups));
    return !m_links.isEmpty();
}

std::shared_ptr<ConfigLinkProviderBase> ConfigLinkProviderTvlRaw::clone() const
{
    // The copy has its own path and link list, so a later load() here does not change them.
    return std::make_shared<ConfigLinkProviderTvlRaw>(*this);
}

QString ConfigLinkProviderTvlRaw::sourceName() const
{
    return m_path.isEmpty() ? QString() : QFileInfo(m_path).fileName();
}

QList<ConfigLink> ConfigLinkProviderTvlRaw::links() const
{
    return m_links;
}

QList<ConfigLink> ConfigLinkProviderTvlRaw::linksFor(qint32 itemId) const
{
    return linksWithItemId(m_links, itemId);
}

ConfigLink ConfigLinkProviderTvlRaw::linkByKey(const QString &key) const
{
    return linkWithKey(m_links, key);
}

} // namespace Tvl::Decode::Fmt
