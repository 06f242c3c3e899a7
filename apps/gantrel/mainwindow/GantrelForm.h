#pragma once

class QCheckBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMainWindow;
class QPushButton;
class QRadioButton;
class QSlider;
class QTableWidget;
class QTabWidget;
class QToolButton;
class QWidget;

namespace Tvl::VTKWidgets {
class Widget3DView;
}

namespace Tvl::Gantrel {

// The main window's controls, by the object names the window looks them up by.
struct GantrelForm
{
    void setupUi(QMainWindow *window);

    QTabWidget *tabWidget = nullptr;
    QWidget *tabFiles = nullptr;
    QWidget *tabAlign = nullptr;
    QToolButton *butBrowseSurvey = nullptr;
    QLineEdit *edtSurveyFile = nullptr;
    QCheckBox *cbGridSurvey = nullptr;
    QDoubleSpinBox *spinSurveyGridCellSize = nullptr;
    QToolButton *butBrowseTemplate = nullptr;
    QLineEdit *edtTemplateFile = nullptr;
    QTableWidget *tableBlockSides = nullptr;
    QCheckBox *cbClipHeight = nullptr;
    QDoubleSpinBox *spClipHeight = nullptr;
    QDoubleSpinBox *spinTemplateGridCellSize = nullptr;
    QPushButton *btnSelectAll = nullptr;
    QPushButton *btnSelectNone = nullptr;
    QLabel *lbPointCount = nullptr;
    QGroupBox *gbFilter = nullptr;
    QDoubleSpinBox *spFilterDistance = nullptr;
    QPushButton *btnResetFilter = nullptr;
    QPushButton *btnFilter = nullptr;
    QRadioButton *rbNDT = nullptr;
    QRadioButton *rbICP = nullptr;
    QCheckBox *cbFixHeading = nullptr;
    QDoubleSpinBox *spHeading = nullptr;
    QSlider *slHeading = nullptr;
    QCheckBox *cbFixPitch = nullptr;
    QDoubleSpinBox *spPitch = nullptr;
    QSlider *slPitch = nullptr;
    QCheckBox *cbFixRoll = nullptr;
    QDoubleSpinBox *spRoll = nullptr;
    QSlider *slRoll = nullptr;
    QPushButton *butAlign = nullptr;
    QPushButton *butQuickShift = nullptr;
    QDoubleSpinBox *spXShift = nullptr;
    QDoubleSpinBox *spYShift = nullptr;
    QDoubleSpinBox *spZShift = nullptr;
    QLineEdit *edtFit = nullptr;
    QPushButton *btnExport = nullptr;
    QPushButton *btnHelp = nullptr;
    QPushButton *butCameraOnSurvey = nullptr;
    QPushButton *butZoomAll = nullptr;
    QPushButton *butAbout = nullptr;
    QPushButton *butCameraOnTemplate = nullptr;
    QLabel *lbCursor = nullptr;
    VTKWidgets::Widget3DView *widget3DView = nullptr;
};

} // namespace Tvl::Gantrel
