#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace GenericExport {

// The file dialogs of the export dialog: shown to the user, or answered by tests. Each
// answers empty when cancelled.
class IExportFileDialogs
{
public:
    virtual ~IExportFileDialogs();
    virtual QString chooseFolder(const QString &title, const QString &start) = 0;
    virtual QStringList openFiles(const QString &title, const QString &folder, const QString &filter) = 0;
    // selectedFilter: the filter shown first; on return the one the user picked.
    virtual QString saveFile(const QString &title, const QString &proposed, const QString &filters,
        QString &selectedFilter) = 0;
};

// Qt's own dialogs over a parent.
class QtExportFileDialogs : public IExportFileDialogs
{
public:
    explicit QtExportFileDialogs(QWidget *parent);
    QString chooseFolder(const QString &title, const QString &start) override;
    QStringList openFiles(const QString &title, const QString &folder, const QString &filter) override;
    QString saveFile(const QString &title, const QString &proposed, const QString &filters,
        QString &selectedFilter) override;

private:
    QWidget *m_parent;
};

} // namespace GenericExport
