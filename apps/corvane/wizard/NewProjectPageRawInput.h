#pragma once

#include <QWizardPage>

class QListWidget;
struct sNewProject;

// Step 1: the raw data files of the patch test.
class NewProjectPageRawInput : public QWizardPage
{
    Q_OBJECT
public:
    NewProjectPageRawInput(sNewProject *project, QWidget *parent = nullptr);

    bool isComplete() const override;
    bool validatePage() override;
    // The files of one dialog: raw types only; the first sets the folder and the type.
    void addFiles(const QStringList &paths);

public slots:
    void onAddFiles();
    void onRemoveFiles();
    void onRemoveAllFiles();

private:
    sNewProject *m_project;
    QListWidget *m_list = nullptr;
};
