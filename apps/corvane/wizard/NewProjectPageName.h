#pragma once

#include <QWizardPage>

class QLineEdit;
struct sNewProject;

// The last step: the project file to create, proposed from the data.
class NewProjectPageName : public QWizardPage
{
    Q_OBJECT
public:
    NewProjectPageName(sNewProject *project, QWidget *parent = nullptr);

    void initializePage() override;
    bool isComplete() const override;
    bool validatePage() override;

    // The name proposed for the record's data, made unique in the first raw file's folder.
    static QString proposedProjectFile(const sNewProject &project);
    QLineEdit *fileEdit() const { return m_file; }

public slots:
    void onSelectFile();

private:
    sNewProject *m_project;
    QLineEdit *m_file = nullptr;
};
