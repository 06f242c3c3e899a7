#pragma once

#include "project/PointEditsExport.h"

#include "data/results/ESSystemInfoContainer.h"

#include <QDialog>

#include <map>
#include <string>
#include <vector>

class ProjectManagement;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace Tvl::Widgets {
class QCheckComboBox;
}

// "Export Edits": pairs the project's enabled point files with their source files in a folder
// and chooses which get the edits, for which systems, in place or into copies.
class DiaExportEdits : public QDialog
{
    Q_OBJECT

public:
    struct FileRecord
    {
        int32_t id = 0;
        int32_t type = 0;
        QString fileName;
        QString pointFilePath;
        QString exportFilePath;
        bool pointFileExists = false;
        bool exportFileExists = false;
        bool supported = false;

        bool isValid() const { return pointFileExists && exportFileExists && supported; }
        QString remark() const;
    };

    DiaExportEdits(ProjectManagement &project, const QString &folder, QWidget *parent = nullptr);

    std::vector<PointEditsExport::Entry> selectedFiles() const;
    bool writeToCopy() const;
    std::map<int32_t, std::wstring> disabledSystems() const;
    QString folder() const;
    const std::vector<FileRecord> &records() const { return m_records; }
    QString inputProblem() const;
    static bool takesEdits(int32_t type);

public slots:
    void OnStartup();
    void OnBrowse();
    void OnRefresh();
    void OnSelectAll();
    void OnSelectNone();
    void UpdateControls();
    void accept() override;
    void reject() override;

private:
    void buildForm();
    void scan();
    void fillTable();
    void scanAndFill();
    void writeSettings() const;
    QCheckBox *rowBox(int row) const;
    // Open when the dialog was made and closed since (the session's end closes it while events
    // are processed), or holding another project now: its entries are gone.
    bool projectClosed() const;

    ProjectManagement &m_project;
    bool m_projectWasOpen = false;
    QString m_indexPath;
    Tvl::Data::ESSystemInfoContainer m_systems;
    std::vector<FileRecord> m_records;
    Tvl::Widgets::QCheckComboBox *m_cmbSystems = nullptr;
    QWidget *m_gbSystems = nullptr;
    QLineEdit *m_edtFolder = nullptr;
    QCheckBox *m_cbIncludeSubFolders = nullptr;
    QCheckBox *m_cbCloneFiles = nullptr;
    QTableWidget *m_table = nullptr;
    QLabel *m_lbStatus = nullptr;
    QPushButton *m_export = nullptr;
    bool m_scanning = false;
    bool m_scanAgain = false;
    bool m_scanned = false;
    // The export files the last scan could not reach by their paths, for the user.
    QString m_unreachableText;
};
