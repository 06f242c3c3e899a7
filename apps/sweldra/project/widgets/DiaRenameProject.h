#pragma once

#include <QDialog>
#include <QString>

class QLineEdit;

// Asks for a project's new name; OK closes only with a name that is set and new.
class DiaRenameProject : public QDialog
{
    Q_OBJECT

public:
    explicit DiaRenameProject(const QString &currentName, QWidget *parent = nullptr);
    ~DiaRenameProject() override;

    QString getNewName() const;

public slots:
    void accept() override;

private:
    QLineEdit *m_edit = nullptr; // owned by the form
    QString m_currentName;
};
