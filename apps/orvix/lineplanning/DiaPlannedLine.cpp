/*
 * Lets the user edit one planned line's name, note, start meter point and vertex text on a private
 * copy. The constructor builds the widgets and fillForm writes the copy into them; plannedLine
 * goes the other way and parses the widgets into a fresh line. Inverting and accepting both start
 * from that parsed result, so they act on what is typed, not on the line first passed in. OK
 * closes the dialog only with a name and at least two vertices, and the caller then collects the
 * result through plannedLine.
 */
#include "lineplanning/DiaPlannedLine.h"

#include "math/PolyLine3D.h"
#include "planning/widgets/DialogGeometry.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

const QString settingsGroup = QStringLiteral("DiaPlannedLine");
const QString geometryKey = QStringLiteral("geometry");

QLabel *labelFor(const QString &name, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

} // namespace

DiaPlannedLine::DiaPlannedLine(const Tvl::Planning::PlannedLine &line, QWidget *parent)
    : QDialog(parent)
    , m_line(line)
{
    setObjectName(QStringLiteral("DiaPlannedLine"));
    setWindowTitle(tr("Planned Line"));
    setAccessibleDescription(tr("Line Planning"));
    resize(506, 501);
    setSizeGripEnabled(true);

    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    grid->setSpacing(6);
    grid->setContentsMargins(11, 11, 11, 11);
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("edtName"));
    m_note = new QLineEdit(this);
    m_note->setObjectName(QStringLiteral("edtNote"));
    m_startMp = new QDoubleSpinBox(this);
    m_startMp->setObjectName(QStringLiteral("spMP"));
    m_startMp->setDecimals(3);
    // A QDoubleSpinBox starts with the range 0 to 99.99 and clamps setValue to it, so the range
    // must be widened before fillForm runs.
    m_startMp->setRange(-1e15, 1e15);
    m_startMp->setToolTip(tr("Enter Start Meter Point here, MP = KPx1000"));
    m_geometry = new QPlainTextEdit(this);
    m_geometry->setObjectName(QStringLiteral("teGeometry"));
    m_geometry->setToolTip(tr("One vertex (X, Y, Z) per line, space separated. "));

    grid->addWidget(labelFor(QStringLiteral("lbName"), tr("Name:"), this), 0, 0);
    grid->addWidget(m_name, 0, 1);
    grid->addWidget(labelFor(QStringLiteral("lbNote"), tr("Note:"), this), 1, 0);
    grid->addWidget(m_note, 1, 1);
    QLabel *mpLabel = labelFor(QStringLiteral("lbNote_2"), tr("Start MP:"), this);
    mpLabel->setToolTip(tr("Start Meter Point (KPx1000)"));
    grid->addWidget(mpLabel, 2, 0);
    grid->addWidget(m_startMp, 2, 1);
    auto *geometryColumn = new QVBoxLayout;
    geometryColumn->addWidget(labelFor(QStringLiteral("label_3"), tr("Geometry:"), this));
    // The expanding spacer takes the spare height, which keeps the label at the top beside the
    // tall text box.
    geometryColumn->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));
    grid->addLayout(geometryColumn, 3, 0);
    grid->addWidget(m_geometry, 3, 1);
    layout->addLayout(grid);

    auto *buttons = new QDialogButtonBox(
        QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::RestoreDefaults, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    // This standard button has the reset role, which emits neither accepted nor rejected, so its
    // click needs its own connection below.
    QPushButton *invert = buttons->button(QDialogButtonBox::RestoreDefaults);
    invert->setText(tr("Invert Points"));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &DiaPlannedLine::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &DiaPlannedLine::reject);
    connect(invert, &QPushButton::clicked, this, &DiaPlannedLine::invertPoints);
    setTabOrder(m_name, m_note);
    setTabOrder(m_note, m_startMp);
    setTabOrder(m_startMp, m_geometry);

    // Runs after resize so that a stored geometry can replace the default size.
    Tvl::Planning::restoreDialogGeometry(this, settingsGroup, geometryKey);
    // An id of 0 marks a line that is being added.
    setWindowTitle(line.id() != 0 ? tr("Edit Planned Line") : tr("Add Planned Line"));
    fillForm();
}

DiaPlannedLine::~DiaPlannedLine() = default;

// Overwrites whatever is in the widgets, so typed edits must be in m_line beforehand. The spin box
// rounds to its three decimals: 1234.5678 is shown, and later read back, as 1234.568.
void DiaPlannedLine::fillForm()
{
    m_name->setText(m_line.name());
    m_note->setText(m_line.note());
    m_startMp->setValue(m_line.startChainage());
    m_geometry->setPlainText(m_line.geometryToText(QStringLiteral(" "), QStringLiteral("\n"), 3));
    m_name->selectAll();
    m_name->setFocus();
    QCoreApplication::processEvents();
}

// Starts from m_line so that properties without a widget, such as the id, carry over. Nothing is
// validated here; accept does that.
Tvl::Planning::PlannedLine DiaPlannedLine::plannedLine() const
{
    Tvl::Planning::PlannedLine line = m_line;
    line.setName(m_name->text());
    line.setNote(m_note->text());
    // Space and newline are the separators fillForm writes, so untouched text can be read back.
    line.setGeometryFromText(m_startMp->value(), m_geometry->toPlainText(), QStringLiteral(" "),
        QStringLiteral("\t"), QStringLiteral("\n"));
    return line;
}

void DiaPlannedLine::invertPoints()
{
    // Reads the widgets first, since fillForm would otherwise discard edits made since the last
    // fill.
    Tvl::Planning::PlannedLine line = plannedLine();
    // Without any parsed vertex, the typed text stays as it is.
    if (line.geometry().toPolyLine(false).isEmpty())
        return;
    line.invert(false);
    m_line = line;
    fillForm();
}

void DiaPlannedLine::saveGeometry() const
{
    Tvl::Planning::saveDialogGeometry(this, settingsGroup, geometryKey);
}

// Each failed check reports the problem, selects the field concerned and returns without calling
// the base class, which keeps the dialog open.
void DiaPlannedLine::accept()
{
    const Tvl::Planning::PlannedLine line = plannedLine();
    if (line.name().isEmpty()) {
        QMessageBox::critical(this, QString(), tr("Please enter a name."));
        m_name->selectAll();
        m_name->setFocus();
        return;
    }
    // Counts parsed vertices, not text lines; a single vertex can be inverted but not accepted.
    if (line.geometry().toPolyLine(false).count() >= 2) {
        saveGeometry();
        QDialog::accept();
        return;
    }
    QMessageBox::critical(this, QString(),
        tr("Please enter two or more coordinates (use space as seperation between numbers)."));
    m_geometry->selectAll();
    m_geometry->setFocus();
}

// QDialog also routes Escape and the window's close button here, so the geometry is stored on
// those paths too.
void DiaPlannedLine::reject()
{
    saveGeometry();
    QDialog::reject();
}
