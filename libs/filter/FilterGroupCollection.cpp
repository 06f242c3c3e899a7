#include "filter/FilterGroupCollection.h"

#include "filter/DefaultFilterGroups.h"
#include "util/FilePaths.h"
#include "util/UnreadableFile.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include <algorithm>

namespace Tvl::Filter {

namespace {

constexpr int builtInGroups = 4;

} // namespace

QString FilterGroupCollection::filterFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)
        + QStringLiteral("/Filters");
}

bool FilterGroupCollection::add(const FilterGroup &group)
{
    const bool present = indexOf(group.description) >= 0;
    groups.push_back(group);
    return present;
}

FilterGroup *FilterGroupCollection::find(const QString &description)
{
    const int i = indexOf(description);
    return i < 0 ? nullptr : &groups[size_t(i)];
}

int FilterGroupCollection::indexOf(const QString &description) const
{
    for (size_t i = 0; i < groups.size(); ++i) {
        if (groups[i].description == description)
            return int(i);
    }
    return -1;
}

bool FilterGroupCollection::hasDuplicate(const QString &description) const
{
    return std::count_if(groups.begin(), groups.end(), [&](const FilterGroup &g) {
        return g.description == description;
    }) > 1;
}

int FilterGroupCollection::maxBorderCells() const
{
    int most = 0;
    for (const FilterGroup &g : groups)
        most = std::max(most, g.maxBorderCells(true));
    return most;
}

bool FilterGroupCollection::loadFromFolder(const QString &folder)
{
    groups.clear();
    const QStringList names = QDir(folder).entryList(
        { QStringLiteral("*.xml") }, QDir::Files, QDir::Name | QDir::IgnoreCase);
    unreadFiles.clear();
    for (const QString &name : names) {
        FilterGroup group;
        if (!group.readXml(Util::joinPath(folder, name))) {
            unreadFiles << Util::joinPath(folder, name);
            continue;
        }
        const QString baseName = QFileInfo(name).completeBaseName();
        if (group.description != baseName)
            group.description = baseName;
        groups.push_back(std::move(group));
    }
    return true;
}

bool FilterGroupCollection::saveToFolder(const QString &folder, QStringList *failures)
{
    bool allWritten = true;
    for (FilterGroup &group : groups) {
        // A description is user text: it must not reach another folder or a bad name.
        if (!FilterGroup::isUsableFileName(group.description)) {
            allWritten = false;
            continue;
        }
        const QString path = Util::joinPathExt(folder, group.description, QStringLiteral("xml"));
        QString reason;
        // A file there that did not read as a group is copied aside before it is written over.
        const int unread = unreadFiles.indexOf(QRegularExpression(
            QRegularExpression::escape(path), QRegularExpression::CaseInsensitiveOption));
        if (unread >= 0) {
            if (Util::UnreadableFile::read(
                    path, [](QString *) { return false; }, &reason)
                == Util::UnreadableFile::Outcome::Left) {
                allWritten = false;
                if (failures != nullptr)
                    failures->append(path + QStringLiteral(": ") + reason);
                continue;
            }
            // On a case-sensitive disk a name of another case stays another file.
            if (unreadFiles[unread] == path)
                unreadFiles.removeAt(unread);
            reason.clear();
        }
        if (!group.writeXml(path, &reason)) {
            allWritten = false;
            if (failures != nullptr)
                failures->append(path + QStringLiteral(": ") + reason);
        }
    }
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files);
    for (const QFileInfo &file : files) {
        if (file.suffix().compare(QLatin1String("xml"), Qt::CaseInsensitive) != 0)
            continue;
        // A file that did not read as a group was never one the user removed.
        if (indexOf(file.completeBaseName()) < 0
            && !unreadFiles.contains(Util::joinPath(folder, file.fileName())))
            Util::moveToRecycleBin(file.absoluteFilePath());
    }
    return allWritten;
}

bool FilterGroupCollection::loadOrCreateFolder(const QString &folder)
{
    if (QFileInfo(folder).isDir())
        return loadFromFolder(folder);
    groups.clear();
    for (int index = 1; index <= builtInGroups; ++index) {
        FilterGroup group;
        createDefaultFilterGroup(group, index);
        groups.push_back(std::move(group));
    }
    if (!QDir().mkpath(folder))
        return false;
    return saveToFolder(folder);
}

} // namespace Tvl::Filter
