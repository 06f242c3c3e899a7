#include "platform/desktop/DesktopPrograms.h"

#include <QFileInfo>
#include <QProcess>

namespace Tvl::Platform {

namespace {

const QString desktopOpener = QStringLiteral("xdg-open");

bool startDetached(const QString &program, const QStringList &arguments)
{
    return !program.isEmpty() && QProcess::startDetached(program, arguments);
}

} // namespace

bool openInTextEditor(const QString &path)
{
    QStringList words = QProcess::splitCommand(qEnvironmentVariable("VISUAL"));
    const QString program = words.isEmpty() ? desktopOpener : words.takeFirst();
    return startDetached(program, words << path);
}

bool openInFileManager(const QString &path)
{
    const QFileInfo info(path);
    const QString folder = info.isDir() ? info.absoluteFilePath() : info.absolutePath();
    return startDetached(desktopOpener, { folder });
}

} // namespace Tvl::Platform
