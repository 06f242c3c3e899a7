#pragma once

#include "export/ProfileExportOptions.h"

#include <QDialog>

class ProjectManagement;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace Tvl::Widgets {
class PathWidget;
class QCheckComboBox;
}

// Chooses what a profile export writes: the lines, the attribute, the spacing, empty samples,
// the header and where the files go.
class DiaExportProfiles : public QDialog
{
    Q_OBJECT

public:
    DiaExportProfiles(ProjectManagement &project, const ProfileExportOptions &options, QWidget *parent = nullptr);

    ProfileExportOptions options() const;
    // The first problem OK would refuse; empty when there is none.
    QString inputProblem() const;

public slots:
    void accept() override;
    void reject() override;
    void UpdateControls();

private:
    void buildForm();
    void fillGeoLocators(const QList<int> &ids);
    void fillPlannedLines(const QList<int> &ids);

    ProjectManagement &m_project;
    QRadioButton *m_rbGeoLoc = nullptr;
    QRadioButton *m_rbPlannedLines = nullptr;
    Tvl::Widgets::QCheckComboBox *m_cmbSelectionGL = nullptr;
    Tvl::Widgets::QCheckComboBox *m_cmbSelectionPlannedLines = nullptr;
    QComboBox *m_cmbAttribute = nullptr;
    QComboBox *m_cmbPointInterval = nullptr;
    QComboBox *m_cmbEmptyPoint = nullptr;
    QLabel *m_lbEmptyValue = nullptr;
    QDoubleSpinBox *m_spEmptyCellValue = nullptr;
    QCheckBox *m_cbIgnoreEmptyStartEnd = nullptr;
    QCheckBox *m_cbExportHeader = nullptr;
    QComboBox *m_cmbFormat = nullptr;
    Tvl::Widgets::PathWidget *m_pathWidget = nullptr;
    QCheckBox *m_cbAddSuffix = nullptr;
    QLineEdit *m_edtSuffix = nullptr;
};
