#pragma once

#include <QString>
#include <QtGlobal>

#include <map>

namespace Tvl::Decode {

// The echosounder systems listed in an own-file header, by ascending id.
class TvlHeaderSystems
{
public:
    struct Entry
    {
        qint32 systemId = 0;
        QString name;
        qint32 type = 0;
    };

    // Adds the system or replaces the entry of that id.
    void addSystemInfo(qint32 systemId, const QString &name, qint32 type);
    const std::map<qint32, Entry> &entries() const { return m_entries; }
    int size() const { return static_cast<int>(m_entries.size()); }
    bool isEmpty() const { return m_entries.empty(); }
    void clear() { m_entries.clear(); }

    bool operator==(const TvlHeaderSystems &other) const;
    bool operator!=(const TvlHeaderSystems &other) const { return !(*this == other); }

private:
    std::map<qint32, Entry> m_entries;
};

} // namespace Tvl::Decode
