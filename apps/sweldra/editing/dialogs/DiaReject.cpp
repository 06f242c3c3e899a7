/*
 * Asks which points to reject and guards the answer with a size estimate. The constructor builds
 * the form, reads stored choices, collects the survey lines once and then lets UpdateGui derive
 * the rest of the form from the checked buttons. Clicks on the side, area and point controls lead
 * back to UpdateGui, which refills the line combo and sets what is enabled. OK estimates the
 * rejected share of the survey and may ask first; both ways of closing store the settings. Nothing
 * is rejected here: the caller reads the getters afterwards.
 */
#include "editing/dialogs/DiaReject.h"

#include "editing/dialogs/RejectEstimate.h"
#include "grid/Grid.h"
#include "math/OrientedBox2D.h"
#include "project/ProjectManagement.h"
#include "store/Index.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QVBoxLayout>

#include <cmath>

namespace {
const char *const KeyGeometry = "DiaReject/geometry";
const char *const KeyInspect = "DiaReject/SelectModeInspectArea";
const char *const KeyInside = "DiaReject/ShowInsideTab";
const char *const KeyLimitOn = "DiaReject/LimitOutsideEnabled";
const char *const KeyLimit = "DiaReject/LimitOutsideValue";
const char *const KeyComplete = "DiaReject/CompletePings";

void setBold(QPushButton *button)
{
    QFont font = button->font();
    font.setWeight(button->isChecked() ? 75 : 50);
    button->setFont(font);
}
} // namespace

DiaReject::DiaReject(ProjectManagement &project, FileColours fileColours,
    const Tvl::Util::InspectionArea &inspection,
    const std::optional<Tvl::Math::PolyLine3D> &selectedArea, int currentLineId, QWidget *parent)
    : QDialog(parent)
    , m_project(project)
    , m_fileColours(std::move(fileColours))
    , m_inspection(inspection)
    , m_selectedArea(selectedArea)
    , m_currentLineId(currentLineId)
{
    buildForm();
    QSettings settings;
    // saveSettings writes the geometry together with the other keys, so its presence tells whether
    // there are stored choices; without it the defaults stand: inside, 50.0, selected area, no
    // limit.
    const bool gate = settings.contains(QLatin1String(KeyGeometry));
    const bool storedInside = gate ? settings.value(QLatin1String(KeyInside), true).toBool() : true;
    const double storedLimit
        = gate ? settings.value(QLatin1String(KeyLimit), 50.0).toDouble() : 50.0;
    const bool storedInspect
        = gate ? settings.value(QLatin1String(KeyInspect), false).toBool() : false;
    const bool storedLimitOn
        = gate ? settings.value(QLatin1String(KeyLimitOn), false).toBool() : false;
    if (gate)
        restoreGeometry(settings.value(QLatin1String(KeyGeometry)).toByteArray());

    collectLines();
    m_hasInspectionPoints = !m_project.getLoadedFileIds().empty();
    m_hasSelectedArea = m_selectedArea.has_value();

    // The spin box clamps to its range, so a stored 0 comes back as 0.1.
    m_spLimit->setValue(storedLimit);
    (storedInside ? m_inside : m_outside)->setChecked(true);
    if (gate)
        m_cbCompletePings->setChecked(settings.value(QLatin1String(KeyComplete), false).toBool());
    m_rbInspection->setEnabled(m_hasInspectionPoints);
    m_rbSelection->setEnabled(m_hasSelectedArea);
    // The stored choice of the inspection area counts when files are loaded. Without a selected
    // area the inspection area is taken whatever was stored.
    if ((m_hasInspectionPoints && storedInspect) || !m_hasSelectedArea)
        m_rbInspection->setChecked(true);
    else
        m_rbSelection->setChecked(true);
    m_cbLimit->setChecked(storedLimitOn);
    (m_currentLineId > 0 ? m_rbLines : m_rbAllPoints)->setChecked(true);
    // setChecked does not emit clicked, and the slots listen to clicked, so the form has to be
    // brought in line by hand.
    UpdateGui();
    if (m_currentLineId > 0) {
        // Possible once UpdateGui has filled the combo. A current line outside the chosen area
        // gives -1 from findData and falls back to the first entry.
        const int at = m_cmbLines->findData(m_currentLineId);
        m_cmbLines->setCurrentIndex(at >= 0 ? at : 0);
    }
}

DiaReject::~DiaReject() = default;

void DiaReject::buildForm()
{
    setWindowTitle(tr("Reject Points"));
    setWindowIcon(QIcon(QStringLiteral(":/images/dialog-close.png")));
    resize(416, 513);
    setSizeGripEnabled(true);
    auto *layout = new QVBoxLayout(this);
    auto *sides = new QHBoxLayout;
    m_inside = new QPushButton(tr("Inside"), this);
    m_inside->setObjectName(QStringLiteral("btnInside"));
    m_outside = new QPushButton(tr("Outside"), this);
    m_outside->setObjectName(QStringLiteral("btnOutside"));
    for (QPushButton *b : { m_inside, m_outside }) {
        b->setCheckable(true);
        sides->addWidget(b);
    }
    // Checkable push buttons do not exclude each other by default, unlike radio buttons with one
    // parent; the group keeps exactly one side checked.
    m_sides = new QButtonGroup(this);
    m_sides->setExclusive(true);
    m_sides->addButton(m_inside);
    m_sides->addButton(m_outside);
    layout->addLayout(sides);

    auto *areaBox = new QGroupBox(tr("Area Selection"), this);
    auto *areaLayout = new QVBoxLayout(areaBox);
    // Area radios and point radios sit in different group boxes, and a radio button excludes its
    // siblings under the same parent, so the two choices stay independent.
    m_rbSelection = new QRadioButton(tr("Selected Area"), areaBox);
    m_rbSelection->setObjectName(QStringLiteral("rbSelection"));
    m_rbInspection = new QRadioButton(tr("Inspection Area"), areaBox);
    m_rbInspection->setObjectName(QStringLiteral("rbInspectionArea"));
    areaLayout->addWidget(m_rbSelection);
    areaLayout->addWidget(m_rbInspection);
    layout->addWidget(areaBox);

    auto *pointBox = new QGroupBox(tr("Point Selection"), this);
    auto *grid = new QGridLayout(pointBox);
    m_rbAllPoints = new QRadioButton(tr("All Points"), pointBox);
    m_rbAllPoints->setObjectName(QStringLiteral("rbAllPoints"));
    m_rbAllPoints->setChecked(true);
    m_cbLimit = new QCheckBox(tr("Limit To Perimeter:"), pointBox);
    m_cbLimit->setObjectName(QStringLiteral("cbLimit"));
    m_spLimit = new QDoubleSpinBox(pointBox);
    m_spLimit->setObjectName(QStringLiteral("spLimit"));
    // The default upper limit of 99.99 would cut a larger stored perimeter, so the range is
    // widened before a value goes in.
    m_spLimit->setRange(0.1, 10000000.0);
    m_spLimit->setValue(50.0);
    m_cbCompletePings = new QCheckBox(tr("Reject complete pings"), pointBox);
    m_cbCompletePings->setObjectName(QStringLiteral("cbCompletePings"));
    m_rbLines = new QRadioButton(tr("Only Survey Line:"), pointBox);
    m_rbLines->setObjectName(QStringLiteral("rbSelectedLines"));
    m_cmbLines = new QComboBox(pointBox);
    m_cmbLines->setObjectName(QStringLiteral("cmbSurveyLines"));
    grid->addWidget(m_rbAllPoints, 0, 0);
    grid->addWidget(m_cbLimit, 1, 0);
    grid->addWidget(m_spLimit, 1, 1);
    grid->addWidget(m_cbCompletePings, 2, 0, 1, 2);
    grid->addWidget(m_rbLines, 3, 0);
    grid->addWidget(m_cmbLines, 3, 1);
    layout->addWidget(pointBox);
    layout->addStretch(1);

    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_buttons->setObjectName(QStringLiteral("buttonBox"));
    layout->addWidget(m_buttons);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &DiaReject::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &DiaReject::reject);
    connect(m_rbInspection, &QRadioButton::clicked, this, &DiaReject::UpdateSelection);
    connect(m_rbSelection, &QRadioButton::clicked, this, &DiaReject::UpdateSelection);
    // The complete pings box and the spin box are left out, since no other control depends on
    // them.
    for (QAbstractButton *b : std::initializer_list<QAbstractButton *> {
             m_rbAllPoints, m_cbLimit, m_rbLines, m_inside, m_outside })
        connect(b, &QAbstractButton::clicked, this, &DiaReject::UpdateGui);
}

void DiaReject::collectLines()
{
    // Entries carry flags for both areas, so switching the area filters this list and needs no new
    // collection.
    m_lines = collectSurveyLines(m_project, m_selectedArea);
}

void DiaReject::fillLineCombo(bool lineMode)
{
    // Taken before clear(). The All Points entry has no data, so coming from it gives 0 and
    // nothing is restored.
    const int remembered
        = m_cmbLines->currentData().isValid() ? m_cmbLines->currentData().toInt() : 0;
    m_cmbLines->clear();
    if (!lineMode) {
        m_cmbLines->addItem(tr("<All Points>"));
        return;
    }
    // A height of 30 gives an edge of 15, a height of 3 gives 2 instead of 1.
    const int edge = std::max(2, m_cmbLines->height() / 2);
    for (const RejectLineEntry &line : m_lines) {
        const bool listed = m_rbInspection->isChecked() ? line.inInspectionArea
            : m_rbSelection->isChecked()                ? line.inSelectedArea
                                                        : false;
        if (!listed)
            continue;
        const QString text = line.name + QStringLiteral(" [ID ") + QString::number(line.fileId)
            + QStringLiteral("]");
        if (line.fileId == m_currentLineId) {
            m_cmbLines->addItem(
                surveyLineSwatch(m_fileColours(line.fileId), edge), text, line.fileId);
        } else {
            m_cmbLines->addItem(text, line.fileId);
        }
    }
    if (remembered > 0) {
        const int at = m_cmbLines->findData(remembered);
        if (at >= 0)
            m_cmbLines->setCurrentIndex(at);
    }
}

void DiaReject::UpdateGui()
{
    fillLineCombo(!m_rbAllPoints->isChecked());
    setBold(m_inside);
    setBold(m_outside);
    m_inside->setIcon(
        QIcon(m_inside->isChecked() ? QStringLiteral(":/images/ClipInside.png")
                                    : QStringLiteral(":/images/ClipInsideDisabled.png")));
    m_outside->setIcon(
        QIcon(m_outside->isChecked() ? QStringLiteral(":/images/ClipOutside.png")
                                     : QStringLiteral(":/images/ClipOutsideDisabled.png")));
    m_cmbLines->setEnabled(m_rbLines->isChecked());
    const bool inside = m_inside->isChecked();
    m_cbCompletePings->setEnabled(inside);
    // Complete pings apply to the inside alone, so the tick is dropped and does not return when
    // Inside is clicked again.
    if (!inside)
        m_cbCompletePings->setChecked(false);
    // The perimeter limit needs the outside of an area and all points. Its tick stays while the
    // box is disabled, so the spin box tests both states.
    m_cbLimit->setEnabled(!inside && m_rbAllPoints->isChecked());
    m_spLimit->setEnabled(m_cbLimit->isChecked() && m_cbLimit->isEnabled());
    m_buttons->button(QDialogButtonBox::Ok)
        ->setText(inside ? tr("Reject Inside") : tr("Reject Outside"));
}

void DiaReject::UpdateSelection()
{
    UpdateGui();
}

// Gives -1 for all points, otherwise the file id stored with the entry; an empty combo has no
// data, which converts to 0.
int DiaReject::selectedLineId() const
{
    if (m_rbAllPoints->isChecked())
        return -1;
    return m_cmbLines->currentData().toInt();
}

bool DiaReject::isInside() const
{
    return m_inside->isChecked();
}

int DiaReject::areaKind() const
{
    return m_rbInspection->isChecked() ? 2 : 3;
}

bool DiaReject::rejectCompletePings() const
{
    return isInside() && m_cbCompletePings->isChecked();
}

bool DiaReject::isOutsideLimitEnabled() const
{
    // The box may still be ticked while Inside is active, hence the side test.
    return m_cbLimit->isChecked() && !isInside();
}

double DiaReject::outsideLimit() const
{
    return m_spLimit->value();
}

void DiaReject::accept()
{
    m_insideOnOk = isInside();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const double inspection
        = m_hasInspectionPoints ? m_inspection.width() * m_inspection.length() : 0.0;
    // A polygon area can carry the sign of its winding direction, hence fabs.
    const double selected = m_selectedArea ? std::fabs(m_selectedArea->area()) : 0.0;
    const Tvl::Grid::Grid &grid = m_project.getGrid();
    const double survey = RejectEstimate::surveyArea(
        grid.layerPartitionCount(0), grid.partitionSize(), grid.cellSize());
    // Restored before the question, so that it is not shown under the wait cursor; each set needs
    // its restore because Qt stacks them.
    QApplication::restoreOverrideCursor();
    // An inspection area 200 wide and 50 long enters as 10000.
    m_share = RejectEstimate::share(
        areaKind() == 2 ? inspection : selected, survey, m_insideOnOk, m_cbLimit->isChecked());
    if (RejectEstimate::asks(m_share)) {
        QMessageBox box(QMessageBox::Question, QStringLiteral("Sweldra"),
            tr("You are about to reject an estimated ") + QString::number(m_share)
                + tr("% of the data! Do you really want to continue?"),
            QMessageBox::Yes | QMessageBox::No, this);
        box.setDefaultButton(static_cast<QPushButton *>(nullptr));
        // No keeps the dialog open and stores nothing in the settings; m_share already holds the
        // new estimate.
        if (box.exec() != QMessageBox::Yes)
            return;
    }
    saveSettings();
    QDialog::accept();
}

// Cancel stores the choices as well, so the next dialog opens with them.
void DiaReject::reject()
{
    saveSettings();
    QDialog::reject();
}

void DiaReject::saveSettings()
{
    QSettings settings;
    settings.setValue(QLatin1String(KeyGeometry), saveGeometry());
    settings.setValue(QLatin1String(KeyInspect), areaKind() == 2);
    settings.setValue(QLatin1String(KeyComplete), m_cbCompletePings->isChecked());
    settings.setValue(QLatin1String(KeyInside), isInside());
    // A ticked limit is stored as off when Inside is active, in step with isOutsideLimitEnabled.
    settings.setValue(QLatin1String(KeyLimitOn), m_cbLimit->isChecked() && !isInside());
    settings.setValue(QLatin1String(KeyLimit), m_spLimit->value());
}
