/*
 * Finds a program by name and folder, tells whether it is there and starts it detached, so that it
 * keeps running after this one ends. exists and start both go through path, so they mean the same
 * file.
 */
#include "mbeproc/widgets/EditorProgram.h"

#include "util/FilePaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>

namespace Tvl::ProcWidgets {

QString EditorProgram::path() const
{
#ifdef Q_OS_WIN
    const QString file = name + QStringLiteral(".exe");
#else
    const QString file = name;
#endif
    const QString base = folder.isEmpty() ? QCoreApplication::applicationDirPath() : folder;
    return QDir::toNativeSeparators(base + QLatin1Char('/') + file);
}

bool EditorProgram::exists() const
{
    return QFileInfo(path()).isFile();
}

bool EditorProgram::start(const QStringList &arguments, QWidget *parent, const QString &title,
    const QString &alreadyRunningQuestion) const
{
    // The question is put only when a process of that path is running; closing the box without Yes
    // counts as declining.
    if (Util::isProcessRunning(path())
        && QMessageBox::question(parent, title, alreadyRunningQuestion,
               QMessageBox::Yes | QMessageBox::No)
            != QMessageBox::Yes)
        return false;
    return QProcess::startDetached(path(), arguments);
}

} // namespace Tvl::ProcWidgets
