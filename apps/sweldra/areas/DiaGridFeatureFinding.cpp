/*
 * Edits a list of grid criteria in a table and returns the result through definition(). The
 * constructor copies the caller's definition, builds the form, then fills one table row per
 * condition. Each editor carries its row and column, by which OnItemChanged() writes an edit
 * straight into m_definition. Adding, deleting and loading defaults change m_definition first,
 * then call buildTable() and EnableControls() in that order, because the latter needs an editor in
 * each cell it touches. Accept() closes for both Show and Hide and records which it was in m_show.
 */
#include "areas/DiaGridFeatureFinding.h"

#include "areas/ToolButtonImage.h"

#include "util/widgets/MessageBoxPrompt.h"
#include "widgets/combos/QColorComboBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString GeometryKey = QStringLiteral("DiaGridFeatureFinding/geometry");
const QString Title = QStringLiteral("Problem Area Finding");

// Selects by item data rather than position. findData() gives -1 for a value that is not in the
// list, and the first item is then taken, since setCurrentIndex(-1) would leave the box blank.
void selectData(QComboBox *box, int value)
{
    const int index = box->findData(value);
    box->setCurrentIndex(index >= 0 ? index : 0);
}

} // namespace

// Cycles through the 14 colours for any count: 2 gives green, 14 starts again at magenta. The
// remainder of a negative number is negative in C++, so 14 is added before the second remainder:
// -1 becomes 13, dark yellow. The 14 must match the number of palette entries.
QColor DiaGridFeatureFinding::paletteColour(int count)
{
    static const QColor palette[] = { Qt::magenta, Qt::darkBlue, Qt::green, Qt::gray, Qt::blue, Qt::cyan, Qt::lightGray,
        QColor(QStringLiteral("orange")), Qt::darkRed, Qt::darkGreen, Qt::darkGray, Qt::darkCyan, Qt::darkMagenta,
        Qt::darkYellow };
    return palette[((count % 14) + 14) % 14];
}

// Works on its own copy, so the caller's definition changes only if the caller takes definition()
// back. A null prompt is replaced by message boxes that have this dialog as their parent; passing
// another one lets the questions be answered without them.
DiaGridFeatureFinding::DiaGridFeatureFinding(const GridFeatureDef &definition, bool hasReference,
    bool hasCorrected, bool hasIntensity, QWidget *parent,
    std::shared_ptr<Tvl::Util::IUserPrompt> prompt)
    : QDialog(parent)
    , m_definition(definition)
    , m_hasReference(hasReference)
    , m_hasCorrected(hasCorrected)
    , m_hasIntensity(hasIntensity)
    , m_prompt(prompt != nullptr ? std::move(prompt)
                                 : std::make_shared<Tvl::Util::MessageBoxPrompt>(this))
{
    // Must come first, as the lines below use the widgets it creates.
    buildForm();
    QSettings settings;
    if (settings.contains(GeometryKey))
        restoreGeometry(settings.value(GeometryKey).toByteArray());
    // An empty list gets the defaults before the controls are filled, so the count and check boxes
    // show the values that belong to them.
    if (m_definition.conditions.isEmpty())
        m_definition.loadDefaults();
    m_spMaxMarkerCount->setValue(m_definition.maxShownCount);
    m_cbCombine->setChecked(m_definition.combineAdjacent);
    m_cbCombinedCriteria->setChecked(m_definition.combinedCriteria);
    buildTable();
    EnableControls();
}

void DiaGridFeatureFinding::buildForm()
{
    setObjectName(QStringLiteral("DiaGridFeatureFinding"));
    setWindowTitle(tr("Grid Feature Markers"));
    setAccessibleDescription(tr("Grid Feature Markers"));
    setWindowIcon(QIcon(QStringLiteral(":/images/GridFeatureMarker.png")));
    resize(1255, 498);
    setModal(true);
    setSizeGripEnabled(true);
    auto *grid = new QGridLayout(this);
    grid->addWidget(new QLabel(tr("A marker will be shown in the Chart View when a grid cell has:"), this), 0, 0, 1, 6);
    // The six columns are addressed by number in buildTable(), OnItemChanged() and
    // EnableControls(); moving one means changing all three.
    m_table = new QTableWidget(0, 6, this);
    m_table->setObjectName(QStringLiteral("tableDefinitions"));
    m_table->setHorizontalHeaderLabels(
        { tr("Usage:"), tr("Color:"), tr("Attribute:"), tr("Compare:"), tr("(Start) Value:"), tr("End Value:") });
    m_table->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_table->verticalHeader()->setVisible(false);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->addWidget(m_table, 1, 0, 1, 6);
    auto *tools = new QVBoxLayout;
    const auto tool = [this, tools](const char *name, const QString &icon, const QString &tip) {
        auto *b = new QToolButton(this);
        b->setObjectName(QLatin1String(name));
        b->setText(QStringLiteral("..."));
        b->setToolTip(tip);
        setToolButtonImage(b, icon, tip);
        b->setMinimumSize(35, 35);
        tools->addWidget(b);
        return b;
    };
    QToolButton *add = tool("btnAdd", QStringLiteral(":/images/dialog-more.png"), tr("Add"));
    m_btnDelete = tool("btnDelete", QStringLiteral(":/images/dialog-close.png"), tr("Delete"));
    tools->addSpacing(10);
    QToolButton *defaults = tool("btnDefault", QStringLiteral(":/images/edit-copy-5.png"), tr("Load Defaults"));
    tools->addStretch();
    grid->addLayout(tools, 1, 6);
    grid->addWidget(new QLabel(tr("Max."), this), 2, 0);
    m_spMaxMarkerCount = new QSpinBox(this);
    m_spMaxMarkerCount->setObjectName(QStringLiteral("spMaxMarkerCount"));
    m_spMaxMarkerCount->setRange(10, 99999);
    m_spMaxMarkerCount->setValue(1000);
    grid->addWidget(m_spMaxMarkerCount, 2, 1);
    grid->addWidget(new QLabel(tr("Cells per criterion"), this), 2, 2);
    m_cbCombine = new QCheckBox(tr("Join Adjacent Markers"), this);
    m_cbCombine->setObjectName(QStringLiteral("cbCombine"));
    grid->addWidget(m_cbCombine, 2, 3);
    m_cbCombinedCriteria = new QCheckBox(tr("Combined Criteria(AND)"), this);
    m_cbCombinedCriteria->setObjectName(QStringLiteral("cbCombinedCriteria"));
    grid->addWidget(m_cbCombinedCriteria, 2, 4);
    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Discard | QDialogButtonBox::Cancel, this);
    m_buttons->setObjectName(QStringLiteral("buttonBox"));
    m_buttons->button(QDialogButtonBox::Ok)->setText(tr("Show"));
    m_buttons->button(QDialogButtonBox::Discard)->setText(tr("Hide"));
    grid->addWidget(m_buttons, 2, 5);
    // Discard has the destructive role, for which the button box emits neither accepted() nor
    // rejected(), so Show and Hide are both handled through clicked(). Cancel emits clicked() as
    // well, which Accept() ignores, leaving it to the rejected() connection.
    connect(m_buttons, &QDialogButtonBox::clicked, this, &DiaGridFeatureFinding::Accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &DiaGridFeatureFinding::reject);
    connect(add, &QToolButton::clicked, this, &DiaGridFeatureFinding::OnBtnAdd);
    connect(m_btnDelete, &QToolButton::clicked, this, &DiaGridFeatureFinding::OnBtnDelete);
    connect(defaults, &QToolButton::clicked, this, &DiaGridFeatureFinding::OnBtnDefault);
    connect(m_cbCombinedCriteria, &QCheckBox::clicked, this, &DiaGridFeatureFinding::OnCbCombinedCriteria);
}

// Rebuilds all the rows instead of patching them, because the ROW property of an editor is fixed
// when it is made. After the first of three conditions is removed, the old row 2 is row 1 and its
// editors have to say so. New editors start enabled, so EnableControls() has to follow.
void DiaGridFeatureFinding::buildTable()
{
    m_table->clearContents();
    m_table->setRowCount(m_definition.conditions.size());
    for (int row = 0; row < m_definition.conditions.size(); ++row) {
        const GridFeatureCondition &c = m_definition.conditions[row];
        // Tags the editor so that OnItemChanged() can find its condition, then hands it to the
        // table, which takes ownership; that is why the editors are created without a parent.
        const auto place = [this, row](int column, QWidget *editor) {
            editor->setProperty("COL", column);
            editor->setProperty("ROW", row);
            m_table->setCellWidget(row, column, editor);
        };
        auto *usage = new QComboBox;
        usage->addItem(tr("OFF"), 0);
        usage->addItem(tr("ON"), 1);
        selectData(usage, c.enabled);
        auto *colour = new Tvl::Widgets::QColorComboBox;
        colour->setStandardColors(false);
        colour->setCurrentColor(c.color);
        // The number given with each item is the attribute's code, and it is what gets stored.
        // Positions shift with the optional entries and the separators: Hit Count is at index 6,
        // or at 7 when the corrected confidence is listed, but its code is 6 in both cases.
        auto *attribute = new QComboBox;
        attribute->addItem(tr("Maximum"), 3);
        attribute->addItem(tr("Mean"), 1);
        attribute->addItem(tr("Minimum"), 2);
        attribute->insertSeparator(attribute->count());
        attribute->addItem(tr("Span"), 4);
        attribute->addItem(tr("95% Confidence"), 5);
        if (m_hasCorrected)
            attribute->addItem(tr("Corrected 95% Conf."), 11);
        attribute->addItem(tr("Hit Count"), 6);
        attribute->addItem(tr("Reject Count"), 7);
        attribute->addItem(tr("Survey Accuracy"), 8);
        if (m_hasIntensity)
            attribute->addItem(tr("Intensity"), 12);
        // Without a reference grid the four entries that depend on it are not offered.
        if (m_hasReference) {
            attribute->insertSeparator(attribute->count());
            attribute->addItem(tr("Reference"), 9);
            attribute->addItem(tr("Diff Shallowest"), 13);
            attribute->addItem(tr("Diff Mean"), 10);
            attribute->addItem(tr("Diff Deepest"), 14);
        }
        selectData(attribute, c.attribute);
        auto *compare = new QComboBox;
        compare->addItem(tr("Is Larger Than"), 0);
        compare->addItem(tr("Is Smaller Than"), 1);
        compare->addItem(tr("Is Equal To"), 2);
        compare->addItem(tr("Is Inside Range"), 3);
        selectData(compare, c.comparison);
        // The range is set before the value, since a new spin box runs from 0 to 99.99 and would
        // cut negative or large limits.
        const auto value = [](double v) {
            auto *box = new QDoubleSpinBox;
            box->setRange(-99999.0, 99999.0);
            box->setDecimals(2);
            box->setValue(v);
            return box;
        };
        QDoubleSpinBox *value1 = value(c.value1);
        QDoubleSpinBox *value2 = value(c.value2);
        place(0, usage);
        place(1, colour);
        place(2, attribute);
        place(3, compare);
        place(4, value1);
        place(5, value2);
        // Connected only after the values are in place. Otherwise filling a row would call
        // OnItemChanged() and through it EnableControls(), which would look for editors in rows
        // that do not exist yet.
        for (QComboBox *box : { static_cast<QComboBox *>(usage), static_cast<QComboBox *>(colour), attribute, compare })
            connect(box, qOverload<int>(&QComboBox::currentIndexChanged), this, &DiaGridFeatureFinding::OnItemChanged);
        for (QDoubleSpinBox *box : { value1, value2 })
            connect(box, qOverload<double>(&QDoubleSpinBox::valueChanged), this, &DiaGridFeatureFinding::OnItemChanged);
    }
}

// One slot serves all the editors and tells them apart by sender(), so it does nothing when called
// directly rather than by a signal.
void DiaGridFeatureFinding::OnItemChanged()
{
    QObject *editor = sender();
    if (!editor)
        return;
    const int row = editor->property("ROW").toInt();
    const int column = editor->property("COL").toInt();
    // Guards the index into the list against a row number that no longer fits the conditions.
    if (row < 0 || row >= m_definition.conditions.size())
        return;
    GridFeatureCondition &c = m_definition.conditions[row];
    // The column decides the editor's type, as buildTable() placed it, which is why the casts
    // below are used without a null test. A new kind of editor in a column needs its case changed
    // too.
    switch (column) {
    case 0:
        c.enabled = qobject_cast<QComboBox *>(editor)->currentData().toInt();
        break;
    case 1:
        c.color = qobject_cast<Tvl::Widgets::QColorComboBox *>(editor)->currentColor();
        break;
    case 2:
        c.attribute = qobject_cast<QComboBox *>(editor)->currentData().toInt();
        break;
    case 3:
        c.comparison = qobject_cast<QComboBox *>(editor)->currentData().toInt();
        break;
    case 4:
        c.value1 = qobject_cast<QDoubleSpinBox *>(editor)->value();
        break;
    case 5:
        c.value2 = qobject_cast<QDoubleSpinBox *>(editor)->value();
        break;
    default:
        break;
    }
    m_definition.normaliseRanges();
    // Switching a row on or off, or choosing another comparison, changes which cells can be edited
    // and whether Show is available.
    EnableControls();
}

// Only an explicit Yes counts; any other result is taken as a refusal.
bool DiaGridFeatureFinding::ask(const QString &text)
{
    return m_prompt->ask(QMessageBox::Question, Title, text, QMessageBox::Yes | QMessageBox::No)
        == QMessageBox::Yes;
}

void DiaGridFeatureFinding::OnBtnAdd()
{
    // The palette index is the number of conditions before the append: the first gets entry 0,
    // magenta, and the fifteenth gets it again.
    m_definition.conditions.append({ 6, 1, GridFeatureCondition::LargerThan, 10.0, 0.0,
        paletteColour(m_definition.conditions.size()) });
    buildTable();
    EnableControls();
}

void DiaGridFeatureFinding::OnBtnDelete()
{
    // With nothing switched off there is nothing to remove, so the user is told how to mark
    // criteria instead of being asked to confirm.
    if (m_definition.disabledCount() == 0) {
        m_prompt->inform(QMessageBox::Warning, Title,
            tr("Only disabled criteria can be removed, so please set Usage to OFF for one or more "
               "first."));
        return;
    }
    if (!ask(tr("Remove the disabled problem criteria?")))
        return;
    // The rows behind a removed one move up, so the table is rebuilt before the controls are
    // updated.
    m_definition.removeDisabled();
    buildTable();
    EnableControls();
}

void DiaGridFeatureFinding::OnBtnDefault()
{
    if (!ask(tr("Load some defaults?")))
        return;
    // The maximum in the spin box is carried across the load, and definition() later takes it from
    // there.
    const int kept = m_spMaxMarkerCount->value();
    m_definition.loadDefaults();
    m_spMaxMarkerCount->setValue(kept);
    buildTable();
    EnableControls();
}

void DiaGridFeatureFinding::OnCbCombinedCriteria()
{
    // Copied at once, not just in definition(), because EnableControls() reads the flag from
    // m_definition.
    m_definition.combinedCriteria = m_cbCombinedCriteria->isChecked();
    EnableControls();
}

// Expects one table row per condition with editors in columns 1 to 5, so it may run only after
// buildTable() has caught up with the list. Column 0 is left alone, so that a row set to OFF can
// be switched on again.
void DiaGridFeatureFinding::EnableControls()
{
    // Delete stays available even with no disabled criteria, so that a click can bring up the
    // explanation in OnBtnDelete().
    m_btnDelete->setEnabled(true);
    const int first = m_definition.firstEnabled();
    for (int row = 0; row < m_definition.conditions.size(); ++row) {
        const GridFeatureCondition &c = m_definition.conditions[row];
        for (int column = 1; column <= 5; ++column)
            m_table->cellWidget(row, column)->setEnabled(c.isOn());
        // These two cells have rules of their own and must be set after the loop, which has
        // already touched them. With rows OFF, ON, ON, combined criteria leave just the colour of
        // row 1 open, while separate criteria open rows 1 and 2.
        m_table->cellWidget(row, 1)->setEnabled(m_definition.combinedCriteria ? row == first : c.isOn());
        m_table->cellWidget(row, 5)->setEnabled(c.comparison == GridFeatureCondition::InsideRange);
    }
    // Show needs at least one enabled criterion. Hide is not restricted, so existing markers can
    // be dismissed with all criteria off.
    m_buttons->button(QDialogButtonBox::Ok)->setEnabled(m_definition.enabledCount() > 0);
}

// The conditions are already current in m_definition, but the maximum and the join option have no
// slot that copies them, so they are read from the controls here. Using m_definition directly
// would miss those edits.
GridFeatureDef DiaGridFeatureFinding::definition() const
{
    GridFeatureDef def = m_definition;
    def.maxShownCount = m_spMaxMarkerCount->value();
    def.combineAdjacent = m_cbCombine->isChecked();
    def.combinedCriteria = m_cbCombinedCriteria->isChecked();
    return def;
}

void DiaGridFeatureFinding::saveGeometry() const
{
    // The QDialog:: qualification reaches the Qt function that this one hides; without it the call
    // would recurse.
    QSettings().setValue(GeometryKey, QDialog::saveGeometry());
}

void DiaGridFeatureFinding::Accept(QAbstractButton *button)
{
    // Returning here keeps Cancel from closing the dialog as accepted.
    if (m_buttons->buttonRole(button) == QDialogButtonBox::RejectRole)
        return;
    // Show and Hide both end as accepted, so the dialog result alone cannot tell them apart;
    // m_show holds the difference and must be set before closing.
    m_show = button == m_buttons->button(QDialogButtonBox::Ok);
    saveGeometry();
    QDialog::accept();
}

void DiaGridFeatureFinding::reject()
{
    // Only the window geometry is kept on cancelling; the edited criteria stay in this object and
    // are not written to the settings.
    saveGeometry();
    QDialog::reject();
}
