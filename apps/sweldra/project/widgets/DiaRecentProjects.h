#pragma once

#include "project/AddFilesSetup.h"
#include "project/RecentProjectList.h"

#include <QDialog>

#include <functional>

class QAction;
class QPushButton;
class QTableWidget;

// The recently used projects to open one of, or (at start-up) to make a new one. Works on a copy
// of the list that the caller takes back whatever the outcome.
class DiaRecentProjects : public QDialog
{
    Q_OBJECT

public:
    // Fills the new-project setup; true when the user finished it.
    using NewProjectRunner = std::function<bool(AddFilesSetup &)>;
    // Asks a yes-or-no question; true for yes.
    using Question = std::function<bool(QWidget *, const QString &)>;

    DiaRecentProjects(const RecentProjectList &list, bool startupMode,
        const QString &currentProjectPath, QWidget *parent);

    void setNewProjectRunner(NewProjectRunner runner) { m_newProject = std::move(runner); }
    void setQuestion(Question question) { m_question = std::move(question); }

    const RecentProjectList &list() const { return m_list; }
    const QString &chosenProjectPath() const { return m_chosenProjectPath; }
    const AddFilesSetup &newProjectSetup() const { return m_newProjectSetup; }
    // The path of the selected row's project; empty for none and for the open project.
    QString selectedPath() const;
    QTableWidget *table() const { return m_table; }
    QPushButton *openButton() const { return m_open; }

public slots:
    void OnButtonNew();
    void OnButtonBrowse();
    void OnButtonCancel();
    void OnButtonOpen();
    void onSelectionChanged();
    void onTableDoublClick(int nRow, int nCol);
    void OnRemoveRecentItem();
    void accept() override;
    void reject() override;
    void updateBoldText();

private:
    void fillTable();
    void storeGeometry();
    // The list position of the row, -1 without one.
    int entryOfRow(int row) const;

    RecentProjectList m_list;
    bool m_startupMode = false;
    QString m_currentProjectPath;
    QString m_chosenProjectPath;
    AddFilesSetup m_newProjectSetup;
    NewProjectRunner m_newProject;
    Question m_question;
    QTableWidget *m_table = nullptr;
    QPushButton *m_open = nullptr;
    QPushButton *m_new = nullptr;
    QPushButton *m_browse = nullptr;
    QPushButton *m_cancel = nullptr;
    int m_normalPointSize = 0;
};
