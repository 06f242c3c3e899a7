/*
 * Holds the choices of the reject dialog and the widgets they are read from. The choice getters
 * read the widgets live, so they answer before and after closing for as long as the object exists;
 * the share is different, as accept writes it. The project is kept by reference, while the
 * inspection area and the selected area are members filled at construction, so a later selection
 * does not reach an open dialog.
 */
#pragma once

#include "editing/dialogs/SurveyLines.h"
#include "math/PolyLine3D.h"
#include "util/InspectionArea.h"

#include <QDialog>

#include <optional>
#include <vector>

class ProjectManagement;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QDoubleSpinBox;
class QPushButton;
class QRadioButton;

// "Reject Points": inside or outside the selected area or the inspection area, all points
// (optionally within a perimeter band) or one survey line, and whether whole pings go.
class DiaReject : public QDialog
{
    Q_OBJECT

public:
    using RejectLineEntry = SurveyLineEntry;

    DiaReject(ProjectManagement &project, FileColours fileColours,
        const Tvl::Util::InspectionArea &inspection,
        const std::optional<Tvl::Math::PolyLine3D> &selectedArea, int currentLineId,
        QWidget *parent = nullptr);
    ~DiaReject() override;

    int selectedLineId() const;
    bool isInside() const;
    int areaKind() const;
    // False for the outside, whatever the check box shows.
    bool rejectCompletePings() const;
    bool isOutsideLimitEnabled() const;
    double outsideLimit() const;
    // The share the last OK estimated.
    int estimatedShare() const { return m_share; }
    const std::vector<RejectLineEntry> &lines() const { return m_lines; }

    QPushButton *insideButton() const { return m_inside; }
    QPushButton *outsideButton() const { return m_outside; }
    QRadioButton *selectionRadio() const { return m_rbSelection; }
    QRadioButton *inspectionRadio() const { return m_rbInspection; }
    QRadioButton *allPointsRadio() const { return m_rbAllPoints; }
    QRadioButton *lineRadio() const { return m_rbLines; }
    QCheckBox *limitCheck() const { return m_cbLimit; }
    QDoubleSpinBox *limitSpin() const { return m_spLimit; }
    QCheckBox *completePingsCheck() const { return m_cbCompletePings; }
    QComboBox *lineCombo() const { return m_cmbLines; }
    QDialogButtonBox *buttonBox() const { return m_buttons; }

public slots:
    // To be called after changing buttons by code, since the slots are wired to clicked.
    void UpdateGui();
    void UpdateSelection();
    // Can return with the dialog still open, when the user answers No to the size question.
    void accept() override;
    void reject() override;

private:
    void buildForm();
    void collectLines();
    void fillLineCombo(bool lineMode);
    void saveSettings();

    ProjectManagement &m_project;
    FileColours m_fileColours;
    Tvl::Util::InspectionArea m_inspection;
    std::optional<Tvl::Math::PolyLine3D> m_selectedArea;
    // 0 or less means no current line.
    int m_currentLineId;
    std::vector<RejectLineEntry> m_lines;
    // True when the project has loaded files; it enables the inspection area.
    bool m_hasInspectionPoints = false;
    bool m_hasSelectedArea = false;
    // Side at the moment of the last OK, passed to the share estimate.
    bool m_insideOnOk = true;
    int m_share = 0;

    QPushButton *m_inside = nullptr;
    QPushButton *m_outside = nullptr;
    // Keeps one of the two side buttons checked.
    QButtonGroup *m_sides = nullptr;
    QRadioButton *m_rbSelection = nullptr;
    QRadioButton *m_rbInspection = nullptr;
    QRadioButton *m_rbAllPoints = nullptr;
    QRadioButton *m_rbLines = nullptr;
    QCheckBox *m_cbLimit = nullptr;
    QDoubleSpinBox *m_spLimit = nullptr;
    QCheckBox *m_cbCompletePings = nullptr;
    QComboBox *m_cmbLines = nullptr;
    QDialogButtonBox *m_buttons = nullptr;
};
