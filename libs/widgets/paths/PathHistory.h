#pragma once

#include <QString>

#include <optional>
#include <vector>

class QSettings;

namespace Tvl::Widgets {

// The paths chosen in one path chooser, oldest first, at most maxCount of them.
class PathHistory
{
public:
    struct Entry
    {
        QString folder;
        QString fileName;
    };

    int maxCount = 15;

    // The settings are inside the chooser's group already.
    bool read(QSettings &settings);
    void write(QSettings &settings) const;
    void add(const QString &folder, const QString &path);
    std::optional<Entry> mostRecentExisting() const;
    // The folder chosen most often (ties: the first to reach the count), when at least
    // minCount times.
    std::optional<QString> favoriteFolder(int minCount) const;

    const std::vector<Entry> &entries() const { return m_entries; }

private:
    std::vector<Entry> m_entries;
};

} // namespace Tvl::Widgets
