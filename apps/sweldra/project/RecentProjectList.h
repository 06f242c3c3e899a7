#pragma once

#include <QDateTime>
#include <QImage>
#include <QSettings>
#include <QString>

#include <vector>

// A project opened or changed lately.
struct RecentProjectEntry
{
    QString projectFilePath; // the ".index" file, with "/" separators
    qint32 pointFileCount = 0;
    QDateTime accessDate; // local time
    QImage thumbnail; // null without one
    bool exists = false;

    // Beside the project file: its canonical folder, "/", the project name, ".png".
    QString thumbnailPath() const;
    QString projectName() const;
    // The canonical folder of the project file; empty when it does not exist.
    QString projectFolder() const;
    // "Today", "Yesterday" or "dd-MM-yyyy", then the time "hh:mm:ss", as seen at now.
    QString lastLoadText(const QDateTime &now) const;
    // "dd-MM-yyyy hh:mm:ss".
    QString lastLoadText() const;
};

// The projects of the start-up screen, kept in the settings group "recentfiles".
class RecentProjectList
{
public:
    // True when the list holds entries afterwards.
    bool load(QSettings &settings);
    void save(QSettings &settings) const;
    // Records an access of an existing project file; at most 29 entries stay.
    void touch(const QString &path, qint32 pointFileCount);
    void touch(const std::wstring &path, qint32 pointFileCount);
    void remove(const QString &path);
    QString mostRecentProjectPath() const;
    QString mostRecentProjectFolder() const;
    QString mostRecentParentFolder() const;
    void refresh();
    int existingCount() const;
    void sortNewestFirst();

    std::size_t size() const { return m_entries.size(); }
    void clear() { m_entries.clear(); }
    const std::vector<RecentProjectEntry> &entries() const { return m_entries; }

    // Touches keep fewer than this many entries.
    static constexpr std::size_t entryLimit = 30;

private:
    void sortOldestFirst();
    const RecentProjectEntry *mostRecent() const;

    std::vector<RecentProjectEntry> m_entries;
};
