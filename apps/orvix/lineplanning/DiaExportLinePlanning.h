/*
 * Declares the export dialog: the caller passes the last settings and the line counts in, runs it,
 * and takes the new settings from settings() after acceptance.
 */
#pragma once

#include "planning/export/PlannedLineExportSettings.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// Which lines go to which file in which format, with the format's own settings
// and the run-in and run-out.
class DiaExportLinePlanning : public QDialog
{
    Q_OBJECT

public:
    // The counts appear in the captions, and a count of zero disables its choice.
    DiaExportLinePlanning(const Tvl::Planning::PlannedLineExportSettings &settings,
        int selectedCount, int enabledCount, QWidget *parent = nullptr);
    ~DiaExportLinePlanning() override;

    Tvl::Planning::PlannedLineExportSettings settings() const;

    void accept() override;
    void reject() override;

private:
    void showSettings(const Tvl::Planning::PlannedLineExportSettings &settings, int selectedCount,
        int enabledCount);
    void updateState();
    void formatChanged();
    void browse();
    void details();
    int currentFormat() const;

    // Has no widget in this dialog, so it is carried along from the constructor and replaced when
    // the format's own dialog is accepted.
    QVariantMap m_specificSettings;
    QRadioButton *m_all;
    QRadioButton *m_selected;
    QRadioButton *m_enabled;
    QLineEdit *m_path;
    QPushButton *m_browse;
    QComboBox *m_format;
    QPushButton *m_details;
    QLabel *m_routeInfo;
    QCheckBox *m_runInOut;
    QDoubleSpinBox *m_runInOutLength;
};
