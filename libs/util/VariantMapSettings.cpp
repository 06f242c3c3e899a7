#include "util/VariantMapSettings.h"

#include <QSettings>

namespace Tvl::Util {

namespace {

// Opens a non-empty group for the life of the object.
class GroupScope
{
public:
    GroupScope(const QString &group, QSettings &settings)
        : m_settings(settings)
        , m_open(!group.isEmpty())
    {
        if (m_open)
            m_settings.beginGroup(group);
    }
    ~GroupScope()
    {
        if (m_open)
            m_settings.endGroup();
    }
    GroupScope(const GroupScope &) = delete;
    GroupScope &operator=(const GroupScope &) = delete;

private:
    QSettings &m_settings;
    bool m_open;
};

} // namespace

void writeVariantMapSettings(const QString &group, const QVariantMap &map, QSettings &settings)
{
    const GroupScope scope(group, settings);
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        settings.setValue(it.key(), QVariant(it.value().toByteArray()));
}

void readVariantMapSettings(const QString &group, QVariantMap &map, QSettings &settings)
{
    map.clear();
    const GroupScope scope(group, settings);
    const QStringList keys = settings.allKeys();
    for (const QString &key : keys)
        map.insert(key, settings.value(key));
}

} // namespace Tvl::Util
