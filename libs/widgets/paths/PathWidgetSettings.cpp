#include "widgets/paths/PathWidgetSettings.h"

#include "widgets/paths/PathHistory.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace Tvl::Widgets {

namespace {

const QString groupPrefix = QStringLiteral("PathWidget/");
const QString locationKey = QStringLiteral("Location");

void forgetMissing(QString &folder)
{
    if (!folder.isEmpty() && !QDir(folder).exists())
        folder.clear();
}

} // namespace

PathWidgetSettings::PathWidgetSettings(
    int mode_, const QString &projectDefaultFolder, const QString &filePath)
{
    m_projectFolder = QDir::fromNativeSeparators(projectDefaultFolder);
    setFileName(filePath);
    mode = mode_;
}

QString *PathWidgetSettings::folder(int kind)
{
    switch (kind) {
    case ProjectDefault:
        return &m_projectFolder;
    case PreviouslySelected:
        return &m_previousFolder;
    case FavoriteLocation:
        return &m_favoriteFolder;
    case BrowsedLocation:
        return &m_browsedFolder;
    default:
        return nullptr;
    }
}

QString PathWidgetSettings::location(int kind) const
{
    const QString *found = const_cast<PathWidgetSettings *>(this)->folder(kind);
    return found ? *found : QString();
}

void PathWidgetSettings::setLocation(const QString &path, int kind)
{
    if (QString *found = folder(kind))
        *found = QDir::fromNativeSeparators(path);
}

bool PathWidgetSettings::hasLocation(int kind) const
{
    return !location(kind).isEmpty();
}

void PathWidgetSettings::setFileName(const QString &path)
{
    m_fileName = QFileInfo(path).fileName();
}

void PathWidgetSettings::setFilters(const QStringList &filters)
{
    m_nameFilters = filters;
    m_selectedFilter = 0;
}

QString PathWidgetSettings::filterString() const
{
    return m_nameFilters.join(QStringLiteral(";;"));
}

void PathWidgetSettings::selectFilter(const QString &filter)
{
    m_selectedFilter = m_nameFilters.indexOf(filter);
}

void PathWidgetSettings::selectFilterForFile(const QString &path)
{
    if (path.isEmpty() || m_nameFilters.isEmpty())
        return;
    const QString wanted = QStringLiteral("*.") + QFileInfo(path).suffix().toLower();
    for (int i = 0; i < m_nameFilters.size(); ++i) {
        if (m_nameFilters.at(i).contains(wanted, Qt::CaseSensitive)) {
            m_selectedFilter = i;
            return;
        }
    }
}

QString PathWidgetSettings::selectedFilter() const
{
    return m_selectedFilter >= 0 && m_selectedFilter < m_nameFilters.size()
        ? m_nameFilters.at(m_selectedFilter)
        : QString();
}

void PathWidgetSettings::validate()
{
    forgetMissing(m_projectFolder);
    forgetMissing(m_previousFolder);
    forgetMissing(m_favoriteFolder);
    forgetMissing(m_browsedFolder);
    if (m_projectFolder.isEmpty())
        return;
    if (m_previousFolder == m_projectFolder) {
        m_previousFolder.clear();
        if (currentLocation == PreviouslySelected)
            currentLocation = ProjectDefault;
    }
    if (m_favoriteFolder == m_projectFolder) {
        m_favoriteFolder.clear();
        if (currentLocation == FavoriteLocation)
            currentLocation = ProjectDefault;
    }
    if (m_favoriteFolder == m_previousFolder) {
        m_favoriteFolder.clear();
        if (currentLocation == FavoriteLocation)
            currentLocation = PreviouslySelected;
    }
}

bool PathWidgetSettings::load(QSettings &settings, const QString &key)
{
    settings.beginGroup(groupPrefix + key);
    bool found = false;
    if (settings.contains(locationKey)) {
        const int kind = settings.value(locationKey).toInt();
        currentLocation
            = (kind == BrowsedLocation || kind == NoLocation) ? PreviouslySelected : kind;
        found = true;
    }
    PathHistory history;
    history.read(settings);
    if (const auto recent = history.mostRecentExisting()) {
        m_previousFolder = recent->folder;
        if (m_fileName.isEmpty())
            m_fileName = recent->fileName;
    }
    if (const auto favourite = history.favoriteFolder(2))
        m_favoriteFolder = *favourite;
    settings.endGroup();
    return found;
}

void PathWidgetSettings::save(const QString &path, QSettings &settings, const QString &key) const
{
    settings.beginGroup(groupPrefix + key);
    settings.setValue(locationKey, currentLocation);
    if (!path.isEmpty()) {
        PathHistory history;
        history.read(settings);
        if (mode == Folder)
            history.add(path, QString());
        else
            history.add(QFileInfo(path).absolutePath(), path);
        history.write(settings);
    }
    settings.endGroup();
}

} // namespace Tvl::Widgets
