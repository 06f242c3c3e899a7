#pragma once

#include <QString>
#include <QStringList>

class QSettings;

namespace Tvl::Widgets {

// What a path chooser offers: its mode, file name, dialog caption and filters, and the four
// remembered folders (project default, previously selected, favourite, browsed). Stored in
// the group "PathWidget/" + the caller's key.
class PathWidgetSettings
{
public:
    enum Mode
    {
        OpenFile = 1,
        SaveFile = 2,
        Folder = 3
    };
    enum Location
    {
        ProjectDefault = 0,
        PreviouslySelected = 1,
        FavoriteLocation = 2,
        BrowsedLocation = 3,
        NoLocation = 4
    };

    PathWidgetSettings() = default;
    PathWidgetSettings(int mode, const QString &projectDefaultFolder, const QString &filePath);

    int mode = Folder;
    int currentLocation = ProjectDefault;

    // Empty for kinds other than 0 to 3.
    QString location(int kind) const;
    void setLocation(const QString &path, int kind);
    bool hasLocation(int kind) const;

    void setFileName(const QString &path);
    QString fileName() const { return m_fileName; }
    QString caption() const { return m_caption; }
    void setCaption(const QString &caption) { m_caption = caption; }

    void setFilters(const QStringList &filters);
    QStringList filters() const { return m_nameFilters; }
    QString filterString() const;
    void selectFilter(const QString &filter);
    void setSelectedFilterIndex(int index) { m_selectedFilter = index; }
    int selectedFilterIndex() const { return m_selectedFilter; }
    // The first filter holding "*." and the file's lower-case suffix; else unchanged.
    void selectFilterForFile(const QString &path);
    QString selectedFilter() const;

    // Forgets folders that no longer exist or repeat a better kind.
    void validate();
    // True when a stored location kind was found.
    bool load(QSettings &settings, const QString &key);
    void save(const QString &path, QSettings &settings, const QString &key) const;

private:
    QString *folder(int kind);

    QString m_favoriteFolder;
    QString m_browsedFolder;
    QString m_previousFolder;
    QString m_projectFolder;
    QString m_fileName;
    QString m_caption;
    int m_selectedFilter = -1;
    QStringList m_nameFilters;
};

} // namespace Tvl::Widgets
