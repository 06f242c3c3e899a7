#pragma once

#include "surveyconfig/systems/SystemLaser.h"
#include "surveyconfig/widgets/widgetBase.h"

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QStackedWidget;
class QTableWidget;
class QToolButton;

namespace Tvl::Widgets {
class QDoubleSpinBoxEx;
}

namespace Tvl::SurveyConfigWidgets {

// The page of a laser scanner: name, state, latency, the head's location and mounting angles,
// and the beam corrections (none, one for all beams, or a table per beam). Table edits and the
// table buttons work on the page's copy of the system; storeItem hands the copy back whole.
class widgetLaser : public widgetBase
{
    Q_OBJECT

public:
    // The file to import from, given the dialog's title, start and filter; empty when cancelled.
    using FileChooser = std::function<QString(const QString &, const QString &, const QString &)>;

    widgetLaser(SurveyConfig::SurveyConfiguration *configuration, int pageFlags, QWidget *parent);
    ~widgetLaser() override;

    void setItem(SurveyConfig::ConfigBase *item) override;
    void storeItem(SurveyConfig::ConfigBase *item) override;
    int getItemType() override { return SurveyConfig::ItemTypeSystemLaser; }
    int getSystemKind() override { return SurveyConfig::SystemKindLaser; }
    QString pageTitle() override;

    void setFileChooser(FileChooser chooser) { m_chooseFile = std::move(chooser); }

private:
    void load();
    void store(SurveyConfig::SystemLaser &system);
    void onModeChanged();
    void updateCorrectionControls();
    void fillCorrectionTable();
    int selectedRow() const;
    int selectedBeamId() const;
    void selectRow(int row);
    void addCorrection(bool clone);
    void removeCorrection();
    void onCellChanged(int row, int column);
    void importCorrections();
    void copyMountingAngles();
    void pasteMountingAngles();
    void updatePasteButton();

    SurveyConfig::SystemLaser m_system;
    QString m_lastImportFile;
    FileChooser m_chooseFile;
    // What the correction controls showed at load: untouched, the corrections stay as loaded.
    int m_shownModeIndex = -1;
    double m_shownCorrections[3] = { 0.0, 0.0, 0.0 };

    QLineEdit *m_edtName = nullptr;
    QLabel *m_lbUsed = nullptr;
    QComboBox *m_cmbActive = nullptr;
    Widgets::QDoubleSpinBoxEx *m_spLatency = nullptr;
    QComboBox *m_cmbLocation = nullptr;
    Widgets::QDoubleSpinBoxEx *m_spRoll = nullptr;
    Widgets::QDoubleSpinBoxEx *m_spPitch = nullptr;
    Widgets::QDoubleSpinBoxEx *m_spHeading = nullptr;
    QToolButton *m_btnCopyMountingAngles = nullptr;
    QToolButton *m_btnPasteMountingAngles = nullptr;
    QComboBox *m_cmbCorrectionMode = nullptr;
    QStackedWidget *m_stackedWidget = nullptr;
    Widgets::QDoubleSpinBoxEx *m_spBeamAngleCmO = nullptr;
    Widgets::QDoubleSpinBoxEx *m_spTiltAngleCmO = nullptr;
    Widgets::QDoubleSpinBoxEx *m_spRangeCmO = nullptr;
    QTableWidget *m_tableCorrections = nullptr;
    QToolButton *m_btnAddCorrection = nullptr;
    QToolButton *m_btnRemoveCorrection = nullptr;
    QToolButton *m_btnCloneCorrection = nullptr;
    QToolButton *m_btnImport = nullptr;
};

} // namespace Tvl::SurveyConfigWidgets
