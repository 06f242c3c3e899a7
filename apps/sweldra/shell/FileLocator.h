#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <set>

namespace Tvl::Util {
class IProgress;
}

// Finds a data file by its name when its recorded path no longer holds: in known folders first,
// then, when asked to, in every folder below the root.
class FileLocator
{
public:
    FileLocator(const QString &rootFolder, bool searchSubfolders);

    void addFolder(const QString &folder);
    void addFolderOfFile(const QString &filePath);
    // The first existing candidate's full path; empty when none is found or the scan was
    // cancelled. progress may be null.
    QString find(const QString &name, Tvl::Util::IProgress *progress) const;
    // The files of the name below the root that the search cannot reach, a folder on their way
    // not being named in the file-name encoding; as paths below the root. Empty without the
    // sub-folder search.
    QStringList unreachable(const QString &name) const;

    const std::set<QString> &knownFolders() const { return m_folders; }

private:
    bool m_searchSubfolders = false;
    QString m_root;
    std::set<QString> m_folders;
    // Every such file below the root, from one walk on the first question.
    mutable std::optional<QStringList> m_unreachableBelow;
};
