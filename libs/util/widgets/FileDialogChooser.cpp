#include "util/widgets/FileDialogChooser.h"

#include <QFileDialog>

namespace Tvl::Util {

FileDialogChooser::FileDialogChooser(QWidget *parent)
    : m_parent(parent)
{ }

QString FileDialogChooser::openFile(
    const QString &title, const QString &start, const QString &filter)
{
    return QFileDialog::getOpenFileName(m_parent, title, start, filter);
}

QStringList FileDialogChooser::openFiles(
    const QString &title, const QString &start, const QString &filter)
{
    return QFileDialog::getOpenFileNames(m_parent, title, start, filter);
}

QString FileDialogChooser::saveFile(
    const QString &title, const QString &proposed, const QString &filter)
{
    return QFileDialog::getSaveFileName(m_parent, title, proposed, filter);
}

QString FileDialogChooser::folder(const QString &title, const QString &start)
{
    return QFileDialog::getExistingDirectory(m_parent, title, start);
}

} // namespace Tvl::Util
