/*
 * Builds the whole widget tree of the window in code: two tabs with the result and utility groups
 * below them on the left, and the 3D view on the right. Small helpers create each widget, give it
 * an object name and set its limits; setupUi then stores the ones needed later in members and
 * places them in layouts. Most widgets start without a parent and get one when their layout or tab
 * widget takes them in, and from then on Qt deletes them with the window. No signals are connected
 * here, so setupUi has to run before anything uses the member pointers.
 */
#include "mainwindow/GantrelForm.h"

#include "view3d/view/Widget3DView.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace Tvl::Gantrel {

namespace {

// Returns the pointer with its own type, so a widget can be created, named and assigned in one
// expression. T must derive from QObject, and names must be Latin-1.
template <typename T>
T *named(T *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// The order of the setters matters: the box rounds its limits and value to the current decimals,
// and clamps the value to the current range. With two decimals a value of 0.024 is stored as 0.02,
// and a box whose minimum is 0.01 can't start at 0.
QDoubleSpinBox *spin(const char *name, double low, double high, double step, double value = 0.0)
{
    auto *box = named(new QDoubleSpinBox, name);
    box->setDecimals(2);
    box->setRange(low, high);
    box->setSingleStep(step);
    box->setValue(value);
    return box;
}

QSlider *slider(const char *name, int low, int high)
{
    auto *s = named(new QSlider(Qt::Vertical), name);
    s->setRange(low, high);
    // A vertical slider normally has its minimum at the bottom; this puts it at the top, so
    // dragging down raises the value.
    s->setInvertedAppearance(true);
    return s;
}

QPushButton *button(const char *name, const QString &text, const QString &tip = QString())
{
    auto *b = named(new QPushButton(text), name);
    // The default argument is a null string, which also counts as empty, so buttons without a tip
    // are left alone.
    if (!tip.isEmpty())
        b->setToolTip(tip);
    return b;
}

QLabel *label(const char *name, const QString &text)
{
    return named(new QLabel(text), name);
}

} // namespace

// The window must not be null. It becomes the parent of the central widget, and through it the
// owner of everything created below.
void GantrelForm::setupUi(QMainWindow *window)
{
    window->setWindowTitle(QStringLiteral("Gantrel"));
    window->setWindowIcon(QIcon(QStringLiteral(":/Gantrel/Images/Gantrel.png")));
    window->resize(1542, 1271);
    auto *central = named(new QWidget(window), "centralwidget");
    auto *mainLayout = new QHBoxLayout(central);
    auto *left = new QVBoxLayout;
    mainLayout->addLayout(left);

    tabWidget = named(new QTabWidget, "tabWidget");
    left->addWidget(tabWidget);

    // Files
    tabFiles = named(new QWidget, "tabFiles");
    auto *filesLayout = new QVBoxLayout(tabFiles);
    auto *survey = named(new QGroupBox(QStringLiteral("Survey Data")), "groupBox_2");
    auto *surveyLayout = new QGridLayout(survey);
    butBrowseSurvey = named(new QToolButton, "butBrowseSurvey");
    butBrowseSurvey->setText(QStringLiteral("..."));
    edtSurveyFile = named(new QLineEdit, "edtSurveyFile");
    // The user can't type a path here, so the text changes only through setText.
    edtSurveyFile->setReadOnly(true);
    cbGridSurvey = named(new QCheckBox(QStringLiteral("Pre-gridding:")), "cbGridSurvey");
    cbGridSurvey->setChecked(true);
    // The minimum of 0.01 keeps the cell size from ever being zero or negative. The box stays
    // enabled whether or not pre-gridding is checked.
    spinSurveyGridCellSize = spin("spinSurveyGridCellSize", 0.01, 99.99, 0.01, 0.02);
    surveyLayout->addWidget(edtSurveyFile, 0, 0, 1, 2);
    surveyLayout->addWidget(butBrowseSurvey, 0, 2);
    surveyLayout->addWidget(cbGridSurvey, 1, 0);
    surveyLayout->addWidget(spinSurveyGridCellSize, 1, 1);
    filesLayout->addWidget(survey);

    auto *block = named(new QGroupBox(QStringLiteral("Block Definition File")), "groupBox_3");
    auto *blockLayout = new QGridLayout(block);
    butBrowseTemplate = named(new QToolButton, "butBrowseTemplate");
    butBrowseTemplate->setText(QStringLiteral("..."));
    edtTemplateFile = named(new QLineEdit, "edtTemplateFile");
    edtTemplateFile->setReadOnly(true);
    tableBlockSides = named(new QTableWidget, "tableBlockSides");
    tableBlockSides->verticalHeader()->setMinimumSectionSize(31);
    cbClipHeight = named(new QCheckBox(QStringLiteral("Clip Height")), "cbClipHeight");
    spClipHeight = spin("spClipHeight", 0.0, 5.0, 0.02);
    // Matches the unchecked Clip Height box. The two are not linked here, so whoever handles the
    // check box must also enable this one.
    spClipHeight->setEnabled(false);
    spinTemplateGridCellSize = spin("spinTemplateGridCellSize", 0.01, 99.99, 0.01, 0.05);
    btnSelectAll = button("btnSelectAll", QStringLiteral("Select All Sides"));
    btnSelectNone = button("btnSelectNone", QStringLiteral("Select No Sides"));
    // The text describes the empty state before a block is loaded and has to be replaced when the
    // counts change.
    lbPointCount = label("lbPointCount", QStringLiteral("[0 Points, 0 Sides]"));
    blockLayout->addWidget(edtTemplateFile, 0, 0, 1, 2);
    blockLayout->addWidget(butBrowseTemplate, 0, 2);
    blockLayout->addWidget(label("label_9", QStringLiteral("Enabled Sides of block:")), 1, 0, 1, 3);
    blockLayout->addWidget(tableBlockSides, 2, 0, 1, 3);
    blockLayout->addWidget(cbClipHeight, 3, 0);
    blockLayout->addWidget(spClipHeight, 3, 1);
    blockLayout->addWidget(label("label_10", QStringLiteral("Point Grid Interval:")), 4, 0);
    blockLayout->addWidget(spinTemplateGridCellSize, 4, 1);
    blockLayout->addWidget(btnSelectAll, 5, 0);
    blockLayout->addWidget(btnSelectNone, 5, 1);
    blockLayout->addWidget(lbPointCount, 6, 0, 1, 3);
    filesLayout->addWidget(block);
    tabWidget->addTab(tabFiles, QIcon(QStringLiteral(":/Gantrel/Images/Files.png")), QStringLiteral("Files"));

    // Align
    tabAlign = named(new QWidget, "tabAlign");
    auto *alignLayout = new QVBoxLayout(tabAlign);
    gbFilter = named(new QGroupBox(QStringLiteral("Filter Survey Data")), "gbFilter");
    gbFilter->setMinimumSize(271, 50);
    auto *filterLayout = new QHBoxLayout(gbFilter);
    // No start value is passed, so the filter distance begins at 0.
    spFilterDistance = spin("spFilterDistance", 0.0, 1.0, 0.01);
    spFilterDistance->setMinimumWidth(60);
    btnResetFilter = button("btnResetFilter", QStringLiteral("Reset Clipping"), QStringLiteral("Reload the original points"));
    btnFilter = button("btnFilter", QStringLiteral("Clip Points"),
        QStringLiteral("Reject Points that lie more than the set distance away from the block position"));
    btnFilter->setMinimumWidth(112);
    filterLayout->addWidget(spFilterDistance);
    filterLayout->addWidget(btnResetFilter);
    filterLayout->addWidget(btnFilter);
    alignLayout->addWidget(gbFilter);

    auto *alignment = named(new QGroupBox(QStringLiteral("Alignment")), "groupBox");
    auto *grid = new QGridLayout(alignment);
    // The two radio buttons exclude each other because the grid gives them the same parent group
    // box. Neither is checked here, so both read as off until one is set.
    rbNDT = named(new QRadioButton(QStringLiteral("Tarvelin Method")), "rbNDT");
    rbICP = named(new QRadioButton(QStringLiteral("Point Cloud Method")), "rbICP");
    grid->addWidget(rbNDT, 0, 0, 1, 3);
    grid->addWidget(rbICP, 0, 3, 1, 3);
    cbFixHeading = named(new QCheckBox(QStringLiteral("Lock")), "cbFixHeading");
    cbFixPitch = named(new QCheckBox(QStringLiteral("Lock")), "cbFixPitch");
    cbFixRoll = named(new QCheckBox(QStringLiteral("Lock")), "cbFixRoll");
    spHeading = spin("spHeading", -360.0, 360.0, 0.5);
    spPitch = spin("spPitch", -90.0, 90.0, 0.1);
    spRoll = spin("spRoll", -90.0, 90.0, 0.1);
    // Slider positions are integers on a different scale from the spin boxes, so they need
    // converting both ways. Copied directly, heading position 1800 would be clamped to the box's
    // maximum of 360, and a negative heading has no slider position at all.
    slHeading = slider("slHeading", 0, 3599);
    slPitch = slider("slPitch", -100, 100);
    slRoll = slider("slRoll", -100, 100);
    // The table copies the pointers, so it must come after the locks, boxes and sliders have been
    // created; earlier it would hold unset members.
    const struct
    {
        const char *labelName;
        const char *text;
        QCheckBox *lock;
        QDoubleSpinBox *box;
        QSlider *slide;
    } angles[] = {{"label_3", "Heading:", cbFixHeading, spHeading, slHeading},
        {"label_2", "Pitch:", cbFixPitch, spPitch, slPitch}, {"label", "Roll:", cbFixRoll, spRoll, slRoll}};
    // Each angle takes two of the grid's six columns: k = 0 uses 0 and 1, k = 1 uses 2 and 3, k =
    // 2 uses 4 and 5. Label and lock share row 1, while box and slider span both columns below.
    // The rows above and below rely on the same six columns, so a fourth angle would mean changing
    // their spans too.
    for (int k = 0; k < 3; ++k) {
        grid->addWidget(label(angles[k].labelName, QString::fromLatin1(angles[k].text)), 1, 2 * k);
        grid->addWidget(angles[k].lock, 1, 2 * k + 1);
        grid->addWidget(angles[k].box, 2, 2 * k, 1, 2);
        grid->addWidget(angles[k].slide, 3, 2 * k, 1, 2, Qt::AlignHCenter);
    }
    butAlign = button("butAlign", QStringLiteral("Auto Align"), QStringLiteral("Run Automatic Alignment Procedure"));
    butQuickShift = button("butQuickShift", QStringLiteral("Quick Shift"), QStringLiteral("Move Block to approximate position"));
    grid->addWidget(butAlign, 4, 0, 1, 3);
    grid->addWidget(butQuickShift, 4, 3, 1, 3);
    // Wide limits leave room for large map coordinates. At 1000000000.00 a value has 12
    // significant digits, which a double still holds to the cent of a unit.
    spXShift = spin("spXShift", -1000000000.0, 1000000000.0, 0.1);
    spYShift = spin("spYShift", -1000000000.0, 1000000000.0, 0.1);
    spZShift = spin("spZShift", -1000000000.0, 1000000000.0, 0.1);
    grid->addWidget(label("label_4", QStringLiteral("X Shift:")), 5, 0);
    grid->addWidget(spXShift, 5, 1, 1, 5);
    grid->addWidget(label("label_5", QStringLiteral("Y Shift:")), 6, 0);
    grid->addWidget(spYShift, 6, 1, 1, 5);
    grid->addWidget(label("label_6", QStringLiteral("Z Shift:")), 7, 0);
    grid->addWidget(spZShift, 7, 1, 1, 5);
    alignLayout->addWidget(alignment);
    // Takes up the spare height, so both groups stay at the top of the tab instead of being
    // stretched.
    alignLayout->addStretch();
    tabWidget->addTab(tabAlign, QIcon(QStringLiteral(":/Gantrel/Images/Align.png")), QStringLiteral("Align"));

    auto *result = named(new QGroupBox(QStringLiteral("Align Result")), "gBAlignResult");
    result->setMinimumSize(10, 60);
    auto *resultLayout = new QHBoxLayout(result);
    edtFit = named(new QLineEdit, "edtFit");
    edtFit->setReadOnly(true);
    btnExport = button("btnExport", QStringLiteral("Export"));
    resultLayout->addWidget(label("label_8", QStringLiteral("Fit:")));
    resultLayout->addWidget(edtFit);
    resultLayout->addWidget(btnExport);
    // Added to the left column rather than to a tab, so the fit and the export button stay visible
    // whichever tab is open.
    left->addWidget(result);

    auto *util = named(new QGroupBox, "gbUtil");
    auto *utilLayout = new QGridLayout(util);
    btnHelp = button("btnHelp", QStringLiteral("Help"));
    butCameraOnSurvey = button("butCameraOnSurvey", QStringLiteral("Zoom to Survey"));
    butZoomAll = button("butZoomAll", QStringLiteral("Zoom All"));
    butAbout = button("butAbout", QStringLiteral("About..."));
    butCameraOnTemplate = button("butCameraOnTemplate", QStringLiteral("Zoom to Block"));
    lbCursor = label("lbCursor", QStringLiteral("Cursor:"));
    lbCursor->setFrameShape(QFrame::Panel);
    lbCursor->setFrameShadow(QFrame::Sunken);
    utilLayout->addWidget(btnHelp, 0, 0);
    utilLayout->addWidget(butCameraOnSurvey, 0, 1);
    utilLayout->addWidget(butZoomAll, 0, 2);
    utilLayout->addWidget(butAbout, 1, 0);
    utilLayout->addWidget(butCameraOnTemplate, 1, 1);
    utilLayout->addWidget(lbCursor, 2, 0, 1, 3);
    left->addWidget(util);

    widget3DView = named(new VTKWidgets::Widget3DView, "widget3DView");
    widget3DView->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The stretch factor of 1 against the left column's 0 gives the extra width to the 3D view
    // when the window grows.
    mainLayout->addWidget(widget3DView, 1);

    window->setCentralWidget(central);
    // Works only once the page has been added to the tab widget. Without it the Files tab, added
    // first, would be the one shown.
    tabWidget->setCurrentWidget(tabAlign);
}

} // namespace Tvl::Gantrel
