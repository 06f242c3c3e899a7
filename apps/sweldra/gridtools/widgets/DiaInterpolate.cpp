/*
 * Builds the dialog for filling grid holes and turns the state of its widgets into a
 * HoleInterpolationSettings value. The constructor lays out the controls, loads the last confirmed
 * choices from QSettings and disables the areas that the caller reports as absent. Changes of area
 * or method go through updateControls(), which keeps the area name and the search range in step
 * with them. accept() settles the append question, checks method against area and stores the
 * choices before it closes the dialog. The widgets hold the chosen values, so the caller reads
 * settings() while the dialog object still exists.
 */
#include "gridtools/widgets/DiaInterpolate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QRadioButton>
#include <QSettings>
#include <QSignalBlocker>
#include <QSpacerItem>

namespace {

// Written on OK and on Cancel alike, so the window reopens as it was last closed.
const char *GeometryKey = "DiaInterpolate/geometry";

// Selects the entry whose item data equals value, not its text or position. A stored value that is
// not in the list falls back to the first entry: 5 points per cell is not offered, so findData()
// gives -1 and index 0 (1 point) is chosen. The combo must be filled before the call.
void selectData(QComboBox *combo, int value)
{
    const int i = combo->findData(value);
    combo->setCurrentIndex(i >= 0 ? i : 0);
}

} // namespace

// An empty selectedAreaName or surveyBoundaryName means that there is no such area, and its radio
// button is disabled. The widgets are created and connected first, then filled from the stored
// settings, and a final updateControls() matches the display to the result.
DiaInterpolate::DiaInterpolate(bool hasInterpolations, bool inspectionAreaAvailable,
    const QString &selectedAreaName, const QString &surveyBoundaryName, QWidget *parent)
    : QDialog(parent)
    , m_hasInterpolations(hasInterpolations)
    , m_selectedAreaName(selectedAreaName)
    , m_surveyBoundaryName(surveyBoundaryName)
{
    setObjectName(QStringLiteral("DiaInterpolate"));
    resize(437, 580);
    setWindowIcon(QIcon(QStringLiteral(":/images/Interpolate.png")));
    setSizeGripEnabled(true);
    setWindowTitle(tr("Interpolation"));
    setAccessibleDescription(tr("Interpolation"));
    auto *layout = new QGridLayout(this);
    layout->setSpacing(6);
    layout->setContentsMargins(11, 11, 11, 11);
    auto *label = new QLabel(tr("Holes in the data can be filled with \"virtual\" points. These points are created by grid interpolation and stored in the file \"InterpolatedPoints.SW.tvlres\"."), this);
    label->setObjectName(QStringLiteral("label"));
    label->setWordWrap(true);
    layout->addWidget(label, 0, 0);

    auto *areaGroup = new QGroupBox(tr("Interpolation  Area"), this);
    areaGroup->setObjectName(QStringLiteral("groupBox"));
    areaGroup->setWhatsThis(tr("Select the area from which you would like to edit points."));
    auto *areaLayout = new QGridLayout(areaGroup);
    m_entire = new QRadioButton(tr("Entire Survey"), areaGroup);
    m_entire->setObjectName(QStringLiteral("rbEntireSurvey"));
    m_inspection = new QRadioButton(tr("Inspection Area"), areaGroup);
    m_inspection->setObjectName(QStringLiteral("rbInspectionArea"));
    m_selected = new QRadioButton(tr("Selected Area"), areaGroup);
    m_selected->setObjectName(QStringLiteral("rbSelectedArea"));
    m_boundary = new QRadioButton(tr("Survey Boundary"), areaGroup);
    m_boundary->setObjectName(QStringLiteral("rbSurveyBoundary"));
    m_areaName = new QLabel(tr("<Selected Area Name>"), areaGroup);
    m_areaName->setObjectName(QStringLiteral("lbAreaName"));
    m_areaName->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_areaName->setIndent(20);
    areaLayout->addWidget(m_entire, 0, 0);
    areaLayout->addWidget(m_inspection, 0, 1);
    areaLayout->addWidget(m_selected, 1, 0);
    areaLayout->addWidget(m_boundary, 1, 1);
    areaLayout->addWidget(m_areaName, 2, 0, 1, 2);
    layout->addWidget(areaGroup, 1, 0);

    auto *options = new QGroupBox(tr("Interpolation Options"), this);
    options->setObjectName(QStringLiteral("groupBox_2"));
    options->setWhatsThis(tr("Select the output format, and how you would like to export points. Either to individual files or one file. "));
    auto *optionLayout = new QGridLayout(options);
    auto *methodLabel = new QLabel(tr("Interpolation Method:"), options);
    methodLabel->setObjectName(QStringLiteral("lbInterPolMethod"));
    m_method = new QComboBox(options);
    m_method->setObjectName(QStringLiteral("cmbMethod"));
    auto *countLabel = new QLabel(tr("Virtual points per cell:"), options);
    countLabel->setObjectName(QStringLiteral("lbPointCount"));
    m_pointCount = new QComboBox(options);
    m_pointCount->setObjectName(QStringLiteral("cmbPointCount"));
    m_searchLabel = new QLabel(tr("Search Range (cells):"), options);
    m_searchLabel->setObjectName(QStringLiteral("lbSearchRange"));
    m_searchRange = new QComboBox(options);
    m_searchRange->setObjectName(QStringLiteral("cmbSearchRange"));
    // The entries are only suggestions; the user may type another number, which is why settings()
    // has to parse and limit the text.
    m_searchRange->setEditable(true);
    m_searchRange->addItems({"1", "2", "5", "10", "20", "50", "100", "200", "500"});
    m_append = new QCheckBox(tr("Append to existing interpolation data"), options);
    m_append->setObjectName(QStringLiteral("cbAppend"));
    m_append->setChecked(true);
    optionLayout->addWidget(methodLabel, 0, 0);
    optionLayout->addWidget(m_method, 0, 1);
    optionLayout->addWidget(countLabel, 1, 0);
    optionLayout->addWidget(m_pointCount, 1, 1);
    optionLayout->addWidget(m_searchLabel, 2, 0);
    optionLayout->addWidget(m_searchRange, 2, 1);
    optionLayout->addWidget(m_append, 4, 0, 1, 2);
    optionLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 5, 0);
    layout->addWidget(options, 2, 0);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    layout->addWidget(buttons, 3, 0);
    setTabOrder(m_entire, m_inspection);
    setTabOrder(m_inspection, m_selected);
    setTabOrder(m_selected, m_boundary);
    setTabOrder(m_boundary, m_method);
    setTabOrder(m_method, m_pointCount);
    setTabOrder(m_pointCount, m_append);
    setTabOrder(m_append, m_searchRange);

    connect(buttons, &QDialogButtonBox::accepted, this, &DiaInterpolate::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &DiaInterpolate::reject);
    // clicked() is emitted for user clicks but not for setChecked(), so restoring the area below
    // does not trigger updateControls().
    for (QRadioButton *b : {m_entire, m_inspection, m_selected, m_boundary})
        connect(b, &QRadioButton::clicked, this, &DiaInterpolate::updateControls);
    connect(m_method, qOverload<int>(&QComboBox::currentIndexChanged), this, &DiaInterpolate::updateControls);

    QSettings s;
    restoreGeometry(s.value(GeometryKey).toByteArray());
    // A default-constructed settings object supplies the fallback for each key that has not been
    // stored yet.
    const HoleInterpolationSettings d;
    const int area = s.value("DiaInterpolate/AreaSelection", d.AreaSelection).toInt();
    const int points = s.value("DiaInterpolate/PointsPerCell", d.PointsPerCell).toInt();
    const int radius = s.value("DiaInterpolate/SearchRadius", d.SearchRadius).toInt();
    const int method = s.value("DiaInterpolate/InterpolationMethod", d.InterpolationMethod).toInt();

    // The buttons must be enabled or disabled before the stored area is applied, because the
    // selection below tests isEnabled().
    m_inspection->setEnabled(inspectionAreaAvailable);
    m_selected->setEnabled(!selectedAreaName.isEmpty());
    m_boundary->setEnabled(!surveyBoundaryName.isEmpty());
    // The stored codes are 2 inspection area, 3 selected area and 4 survey boundary. Anything
    // else, or an area that is not available now, ends at the entire survey: a stored 3 with no
    // selected area checks m_entire.
    if (area == 2 && m_inspection->isEnabled())
        m_inspection->setChecked(true);
    else if (area == 3 && m_selected->isEnabled())
        m_selected->setChecked(true);
    else if (area == 4 && m_boundary->isEnabled())
        m_boundary->setChecked(true);
    else
        m_entire->setChecked(true);
    // The number is also attached as item data, which selectData() and settings() use instead of
    // the text.
    for (int n : {1, 4, 16, 64})
        m_pointCount->addItem(QString::number(n), n);
    selectData(m_pointCount, points);
    m_searchRange->setEditText(QString::number(radius));
    {
        // Adding the first item moves the current index from -1 to 0 and would call
        // updateControls() before the stored method is selected. The blocker ends with this scope,
        // so later changes by the user do get through.
        const QSignalBlocker block(m_method);
        m_method->addItem(tr("Inverted Distance"), 0);
        m_method->addItem(tr("Hole Triangulation"), 1);
        m_method->addItem(tr("Area Triangulation"), 2);
        selectData(m_method, method);
    }
    // The hidden box stays checked, so settings() reports AppendToExisting as true when there is
    // nothing to append to.
    if (!hasInterpolations)
        m_append->hide();
    updateControls();
}

// Reads the widgets afresh on each call, so the result follows later changes, such as the append
// box that accept() may check.
HoleInterpolationSettings DiaInterpolate::settings() const
{
    HoleInterpolationSettings s;
    s.PointsPerCell = m_pointCount->currentData().toInt();
    bool ok = false;
    const int radius = m_searchRange->currentText().trimmed().toInt(&ok);
    // Text that is not a whole number, and numbers below 2, become 1: "5" gives 5, while "abc",
    // "0" and an empty field give 1.
    s.SearchRadius = ok && radius >= 2 ? radius : 1;
    s.AppendToExisting = m_append->isChecked();
    s.InterpolationMethod = m_method->currentData().toInt();
    // The same codes that the constructor restores; 1, the entire survey, is what remains when
    // none of the other three is checked.
    s.AreaSelection = m_inspection->isChecked() ? 2 : m_selected->isChecked() ? 3 : m_boundary->isChecked() ? 4 : 1;
    return s;
}

// Shows the area name only for the selected area and the survey boundary, and clears the label for
// the other two.
void DiaInterpolate::updateControls()
{
    if (m_selected->isChecked())
        m_areaName->setText(tr("Area:") + m_selectedAreaName);
    else if (m_boundary->isChecked())
        m_areaName->setText(tr("Area:") + m_surveyBoundaryName);
    else
        m_areaName->clear();
    // Method 1, hole triangulation, hides the search range. The field keeps its text, so
    // settings() still returns and accept() still stores that radius.
    const bool range = m_method->currentData().toInt() != 1;
    m_searchLabel->setVisible(range);
    m_searchRange->setVisible(range);
}

void DiaInterpolate::accept()
{
    // Asked only when confirming would drop existing interpolations. No switches append on and
    // carries on with the interpolation; it does not cancel the dialog.
    if (m_hasInterpolations && !m_append->isChecked()) {
        const auto answer = QMessageBox::question(this, QString(),
            tr("The append option is disabled but there are existing interpolations.\rClick YES to remove them or NO to append the existing interpolations?"),
            QMessageBox::Yes | QMessageBox::No);
        if (answer == QMessageBox::No)
            m_append->setChecked(true);
    }
    // Taken after the question so that it includes an append box checked just above, and before
    // the QSettings object below, whose name hides the settings() method.
    const HoleInterpolationSettings s = settings();
    // Method 2 needs an outline to work in. Returning without QDialog::accept() keeps the dialog
    // open with nothing stored, so the user can pick another area or method.
    if (s.InterpolationMethod == 2 && s.AreaSelection == 1) {
        QMessageBox::critical(this, QString(),
            tr("Area Triangulation is not available for mode 'Entire Survey. You must select an area for this."));
        return;
    }
    QSettings settings;
    settings.setValue(GeometryKey, saveGeometry());
    settings.setValue("DiaInterpolate/AreaSelection", s.AreaSelection);
    settings.setValue("DiaInterpolate/AppendToExisting", s.AppendToExisting);
    settings.setValue("DiaInterpolate/PointsPerCell", s.PointsPerCell);
    settings.setValue("DiaInterpolate/SearchRadius", s.SearchRadius);
    settings.setValue("DiaInterpolate/InterpolationMethod", s.InterpolationMethod);
    QDialog::accept();
}

// Keeps the window geometry but none of the choices, so the next opening offers the last confirmed
// ones.
void DiaInterpolate::reject()
{
    QSettings().setValue(GeometryKey, saveGeometry());
    QDialog::reject();
}
