#include "util/FolderSpy.h"

#include "util/FolderState.h"

#include <QFileSystemWatcher>

namespace Tvl::Util {

FolderSpy::FolderSpy(const QString &folder, QObject *parent)
    : QObject(parent)
    , m_folder(folder)
    , m_watcher(new QFileSystemWatcher(this))
{
    qRegisterMetaType<Tvl::Util::FolderSpy::eChange>();
    m_watcher->addPath(folder);
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, this, [this] {
        refresh();
        emit folderModified(FolderChanged);
    });
    connect(m_watcher, &QFileSystemWatcher::fileChanged, this,
        [this] { emit folderModified(FileChanged); });
    refresh();
}

FolderSpy::~FolderSpy() = default;

void FolderSpy::refresh()
{
    FolderState state(m_folder, { QStringLiteral("*.*") }, nullptr);
    const QStringList paths = state.files(true, false);
    if (!paths.isEmpty())
        m_watcher->addPaths(paths);
}

} // namespace Tvl::Util
