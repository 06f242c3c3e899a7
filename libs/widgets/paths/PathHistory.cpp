#include "widgets/paths/PathHistory.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include <map>

namespace Tvl::Widgets {

namespace {

const QString countKey = QStringLiteral("SelectedFileHistoryCount");
const QString folderKey = QStringLiteral("SelectedFileFolder");
const QString nameKey = QStringLiteral("SelectedFileName");

// A damaged count must not make reading walk billions of keys.
constexpr int readLimit = 10000;

bool folderExists(const QString &folder)
{
    return !folder.isEmpty() && QFileInfo(folder).isDir();
}

} // namespace

bool PathHistory::read(QSettings &settings)
{
    m_entries.clear();
    const int count = std::min(settings.value(countKey, 0).toInt(), readLimit);
    for (int i = 1; i <= count; ++i) {
        const QString folder = folderKey + QString::number(i);
        const QString name = nameKey + QString::number(i);
        if (!settings.contains(folder) || !settings.contains(name))
            continue;
        add(QDir::fromNativeSeparators(settings.value(folder).toString()),
            settings.value(name).toString());
    }
    return !m_entries.empty();
}

void PathHistory::write(QSettings &settings) const
{
    settings.setValue(countKey, static_cast<int>(m_entries.size()));
    for (size_t i = 0; i < m_entries.size(); ++i) {
        const QString n = QString::number(i + 1);
        settings.setValue(folderKey + n, m_entries[i].folder);
        settings.setValue(nameKey + n, m_entries[i].fileName);
    }
}

void PathHistory::add(const QString &folder, const QString &path)
{
    m_entries.push_back({ folder, QFileInfo(path).fileName() });
    while (static_cast<int>(m_entries.size()) > maxCount)
        m_entries.erase(m_entries.begin());
}

std::optional<PathHistory::Entry> PathHistory::mostRecentExisting() const
{
    for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it) {
        if (folderExists(it->folder))
            return *it;
    }
    return std::nullopt;
}

std::optional<QString> PathHistory::favoriteFolder(int minCount) const
{
    std::map<QString, int> counts;
    QString candidate;
    int highest = 0;
    for (const Entry &entry : m_entries) {
        if (!folderExists(entry.folder))
            continue;
        const int count = ++counts[entry.folder];
        if (count > highest) {
            highest = count;
            candidate = entry.folder;
        }
    }
    if (highest > 0 && highest >= minCount)
        return candidate;
    return std::nullopt;
}

} // namespace Tvl::Widgets
