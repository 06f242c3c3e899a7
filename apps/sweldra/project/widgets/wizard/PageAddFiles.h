#pragma once

#include <QStringList>
#include <QWizardPage>

struct AddFilesWizardData;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;

// The files to add: point data or raw data, picked one by one, by folder, by group file or
// by trajectory. Files whose point file would collide are marked.
class PageAddFiles : public QWizardPage
{
    Q_OBJECT

public:
    PageAddFiles(AddFilesWizardData *data, QWidget *parent = nullptr);
    ~PageAddFiles() override;

    void initializePage() override;
    bool validatePage() override;
    bool isComplete() const override;
    int nextId() const override;

    // The file names a group file lists, joined to its folder; missing ones in missing as
    // "<group file> - <path>".
    static QStringList readGroupFile(const QString &groupFile, QStringList &missing);
    bool rawDataChosen() const;
    QListWidget *list() const { return m_list; }
    QRadioButton *rawButton() const { return m_raw; }
    QPushButton *byTrajectoryButton() const { return m_addByTrajectory; }

public slots:
    void AddFilesToList(const QStringList &files);
    void OnAddFiles();
    void OnAddGroupFile();
    void OnAddFilesByTrajectory();
    void OnAddFolder();
    void OnRemoveFiles();
    void OnRemoveAll();
    void OnSelectionChanged();
    void refreshIcons();
    void refreshControls();

private:
    // The name the file gets in the project.
    static QString storedName(const QString &path);
    void listChanged();
    void markEntry(QListWidgetItem *item, bool marked, const QString &toolTip);
    void autoRename();

    AddFilesWizardData *m_data;
    QRadioButton *m_points = nullptr;
    QRadioButton *m_raw = nullptr;
    QListWidget *m_list = nullptr;
    QPushButton *m_addFolder = nullptr;
    QPushButton *m_addFiles = nullptr;
    QPushButton *m_addGroup = nullptr;
    QPushButton *m_addByTrajectory = nullptr;
    QPushButton *m_remove = nullptr;
    QPushButton *m_removeAll = nullptr;
};
