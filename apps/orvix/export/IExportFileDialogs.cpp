#include "export/IExportFileDialogs.h"

#include <QFileDialog>

namespace GenericExport {

IExportFileDialogs::~IExportFileDialogs() = default;

QtExportFileDialogs::QtExportFileDialogs(QWidget *parent)
    : m_parent(parent)
{ }

QString QtExportFileDialogs::chooseFolder(const QString &title, const QString &start)
{
    return QFileDialog::getExistingDirectory(m_parent, title, start, QFileDialog::ShowDirsOnly);
}

QStringList QtExportFileDialogs::openFiles(
    const QString &title, const QString &folder, const QString &filter)
{
    QString selected = filter;
    return QFileDialog::getOpenFileNames(m_parent, title, folder, filter, &selected);
}

QString QtExportFileDialogs::saveFile(
    const QString &title, const QString &proposed, const QString &filters, QString &selectedFilter)
{
    // The export dialog asks about existing outputs itself.
    return QFileDialog::getSaveFileName(m_parent, title, proposed, filters, &selectedFilter,
        QFileDialog::DontConfirmOverwrite);
}

} // namespace GenericExport
