/*
 * Edits a table that maps input numbers to dredge statuses, with one row per status and a label
 * for any other input. The form itself is the working copy: loadTranslation spreads a translation
 * over the rows, and getTranslation builds a new one from the ticked rows. Opening, pasting and
 * restoring defaults all go through the first; copying and validating go through the second. Two
 * rows with the same input collide while the translation is built, and validationError finds this
 * by looking for the status that got lost. OK is refused until that check returns an empty text.
 */
#include "surveyconfig/widgets/DiaStatusTranslateTable.h"

#include "surveyconfig/widgets/FormLabels.h"
#include "util/widgets/AppStartup.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QVBoxLayout>

namespace Tvl::SurveyConfigWidgets {

using SurveyConfig::DredgeStatusTranslation;

namespace {

constexpr char kGeometryKey[] = "SurveyConfigDialog/DiaStatusTranslateTable/geometry";
constexpr int kDredging = 2;

// Fixed description of one table row; buildForm turns each into widgets and copies status and
// messageName to the live row. messageName is the name used in the duplicate message, which
// differs from the caption for some rows.
struct RowForm {
    int status;
    const char *messageName;
    const char *caption;
    const char *name; // object names: cb, sp and edt followed by it
    int initialInput;
};

// In status order; the check box of Dredging is named apart in the form.
const RowForm kRowForms[] = {
    { 1, "Transit Empty", QT_TRANSLATE_NOOP("DiaStatusTranslateTable", "Sailing Empty"),
        "TransitEmpty", 1 },
    { 2, "", QT_TRANSLATE_NOOP("DiaStatusTranslateTable", "Dredging"), "Dredging", 2 },
    { 3, "Transit Full", QT_TRANSLATE_NOOP("DiaStatusTranslateTable", "Sailing Full"),
        "TransitFull", 3 },
    { 4, "Dumping", QT_TRANSLATE_NOOP("DiaStatusTranslateTable", "Dumping"), "Dumping", 4 },
    { 5, "Pumping Ashore", QT_TRANSLATE_NOOP("DiaStatusTranslateTable", "Pumping Ashore"),
        "PumpingAshore", 5 },
    { 6, "Rainbowing", QT_TRANSLATE_NOOP("DiaStatusTranslateTable", "Rainbowing"),
        "Rainbowing", 6 },
    { 7, "Sidecast Rainbowing", QT_TRANSLATE_NOOP("DiaStatusTranslateTable", "Sidecast Rainbow"),
        "RainbowingSidecast", 7 },
};

// Statuses in the order their entries are added: Dredging last, so it keeps a shared value.
constexpr int kAddOrder[] = { 7, 6, 5, 4, 3, 1, 2 };
// Statuses checked for a lost entry, in the order of the messages.
constexpr int kCheckOrder[] = { 1, 3, 4, 5, 6, 7 };

std::shared_ptr<QSettings> settingsStore()
{
    return AppUtil::settingsFile(QStringLiteral("TarvelinGlobal.ini"));
}

} // namespace

DiaStatusTranslateTable::DiaStatusTranslateTable(
    const DredgeStatusTranslation &translation, QWidget *parent)
    : QDialog(parent)
{
    // The widgets must exist before loadTranslation writes into them. It also replaces the ticks
    // that buildForm sets.
    buildForm();
    loadTranslation(translation);
    restoreGeometry(settingsStore()->value(QLatin1String(kGeometryKey)).toByteArray());
}

DiaStatusTranslateTable::~DiaStatusTranslateTable() = default;

void DiaStatusTranslateTable::buildForm()
{
    setObjectName(QStringLiteral("DiaStatusTranslateTable"));
    setWindowTitle(tr("Dredge Status Translation"));
    setWindowIcon(QIcon(QStringLiteral(":/images/NewDevice.png")));
    auto *layout = new QVBoxLayout(this);
    auto *intro = new QLabel(tr("Enter a table that translates an input value to a dredging status."), this);
    intro->setObjectName(QStringLiteral("lbIntro"));
    intro->setWordWrap(true);
    layout->addWidget(intro);

    auto *group = new QGroupBox(tr("Translation Table"), this);
    group->setObjectName(QStringLiteral("gbNewDevice"));
    auto *grid = new QGridLayout(group);
    grid->addWidget(boldLabel(tr("Input:   "), "lbInput", group), 0, 1);
    grid->addWidget(boldLabel(tr("Status:"), "lbStatus", group), 0, 2);
    grid->addWidget(boldLabel(tr("Label:"), "lbLabel", group), 0, 3);
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        const RowForm &form = kRowForms[i];
        Row &row = m_rows[i];
        row.status = form.status;
        row.messageName = form.messageName;
        const QString name = QLatin1String(form.name);
        row.used = new QCheckBox(tr("Used"), group);
        row.used->setObjectName(
            form.status == kDredging ? QStringLiteral("cbTDredging") : QStringLiteral("cb") + name);
        row.used->setChecked(form.status == kDredging);
        row.input = new QSpinBox(group);
        row.input->setObjectName(QStringLiteral("sp") + name);
        const int limit = form.status == kDredging ? 9999999 : 999999;
        // The range has to precede the value, since QSpinBox clamps a value to the range in force
        // and starts with 0 to 99. Values loaded later are clamped as well: 1500000 fits the
        // Dredging row but would become 999999 in another.
        row.input->setRange(-limit, limit);
        row.input->setValue(form.initialInput);
        row.label = new QLineEdit(group);
        row.label->setObjectName(QStringLiteral("edt") + name);
        const int line = int(i) + 1;
        grid->addWidget(row.used, line, 0);
        grid->addWidget(row.input, line, 1);
        grid->addWidget(new QLabel(tr(form.caption), group), line, 2);
        grid->addWidget(row.label, line, 3);
        // Emitted for user clicks only, so loadTranslation calls updateRows itself after setting
        // the ticks.
        connect(row.used, &QCheckBox::clicked, this, &DiaStatusTranslateTable::updateRows);
    }
    const int unknownLine = int(m_rows.size()) + 1;
    auto *anyOther = new QLabel(tr("Any Other:"), group);
    anyOther->setObjectName(QStringLiteral("lbAnyOther"));
    auto *unknown = new QLabel(tr("Unknown"), group);
    unknown->setObjectName(QStringLiteral("lbUnknown"));
    m_edtUnknown = new QLineEdit(group);
    m_edtUnknown->setObjectName(QStringLiteral("edtUnknown"));
    grid->addWidget(anyOther, unknownLine, 1);
    grid->addWidget(unknown, unknownLine, 2);
    grid->addWidget(m_edtUnknown, unknownLine, 3);
    auto *buttons = new QHBoxLayout;
    auto *copy = new QPushButton(tr("Copy"), group);
    copy->setObjectName(QStringLiteral("btnCopy"));
    copy->setToolTip(tr("Copy to Clipboard."));
    auto *paste = new QPushButton(tr("Paste"), group);
    paste->setObjectName(QStringLiteral("btnPaste"));
    paste->setToolTip(tr("Paste from Clipboard."));
    buttons->addStretch();
    buttons->addWidget(copy);
    buttons->addWidget(paste);
    grid->addLayout(buttons, unknownLine + 1, 0, 1, 4);
    grid->setColumnStretch(3, 1);
    layout->addWidget(group);

    m_buttonBox = new QDialogButtonBox(
        QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::RestoreDefaults, this);
    m_buttonBox->setObjectName(QStringLiteral("buttonBox"));
    layout->addWidget(m_buttonBox);
    connect(m_buttonBox, &QDialogButtonBox::accepted, this, &DiaStatusTranslateTable::accept);
    connect(m_buttonBox, &QDialogButtonBox::rejected, this, &DiaStatusTranslateTable::reject);
    // This button has the reset role, for which the box emits neither accepted nor rejected; it
    // needs a connection of its own.
    connect(m_buttonBox->button(QDialogButtonBox::RestoreDefaults), &QPushButton::clicked, this,
        &DiaStatusTranslateTable::offerDefaults);
    connect(copy, &QPushButton::clicked, this, &DiaStatusTranslateTable::copyToClipboard);
    connect(paste, &QPushButton::clicked, this, &DiaStatusTranslateTable::pasteFromClipboard);
}

// Overwrites the whole form. A status without an entry is unticked and gets its standard label,
// while its input field keeps the number it had: on opening, status 5 without an entry shows a
// greyed 5.
void DiaStatusTranslateTable::loadTranslation(const DredgeStatusTranslation &translation)
{
    m_edtUnknown->setText(translation.unknownLabel);
    for (Row &row : m_rows) {
        const SurveyConfig::DredgeStatusEntry *entry
            = translation.findEntryByStatus(row.status);
        row.used->setChecked(entry != nullptr);
        row.label->setText(SurveyConfig::dredgeStatusToString(row.status));
        if (entry) {
            row.label->setText(entry->label);
            row.input->setValue(entry->inputValue);
        }
    }
    updateRows();
}

void DiaStatusTranslateTable::updateRows()
{
    for (Row &row : m_rows) {
        row.input->setEnabled(row.used->isChecked());
        row.label->setEnabled(row.used->isChecked());
    }
}

// Reflects the form as it stands, with no validation. Unticked rows are left out, so their inputs
// and labels do not survive a round trip through copy or OK.
DredgeStatusTranslation DiaStatusTranslateTable::getTranslation() const
{
    DredgeStatusTranslation translation;
    for (const int status : kAddOrder) {
        // Entries are keyed by input value, so a later one takes the place of an earlier one with
        // the same input. With 2 in both Sailing Empty and Dredging, status 1 is added first and
        // then gives way to status 2.
        const Row &row = m_rows[std::size_t(status - 1)];
        if (row.used->isChecked())
            translation.setEntry(row.input->value(), row.status, row.label->text());
    }
    translation.unknownLabel = m_edtUnknown->text();
    return translation;
}

// Returns the first problem found, or an empty string if the table can be accepted.
QString DiaStatusTranslateTable::validationError() const
{
    const DredgeStatusTranslation translation = getTranslation();
    if (translation.entries.empty())
        return tr("No entries were selected, please select at least one.");
    for (const int status : kCheckOrder) {
        const Row &row = m_rows[std::size_t(status - 1)];
        // Ticked but absent from the result means another row took its input. If Sailing Full and
        // Dumping both have 5, status 4 is added before 3 and replaced, so the message names
        // Dumping. Dredging is added last and cannot be lost this way.
        if (row.used->isChecked() && !translation.hasStatus(status))
            return tr("Duplicate input value '%1'.").arg(tr(row.messageName));
    }
    if (translation.unknownLabel.isEmpty())
        return tr("Empty Unknown label is not allowed!");
    // Runs over the built entries, so an empty label in an unticked row does no harm.
    for (const auto &[input, entry] : translation.entries) {
        if (entry.label.isEmpty())
            return tr("Empty status label is not allowed!");
    }
    return {};
}

void DiaStatusTranslateTable::storeGeometry()
{
    settingsStore()->setValue(QLatin1String(kGeometryKey), saveGeometry());
}

void DiaStatusTranslateTable::accept()
{
    // Stored before the check, so the geometry is kept even when the table is refused and the
    // dialog stays open.
    storeGeometry();
    const QString error = validationError();
    if (!error.isEmpty()) {
        QMessageBox::critical(this, QString(), error);
        return;
    }
    QDialog::accept();
}

void DiaStatusTranslateTable::reject()
{
    storeGeometry();
    QDialog::reject();
}

void DiaStatusTranslateTable::copyToClipboard()
{
    // Copies the present form even if OK would refuse it; rows that lost their input to another
    // are then missing from the text.
    QApplication::clipboard()->setText(getTranslation().toXmlString());
}

void DiaStatusTranslateTable::pasteFromClipboard()
{
    // Parsed into a separate object, so text that cannot be read leaves the form untouched. A
    // table that is read replaces every row but is checked for duplicates and empty labels only at
    // OK.
    DredgeStatusTranslation pasted;
    if (!pasted.fromXmlString(QApplication::clipboard()->text())) {
        QMessageBox::critical(this, QString(),
            tr("Table failed to read from clipboard, did you copy the correct info?"));
        return;
    }
    loadTranslation(pasted);
    QMessageBox::information(this, QString(), tr("Table read from clipboard successfully."));
}

void DiaStatusTranslateTable::offerDefaults()
{
    // Anything but Yes, Escape included, keeps the form. The defaults only fill the fields, so
    // Cancel can still drop them.
    if (QMessageBox::question(this, QString(), tr("Load Default Translation Table?"),
            QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    DredgeStatusTranslation defaults;
    defaults.resetToDefaults();
    loadTranslation(defaults);
}

} // namespace Tvl::SurveyConfigWidgets
