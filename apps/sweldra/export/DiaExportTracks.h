/*
 * Declares the dialog that is filled from track export options and hands back an edited set. A
 * caller constructs it, runs it and calls options after it was accepted.
 */
#pragma once

#include "export/TrackExportOptions.h"

#include "data/results/ESSystemInfoContainer.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QRadioButton;

namespace Tvl::Widgets {
class PathWidget;
class QCheckComboBox;
}

// Chooses what a track export writes: which point files and systems, the reduction, the vector
// format and one file or one per point file.
class DiaExportTracks : public QDialog
{
    Q_OBJECT

public:
    DiaExportTracks(const TrackExportOptions &options, const Tvl::Data::ESSystemInfoContainer &systems,
        int32_t selectedFileId, const QString &exportFolder, bool projectHasCrs, QWidget *parent = nullptr);

    TrackExportOptions options() const;
    // The first reason for which accept would keep the dialog open; empty when there is none.
    QString inputProblem() const;

public slots:
    void accept() override;
    void reject() override;
    void UpdateControls();
    void OnFormatChanged();
    // Only the filter is used; the path is ignored.
    void OnBrowseFinished(const QString &path, const QString &filter);

private:
    void buildForm();
    QString currentFormat() const;

    // Held by value and not changed by the dialog: the numbers of the entries in m_cmbSystems are
    // positions in it.
    Tvl::Data::ESSystemInfoContainer m_systems;
    // The choice of the current line is enabled only for an id above 0.
    int32_t m_selectedFileId;
    // When false, GML and KML are refused by inputProblem.
    bool m_projectHasCrs;
    QRadioButton *m_rbEntireSurvey = nullptr;
    QRadioButton *m_rbEnabledFiles = nullptr;
    QRadioButton *m_rbSelectedFile = nullptr;
    QGroupBox *m_gbSystems = nullptr;
    Tvl::Widgets::QCheckComboBox *m_cmbSystems = nullptr;
    QRadioButton *m_rbReduceKeepAll = nullptr;
    QRadioButton *m_rbReduceVisible = nullptr;
    QRadioButton *m_rbExportReduceByDistance = nullptr;
    QDoubleSpinBox *m_spReduceMinDistance = nullptr;
    QCheckBox *m_cbSmoothing = nullptr;
    QCheckBox *m_cbAcceptedOnly = nullptr;
    QComboBox *m_cmbFormat = nullptr;
    QRadioButton *m_rbExportFiles = nullptr;
    QRadioButton *m_rbExportSingleFile = nullptr;
    QLabel *m_lbFileName = nullptr;
    Tvl::Widgets::PathWidget *m_pathWidget = nullptr;
};
