#pragma once

#include <QString>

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

    const std::set<QString> &knownFolders() const { return m_folders; }

private:
    bool m_searchSubfolders = false;
    QString m_root;
    std::set<QString> m_folders;
};
