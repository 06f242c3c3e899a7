#pragma once

#include "mainwindow/IFileChooser.h"

#include <QPointer>

class QWidget;

// Qt's file dialogs over a parent window.
class FileDialogChooser : public IFileChooser
{
public:
    explicit FileDialogChooser(QWidget *parent = nullptr);

    QString openFile(const QString &title, const QString &folder, const QString &filters,
        const QString &selectedFilter) override;
    QString saveFile(
        const QString &title, const QString &proposed, const QString &filters) override;

private:
    QPointer<QWidget> m_parent;
};
