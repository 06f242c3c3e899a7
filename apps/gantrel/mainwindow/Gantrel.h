/*
 * Ties one form, one settings object, the clouds and the block shape to a single window that owns
 * all of them by value. Public slots take the user actions, while outside code reaches the state
 * through accessors that return references into the window. Those references stay valid only as
 * long as the window itself.
 */
#pragma once

#include "data/results/PingBeam.h"
#include "detection/DetectionClouds.h"
#include "detection/DetectionSettings.h"
#include "mainwindow/GantrelForm.h"
#include "math/Point3D.h"
#include "shape/BlockShape.h"

#include <QMainWindow>

#include <vector>

namespace Tvl::Gantrel {
// A forward declaration is enough for a function that returns this by value; the full type is
// needed only where CollectReportValues is defined or called.
struct ReportValues;
}

// The block fitting window: loads a survey cloud and a block shape, places the
// block by hand, by Quick Shift or by Auto Align, and exports the result.
class Gantrel : public QMainWindow
{
    Q_OBJECT

public:
    explicit Gantrel(QWidget *parent = nullptr);
    ~Gantrel() override;

    // The first command-line argument, opened by LoadLastFiles.
    void setArgumentFile(const QString &path) { m_sArgFile = path; }

    // Settings are the one part that callers may modify in place, through the non-const overload
    // below. The form is handed out const, but its widgets are pointers, so their setters can
    // still be called through it.
    const Tvl::Gantrel::DetectionSettings &settings() const { return m_settings; }
    Tvl::Gantrel::DetectionSettings &settings() { return m_settings; }
    const Tvl::Gantrel::GantrelForm &form() const { return m_ui; }
    const Tvl::Gantrel::DetectionClouds &clouds() const { return m_clouds; }
    const Tvl::Gantrel::BlockShape &blockShape() const { return m_blockShape; }

    void ControlsToSettings(bool anglesFromSliders);
    void SettingsToControls();
    double ComputeFit(bool show);
    void UpdateBlockCloud();
    void CreateRefCloud();
    // The folder the export writes to, with its trailing separator.
    QString exportFolder() const;

public slots:
    void OnPointSelected(int nIndex);
    // If a button's clicked(bool) signal is connected directly, its checked state arrives as
    // bSkipDlg. A non-checkable button sends false, which equals the default.
    void OnOpenSurvey(bool bSkipDlg = false);
    void OnOpenTemplate(bool bSkipDlg = false);
    void OnClickClipHeight();
    void OnUpdateBlockShapeProperties();
    void OnSelectBlockSides();
    void OnClickFilter();
    void OnResetFilter();
    void OnTransformControlChanged();
    void OnClickFixRoll();
    void OnClickFixPitch();
    void OnClickFixHeading();
    void Align();
    void QuickShift();
    void OnClickExport();
    void SetCameraToSurveyFile();
    void SetCameraToTemplateFile();
    void ZoomAll();
    void OnHelp();
    void OnAbout();
    void LoadLastFiles();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void SetupView();
    void MakeConnections();
    void RestoreWindow();
    QString AskSurveyFile();
    void PreGridSurvey();
    void CollectEnabledSides(QStringList &facets) const;
    void FillSidesTable();
    void AlignICP();
    void AlignSearch();
    void OnLockChanged();
    void ShowPoints(bool surveyAsRead);
    Tvl::Gantrel::ReportValues CollectReportValues() const;

    // Members are destroyed before the QMainWindow base deletes the child widgets, so a widget's
    // destructor must not rely on data held here.
    Tvl::Gantrel::GantrelForm m_ui;
    Tvl::Gantrel::DetectionSettings m_settings;
    QString m_sArgFile;
    Tvl::Gantrel::DetectionClouds m_clouds;
    Tvl::Gantrel::BlockShape m_blockShape;
    Tvl::Math::Point3D m_ptOrigin;
    std::vector<Tvl::Data::PingBeam> m_surveyRecords;
    std::vector<Tvl::Data::PingBeam> m_blockRecords;
    Tvl::Data::FootprintPCollection_t m_footprints;
    double m_dLastClipHeight = 0.0;
    // Starts below the 0.01 minimum of the form's grid interval boxes, so it equals no interval a
    // user can enter.
    double m_dLastGridInterval = 0.0;
    QString m_sLastSurveyFolder;
    QString m_sLastTemplateFolder;
};

