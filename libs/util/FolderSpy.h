#pragma once

#include <QObject>
#include <QString>

class QFileSystemWatcher;

namespace Tvl::Util {

// Watches one folder and its usable files and says when either changed.
class FolderSpy : public QObject
{
    Q_OBJECT

public:
    enum eChange
    {
        FolderChanged = 1, // an entry was added, removed or renamed
        FileChanged = 2 // a watched file was modified
    };
    Q_ENUM(eChange)

    FolderSpy(const QString &folder, QObject *parent);
    ~FolderSpy() override;

    // Watches the folder's usable files as well; files busy now wait for a later change.
    void refresh();

signals:
    void folderModified(Tvl::Util::FolderSpy::eChange change);

private:
    QString m_folder;
    QFileSystemWatcher *m_watcher;
};

} // namespace Tvl::Util
