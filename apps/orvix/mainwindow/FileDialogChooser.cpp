#include "mainwindow/FileDialogChooser.h"

#include <QFileDialog>

FileDialogChooser::FileDialogChooser(QWidget *parent)
    : m_parent(parent)
{ }

QString FileDialogChooser::openFile(const QString &title, const QString &folder,
    const QString &filters, const QString &selectedFilter)
{
    QString selected = selectedFilter;
    return QFileDialog::getOpenFileName(m_parent, title, folder, filters, &selected);
}

QString FileDialogChooser::saveFile(
    const QString &title, const QString &proposed, const QString &filters)
{
    return QFileDialog::getSaveFileName(m_parent, title, proposed, filters);
}
