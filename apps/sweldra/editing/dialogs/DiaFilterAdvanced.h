/*
 * Declares the dialog's state and its read side: a caller constructs it, runs it, then reads the
 * area mode and the line set back through const getters. The radio buttons, line list and labels
 * are handed out as raw pointers, so outside code can drive the form as a user would. The line
 * entries and the colour callback type come from SurveyLines.h, which the reject dialog uses as
 * well.
 */
#pragma once

#include "editing/dialogs/SurveyLines.h"

#include <QDialog>

#include <memory>
#include <set>
#include <vector>

// Forward declarations are enough here: the header holds these types by reference, raw pointer or
// shared_ptr, none of which needs the full class.
class ProjectManagement;
namespace Tvl::Util {
class IUserPrompt;
}
class QDialogButtonBox;
class QLabel;
class QRadioButton;

namespace Tvl::Widgets {
class QCheckComboBox;
}

// "Filter Advanced": where the active filter group runs (entire survey 1, inspection area 2,
// selected area 3, selected line 5) and, inside an area, on which lines. It only chooses.
class DiaFilterAdvanced : public QDialog
{
    Q_OBJECT

public:
    // selectedLineId: the chart's selected line, -1 for none. No prompt: message boxes over
    // the dialog.
    DiaFilterAdvanced(ProjectManagement &project, FileColours fileColours, int selectedLineId,
        const QString &activeFilterGroup, QWidget *parent = nullptr,
        std::shared_ptr<Tvl::Util::IUserPrompt> prompt = nullptr);
    ~DiaFilterAdvanced() override;

    int areaMode() const;
    // Empty: every line of the area.
    std::set<int> selectedLines() const;
    // A reference into the dialog, so copy the entries if they must outlive it.
    const std::vector<SurveyLineEntry> &lines() const { return m_lines; }

    QRadioButton *entireSurveyRadio() const { return m_rbEntireSurvey; }
    QRadioButton *inspectionAreaRadio() const { return m_rbInspectionArea; }
    QRadioButton *selectedAreaRadio() const { return m_rbSelectedArea; }
    QRadioButton *selectedLineRadio() const { return m_rbSelectedLine; }
    QRadioButton *allPointsRadio() const { return m_rbAllPoints; }
    QRadioButton *selectedLinesRadio() const { return m_rbSelectedLines; }
    Tvl::Widgets::QCheckComboBox *lineList() const { return m_cmbSurveyLines; }
    QLabel *areaLabel() const { return m_lbAreaName; }
    QLabel *filterGroupLabel() const { return m_lbFilterGroup; }
    QDialogButtonBox *buttonBox() const { return m_buttons; }

public slots:
    void accept() override;
    void reject() override;
    void updateFileSelectionGui(bool bForceReload = false);
    void updateAreaSelectionGui();
    void updateAllGui();

private:
    void buildForm(const QString &activeFilterGroup);
    void fillLineList(bool rebuild);
    void restoreSettings();
    void saveSettings() const;
    QRadioButton *radioOfMode(int mode) const;

    // Held by reference: the project has to outlive the dialog.
    ProjectManagement &m_project;
    FileColours m_fileColours;
    // May be null, as the constructor's default shows.
    std::shared_ptr<Tvl::Util::IUserPrompt> m_prompt;
    int m_selectedLineId = -1;
    QString m_selectedAreaName;
    std::vector<SurveyLineEntry> m_lines;

    // Null until the form exists; the getters above return these pointers unchecked.
    QRadioButton *m_rbEntireSurvey = nullptr;
    QRadioButton *m_rbInspectionArea = nullptr;
    QRadioButton *m_rbSelectedArea = nullptr;
    QRadioButton *m_rbSelectedLine = nullptr;
    QRadioButton *m_rbAllPoints = nullptr;
    QRadioButton *m_rbSelectedLines = nullptr;
    Tvl::Widgets::QCheckComboBox *m_cmbSurveyLines = nullptr;
    QLabel *m_lbAreaName = nullptr;
    QLabel *m_lbFilterGroup = nullptr;
    QDialogButtonBox *m_buttons = nullptr;
};
