/*
 * Shows a set of validation rectangles in a table, creates new ones from the inspection area and
 * edits the rules by which they count as accepted. The dialog works on its own m_rectangles: slots
 * change the rectangles, then call refresh, which rebuilds the texts, the progress bar and the
 * table. Selection runs both ways, from a table row to the container by label and from the
 * container back to the row. Creation needs an inspection area and a grid set on the dialog
 * beforehand. OK insists on at least one acceptance rule and stores the settings, Cancel stores
 * the window geometry.
 */
#include "editing/dialogs/DiaValidationRects.h"

#include "history/ValidationRectangleCreationOptions.h"
#include "util/ProgressDummy.h"
#include "util/widgets/AppProgress.h"
#include "util/widgets/ProgressEmitter.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

const QString Group = QStringLiteral("DiaValidationRects/");
const QString TimeFormat = QStringLiteral("dd-MM-yyyy hh:mm:ss");

QString timeText(const QDateTime &time)
{
    return time.isNull() ? QString() : time.toString(TimeFormat);
}

// Hands the same item back so that it can be wrapped around a new item inside setItem, which takes
// ownership.
QTableWidgetItem *centred(QTableWidgetItem *item)
{
    item->setTextAlignment(Qt::AlignCenter);
    return item;
}

// The value goes in as an int, not as text, so the column sorts by size: 900 comes before 1000,
// while as text 1000 would come first.
QTableWidgetItem *number(int value)
{
    auto *item = new QTableWidgetItem;
    item->setData(Qt::DisplayRole, value);
    return centred(item);
}

} // namespace

// The container comes in const and m_rectangles is initialised from it, so edits land in the
// dialog's own set and a caller has to read them from the dialog.
DiaValidationRects::DiaValidationRects(const ValidationRectangleContainer &rectangles, QWidget *parent)
    : QDialog(parent)
    , m_rectangles(rectangles)
{
    buildForm();
    QSettings settings;
    if (settings.contains(Group + QStringLiteral("geometry")))
        restoreGeometry(settings.value(Group + QStringLiteral("geometry")).toByteArray());
    m_cbSplit->setChecked(settings.value(Group + QStringLiteral("SplitEnabled"), true).toBool());
    m_spPointCount->setValue(settings.value(Group + QStringLiteral("PointCount"), 4000000).toInt());
    ValidationAcceptanceRules rules = m_rectangles.acceptanceRules();
    // Rectangles that exist keep the rules they came with. For an empty set the rules of the last
    // OK are taken, with the container's own values as fallback.
    if (!m_rectangles.hasRectangles()) {
        rules.acceptedOnLoad = settings.value(Group + QStringLiteral("AcceptedOnLoad"), rules.acceptedOnLoad).toBool();
        rules.acceptedOnEdit = settings.value(Group + QStringLiteral("AcceptedOnEdit"), rules.acceptedOnEdit).toBool();
        rules.manualAccept = settings.value(Group + QStringLiteral("ManualAccept"), rules.manualAccept).toBool();
    }
    m_cbAcceptOnView->setChecked(rules.acceptedOnLoad);
    m_cbAcceptOnEdit->setChecked(rules.acceptedOnEdit);
    m_cbAcceptManually->setChecked(rules.manualAccept);
    refresh();
    // Has to come before selectRowOfSelected: selecting a row runs OnTableSelectionChanged, which
    // may turn the button on again.
    m_btnReset->setEnabled(false);
    selectRowOfSelected();
    EnableControls();
    // Tab 0 is the overview and tab 1 the creation page, so an empty set opens where rectangles
    // are made.
    m_tabs->setCurrentIndex(m_rectangles.hasRectangles() ? 0 : 1);
}

void DiaValidationRects::buildForm()
{
    setObjectName(QStringLiteral("DiaValidationRects"));
    setWindowTitle(tr("Validation Rectangles Setup"));
    setAccessibleDescription(tr("Validation Rectangles"));
    setWindowIcon(QIcon(QStringLiteral(":/images/ValRectSettings.png")));
    resize(438, 457);
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(11, 11, 11, 11);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("tabWidget"));
    grid->addWidget(m_tabs, 0, 0);

    auto *overview = new QWidget(m_tabs);
    overview->setObjectName(QStringLiteral("tabOverview"));
    auto *overviewLayout = new QVBoxLayout(overview);
    auto *fields = new QGridLayout;
    fields->setSpacing(0);
    const auto field = [overview, fields](int row, const char *labelName, const QString &text, const char *editName) {
        auto *label = new QLabel(text, overview);
        label->setObjectName(QLatin1String(labelName));
        auto *edit = new QLineEdit(overview);
        edit->setObjectName(QLatin1String(editName));
        edit->setReadOnly(true);
        fields->addWidget(label, row, 0);
        fields->addWidget(edit, row, 1);
        return edit;
    };
    m_edtCreationTime = field(0, "lbCreationTime", tr("Created:"), "edtCreationTime");
    m_edtRectangleCount = field(3, "lbRectangleCount", tr("Rectangles:"), "edtRectangleCount");
    m_edtPointCount = field(4, "lbPointCount_2", tr("Point Count:"), "edtPointCount");
    auto *progressLabel = new QLabel(tr("Progress:"), overview);
    progressLabel->setObjectName(QStringLiteral("lbProgress"));
    m_progressBar = new QProgressBar(overview);
    m_progressBar->setObjectName(QStringLiteral("progressBar"));
    m_progressBar->setRange(0, 100);
    fields->addWidget(progressLabel, 5, 0);
    fields->addWidget(m_progressBar, 5, 1);
    overviewLayout->addLayout(fields);
    // The six columns have to keep the order in which refresh fills them; column 0 holds the label
    // by which rows and rectangles are matched.
    m_table = new QTableWidget(0, 6, overview);
    m_table->setObjectName(QStringLiteral("tableValRects"));
    m_table->setHorizontalHeaderLabels(
        { tr("Rectangle"), tr("Point Count"), tr("Accepted"), tr("Last View"), tr("Last Edit"), tr("Edit Count") });
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSortingEnabled(true);
    overviewLayout->addWidget(m_table);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    const auto push = [overview, buttons](const char *name, const QString &text) {
        auto *b = new QPushButton(text, overview);
        b->setObjectName(QLatin1String(name));
        buttons->addWidget(b);
        return b;
    };
    m_btnReset = push("btnReset", tr("Reset"));
    QPushButton *acceptAll = push("butAcceptAll", tr("Accept All"));
    QPushButton *resetTimes = push("butResetTimes", tr("Clear Progress"));
    QPushButton *copy = push("butCopyToClipboard", tr("Copy"));
    overviewLayout->addLayout(buttons);
    // The order of the addTab calls fixes the indexes 0, 1 and 2 used with setCurrentIndex.
    m_tabs->addTab(overview, tr("Overview"));

    auto *create = new QWidget(m_tabs);
    create->setObjectName(QStringLiteral("tabNew"));
    auto *createLayout = new QGridLayout(create);
    auto *intro = new QLabel(tr("Validation rectangles will be created by cloning the active Inspection Area in a "
                                "matrix fashion. Rectangles with excessive point count will optionally be split in "
                                "half."),
        create);
    intro->setWordWrap(true);
    m_cbSplit = new QCheckBox(tr("Automatically split rectangle when:"), create);
    m_cbSplit->setObjectName(QStringLiteral("cbSplit"));
    m_cbSplit->setChecked(true);
    m_lbPointCount = new QLabel(tr("Point Count >"), create);
    m_lbPointCount->setObjectName(QStringLiteral("lbPointCount"));
    m_spPointCount = new QSpinBox(create);
    m_spPointCount->setObjectName(QStringLiteral("spPointCount"));
    // Range before value: with the default maximum of 99 the 4000000 would be cut to 99.
    m_spPointCount->setRange(1000, 1000000000);
    m_spPointCount->setSingleStep(1000000);
    m_spPointCount->setValue(4000000);
    auto *press = new QLabel(
        tr("Press Create button to create new validation rectangles. The result can be view in the Overview tab."),
        create);
    press->setWordWrap(true);
    auto *createButton = new QPushButton(tr("Create"), create);
    createButton->setObjectName(QStringLiteral("butCreate"));
    createLayout->addWidget(intro, 0, 0, 1, 2);
    createLayout->addWidget(m_cbSplit, 1, 0, 1, 2);
    createLayout->addWidget(m_lbPointCount, 2, 0);
    createLayout->addWidget(m_spPointCount, 2, 1);
    createLayout->addWidget(press, 3, 0, 1, 2);
    createLayout->addWidget(createButton, 4, 1);
    createLayout->setRowStretch(5, 1);
    m_tabs->addTab(create, tr("New"));

    auto *rulesTab = new QWidget(m_tabs);
    rulesTab->setObjectName(QStringLiteral("tabRules"));
    auto *rulesLayout = new QVBoxLayout(rulesTab);
    auto *group = new QGroupBox(tr("Rectangle Acceptance"), rulesTab);
    auto *groupLayout = new QVBoxLayout(group);
    const auto check = [group, groupLayout](const char *name, const QString &text) {
        auto *b = new QCheckBox(text, group);
        b->setObjectName(QLatin1String(name));
        groupLayout->addWidget(b);
        return b;
    };
    m_cbAcceptOnView = check("cbAcceptOnView", tr("Automatically on first view"));
    m_cbAcceptOnEdit = check("cbAcceptOnEdit", tr("Automatically on first edit"));
    m_cbAcceptManually = check("cbAcceptManually", tr("Manual accept by user"));
    rulesLayout->addWidget(group);
    rulesLayout->addStretch();
    m_tabs->addTab(rulesTab, tr("Accept Rules"));

    auto *box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    box->setObjectName(QStringLiteral("buttonBox"));
    grid->addWidget(box, 1, 0);
    connect(box, &QDialogButtonBox::accepted, this, &DiaValidationRects::accept);
    connect(box, &QDialogButtonBox::rejected, this, &DiaValidationRects::reject);
    // clicked reports user action and not setChecked, so loading the stored state does not write
    // rules back while the constructor is still running.
    connect(m_cbSplit, &QCheckBox::clicked, this, &DiaValidationRects::EnableControls);
    // The bool result is dropped here: the user may clear the last rule for a moment, and accept
    // tests it.
    for (QCheckBox *b : { m_cbAcceptOnView, m_cbAcceptOnEdit, m_cbAcceptManually })
        connect(b, &QCheckBox::clicked, this, &DiaValidationRects::SaveAcceptanceRules);
    connect(resetTimes, &QPushButton::clicked, this, &DiaValidationRects::OnResetRectangles);
    connect(acceptAll, &QPushButton::clicked, this, &DiaValidationRects::OnAcceptAll);
    connect(m_btnReset, &QPushButton::clicked, this, &DiaValidationRects::OnReset);
    connect(copy, &QPushButton::clicked, this, &DiaValidationRects::OnCopyToClipboard);
    connect(createButton, &QPushButton::clicked, this, &DiaValidationRects::OnCreateRectangles);
    connect(m_table, &QTableWidget::itemSelectionChanged, this, &DiaValidationRects::OnTableSelectionChanged);
}

// Rebuilds the overview from m_rectangles and has to run after the rectangles change. Callers that
// want a row highlighted run selectRowOfSelected afterwards.
void DiaValidationRects::refresh()
{
    const auto [accepted, open] = m_rectangles.countAccepted();
    const auto [minimum, maximum] = m_rectangles.pointCountRange();
    m_edtCreationTime->setText(timeText(m_rectangles.creationTime()));
    // With 3 accepted and 5 open this reads Total:8 Accepted:3 To Do:5.
    m_edtRectangleCount->setText(QStringLiteral("Total:%1 Accepted:%2 To Do:%3").arg(accepted + open).arg(accepted).arg(open));
    m_edtPointCount->setText(QStringLiteral("Min:%1 Max:%2").arg(minimum).arg(maximum));
    m_progressBar->setRange(0, 100);
    m_progressBar->setValue(m_rectangles.acceptedPercent());

    // Emptying the table clears its selection, which would run OnTableSelectionChanged in the
    // middle of the rebuild; the blocker holds until the end of the method.
    const QSignalBlocker blocker(m_table);
    // With sorting on, setting a cell in the sorted column may move the row at once, and the next
    // cells would land in another rectangle's row.
    m_table->setSortingEnabled(false);
    m_table->clearContents();
    m_table->setRowCount(int(m_rectangles.rectangles().size()));
    int row = 0;
    for (const ValidationRectangle &r : m_rectangles.rectangles()) {
        auto *label = centred(new QTableWidgetItem(r.label()));
        label->setBackground(r.isAccepted() ? QColor(Qt::green) : QColor(Qt::red));
        m_table->setItem(row, 0, label);
        m_table->setItem(row, 1, number(r.pointCount()));
        m_table->setItem(row, 2, centred(new QTableWidgetItem(timeText(r.acceptTime()))));
        m_table->setItem(row, 3, centred(new QTableWidgetItem(timeText(r.loadTime()))));
        m_table->setItem(row, 4, centred(new QTableWidgetItem(timeText(r.editTime()))));
        m_table->setItem(row, 5, number(r.editCount()));
        ++row;
    }
    // Sorts at once by the current column, so from here a row number is no index into
    // rectangles().
    m_table->setSortingEnabled(true);
}

// Looks the row up by label, since sorting separates row order from container order. selectRow
// emits the selection signal, so the Reset button is updated along the way. Without a selected
// rectangle, or a matching label, the table stays as it is.
void DiaValidationRects::selectRowOfSelected()
{
    const ValidationRectangle *selected = m_rectangles.selected();
    if (!selected)
        return;
    for (int row = 0; row < m_table->rowCount(); ++row) {
        if (m_table->item(row, 0) && m_table->item(row, 0)->text() == selected->label()) {
            m_table->selectRow(row);
            m_table->setFocus();
            return;
        }
    }
}

void DiaValidationRects::OnTableSelectionChanged()
{
    // One index per selected row, taken in column 0, so its data is the label. An empty selection
    // turns Reset off and leaves the container's selection alone.
    const QModelIndexList rows = m_table->selectionModel()->selectedRows(0);
    if (rows.size() != 1) {
        m_btnReset->setEnabled(false);
        return;
    }
    m_rectangles.selectByLabel(rows.front().data().toString());
    const ValidationRectangle *selected = m_rectangles.selected();
    m_btnReset->setEnabled(selected && selected->isAccepted());
}

void DiaValidationRects::OnReset()
{
    if (ValidationRectangle *selected = m_rectangles.selected())
        selected->reset();
    refresh();
}

void DiaValidationRects::OnResetRectangles()
{
    m_rectangles.resetAll();
    refresh();
}

void DiaValidationRects::OnAcceptAll()
{
    m_rectangles.acceptAll();
    refresh();
}

// Stores the three ticks in the container first and then tells whether at least one is set, so the
// container can be without a rule until accept refuses it.
bool DiaValidationRects::SaveAcceptanceRules()
{
    ValidationAcceptanceRules rules;
    rules.acceptedOnLoad = m_cbAcceptOnView->isChecked();
    rules.acceptedOnEdit = m_cbAcceptOnEdit->isChecked();
    rules.manualAccept = m_cbAcceptManually->isChecked();
    m_rectangles.setAcceptanceRules(rules);
    return rules.acceptedOnLoad || rules.acceptedOnEdit || rules.manualAccept;
}

void DiaValidationRects::EnableControls()
{
    m_spPointCount->setEnabled(m_cbSplit->isChecked());
    m_lbPointCount->setEnabled(m_cbSplit->isChecked());
}

void DiaValidationRects::warn(const QString &title, const QString &text)
{
    QMessageBox::warning(this, title, text);
}

void DiaValidationRects::OnCreateRectangles()
{
    const Tvl::Math::Point3D centre = m_inspectionArea.center();
    // A centre of exactly 0, 0 counts as no inspection area. The grid pointer is dereferenced
    // further down, so null ends here too.
    if ((centre.x == 0.0 && centre.y == 0.0) || !m_grid) {
        warn(tr("Validation Rectangle Creation"),
            tr("Need a valid inspection area for creation. Please close dialog and select an Inspection Area first."));
        return;
    }
    ValidationRectangleCreationOptions options;
    options.templateArea = m_inspectionArea;
    options.splitEnabled = m_cbSplit->isChecked();
    options.pointCountLimit = m_spPointCount->value();
    options.projectName = m_projectName;
    // Taken before and set again after createRectangles, so the chosen rules hold whatever
    // creation does to the container.
    const ValidationAcceptanceRules rules = m_rectangles.acceptanceRules();
    Tvl::Util::IProgress *progress = Tvl::AppUtil::beginProgressSimple(tr("Validation Rectangle Creation"), true);
    // beginProgressSimple may give no progress object, and createRectangles wants a reference, so
    // the dummy takes its place.
    Tvl::Util::ProgressDummy none;
    m_rectangles.createRectangles(options, *m_grid, progress ? *progress : none);
    Tvl::AppUtil::endProgress();
    m_rectangles.setAcceptanceRules(rules);
    // Refresh before selecting: selectRowOfSelected searches the table and would otherwise find
    // the old rows.
    refresh();
    m_tabs->setCurrentIndex(0);
    if (!m_rectangles.rectangles().empty() && m_rectangles.selectByLabel(QStringLiteral(" [0, 0]")))
        selectRowOfSelected();
}

// Reads the widgets and not the container, so the text matches the screen, sort order included.
// Cells are separated by tabs and rows end with a line break, which a spreadsheet can split again.
QString DiaValidationRects::overviewText() const
{
    QString text = QStringLiteral("Created:\t") + m_edtCreationTime->text() + QLatin1Char('\n');
    text += QStringLiteral("Point Count:\t") + m_edtPointCount->text() + QLatin1Char('\n');
    text += QStringLiteral("Rectangles:\t") + m_edtRectangleCount->text() + QLatin1Char('\n');
    text += QStringLiteral("Progress:\t") + m_progressBar->text() + QLatin1Char('\n');
    text += QLatin1Char('\n');
    for (int c = 0; c < m_table->columnCount(); ++c)
        text += m_table->horizontalHeaderItem(c)->text() + QLatin1Char('\t');
    text += QLatin1Char('\n');
    for (int r = 0; r < m_table->rowCount(); ++r) {
        for (int c = 0; c < m_table->columnCount(); ++c) {
            if (const QTableWidgetItem *item = m_table->item(r, c))
                text += item->text();
            // Written for a missing item as well, so that the later columns stay in place.
            text += QLatin1Char('\t');
        }
        text += QLatin1Char('\n');
    }
    return text;
}

void DiaValidationRects::OnCopyToClipboard()
{
    QApplication::clipboard()->setText(overviewText());
    QMessageBox::information(this, tr("Validation Rectangles"), tr("Exported to Clipboard successfully."));
}

void DiaValidationRects::accept()
{
    // Writes the rules into the container before testing them. Without a rule the dialog moves to
    // tab 2, stays open and stores no settings.
    if (!SaveAcceptanceRules()) {
        warn(tr("Validation Rectangles"), tr("No acceptance rules set. Please set at least one rule"));
        m_tabs->setCurrentIndex(2);
        return;
    }
    QSettings settings;
    settings.setValue(Group + QStringLiteral("geometry"), saveGeometry());
    settings.setValue(Group + QStringLiteral("SplitEnabled"), m_cbSplit->isChecked());
    settings.setValue(Group + QStringLiteral("PointCount"), m_spPointCount->value());
    const ValidationAcceptanceRules rules = m_rectangles.acceptanceRules();
    settings.setValue(Group + QStringLiteral("AcceptedOnLoad"), rules.acceptedOnLoad);
    settings.setValue(Group + QStringLiteral("AcceptedOnEdit"), rules.acceptedOnEdit);
    settings.setValue(Group + QStringLiteral("ManualAccept"), rules.manualAccept);
    QDialog::accept();
}

// Split choice, point limit and rules are not stored on Cancel. Changes already made to
// m_rectangles are not rolled back here.
void DiaValidationRects::reject()
{
    QSettings().setValue(Group + QStringLiteral("geometry"), saveGeometry());
    QDialog::reject();
}
