/*
 * Runs a grid search for the centre of gravity on each checked file and lists the best candidate
 * per file with a picture of the grid. The constructor builds the widgets, fills the file list and
 * then loads the stored settings over the defaults. onRefresh does the test: it turns the spin
 * boxes into search ranges, calls CogSearch per file, and appends one table row, one image and one
 * file name together. onResultSelectionChanged relies on that pairing, since it uses the table row
 * as the index into both lists. The settings are saved whether the dialog is accepted or rejected.
 */
#include "dialogs/DiaCog.h"

#include "calibration/CogSearch.h"
#include "project/MbeFile.h"
#include "project/MbeFileIterator.h"
#include "project/ProjectData.h"

#include "mbecalc/nav/NavManager.h"
#include "util/widgets/ColumnResizer.h"
#include "util/widgets/ProgressEmitter.h"
#include "widgets/QProgressBarEx.h"
#include "widgets/combos/QCheckComboBox.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

const QString group = QStringLiteral("DiaCog/");

// The order of the calls matters: the decimals come first because limits and value are rounded to
// them, and the range comes before the value because setValue clamps to the range in force. A new
// box starts at a minimum of 0, so a negative value set earlier would be lost.
QDoubleSpinBox *spinBox(QWidget *parent, const char *name, int decimals, double minimum, double maximum, double value)
{
    auto *box = new QDoubleSpinBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setDecimals(decimals);
    box->setRange(minimum, maximum);
    box->setValue(value);
    return box;
}

QLabel *label(QWidget *parent, const char *name, const QString &text)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

} // namespace

DiaCog::DiaCog(ProjectData *project, QWidget *parent)
    : QDialog(parent)
    , m_project(project)
{
    setObjectName(QStringLiteral("DiaCog"));
    setWindowTitle(tr("Center of Gravity (COG ) Testing"));
    resize(705, 675);
    setSizeGripEnabled(true);
    auto *grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout_3"));
    grid->setSpacing(6);
    grid->setContentsMargins(11, 11, 11, 11);
    QLabel *intro = label(this, "label_2",
        tr("Calculate the Center of Gravity ( also known as Central Reference Point, CRP) of the vessel. This is the "
           "point where the least motion is observed on the vessel. Note that RTK positioning, with centimetric "
           "accuracy is essential for this calculation to be of value. "));
    intro->setWordWrap(true);
    grid->addWidget(intro, 0, 0, 1, 2);
    auto *filesRow = new QHBoxLayout;
    filesRow->setObjectName(QStringLiteral("horizontalLayout_2"));
    filesRow->addWidget(label(this, "label", tr("Select Files:")));
    m_files = new Tvl::Widgets::QCheckComboBox(this);
    m_files->setObjectName(QStringLiteral("cmbFiles"));
    filesRow->addWidget(m_files, 1);
    grid->addLayout(filesRow, 1, 0, 1, 2);

    auto *splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("splitter"));
    m_table = new QTableWidget(splitter);
    m_table->setObjectName(QStringLiteral("tbResult"));
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setAlternatingRowColors(true);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    auto *imageSide = new QWidget(splitter);
    imageSide->setObjectName(QStringLiteral("layoutWidget"));
    auto *imageLayout = new QVBoxLayout(imageSide);
    imageLayout->setObjectName(QStringLiteral("verticalLayout"));
    imageLayout->setContentsMargins(0, 0, 0, 0);
    m_image = label(imageSide, "lbImage", tr("<Plot>"));
    // The picture is stretched to the label, so a stored image still fills it after the splitter
    // has moved.
    m_image->setScaledContents(true);
    m_image->setAlignment(Qt::AlignCenter);
    m_image->setMinimumSize(100, 100);
    imageLayout->addWidget(m_image, 1);
    m_fileName = new QLineEdit(tr("<File Name>"), imageSide);
    m_fileName->setObjectName(QStringLiteral("edtFile"));
    m_fileName->setReadOnly(true);
    m_fileName->setAlignment(Qt::AlignCenter);
    imageLayout->addWidget(m_fileName);
    grid->addWidget(splitter, 2, 0, 1, 2);

    auto *position = new QGroupBox(tr("COG Position"), this);
    position->setObjectName(QStringLiteral("groupBox"));
    auto *positionGrid = new QGridLayout(position);
    positionGrid->setObjectName(QStringLiteral("gridLayout"));
    // Offsets are held to two decimals, the same precision the result table prints.
    m_cogY = spinBox(position, "spCogY", 2, -100.0, 99.99, 0.0);
    m_cogX = spinBox(position, "spCogX", 2, -100.0, 99.99, 0.0);
    m_cogZ = spinBox(position, "spCogZ", 2, -100.0, 99.99, 0.0);
    positionGrid->addWidget(label(position, "label_3", tr("Starboard:")), 0, 0);
    positionGrid->addWidget(m_cogY, 0, 1);
    positionGrid->addWidget(label(position, "label_4", tr("Forward:")), 1, 0);
    positionGrid->addWidget(m_cogX, 1, 1);
    positionGrid->addWidget(label(position, "label_5", tr("Up:")), 2, 0);
    positionGrid->addWidget(m_cogZ, 2, 1);
    grid->addWidget(position, 3, 0);

    auto *setup = new QGroupBox(tr("Test Setup"), this);
    setup->setObjectName(QStringLiteral("groupBox_2"));
    auto *setupGrid = new QGridLayout(setup);
    setupGrid->setObjectName(QStringLiteral("gridLayout_2"));
    m_range = spinBox(setup, "spRange", 1, 0.5, 99.9, 10.0);
    // The minimum keeps the step above zero, so the step count is never asked for with a step of
    // 0.
    m_step = spinBox(setup, "spStepSize", 2, 0.01, 2.0, 0.25);
    m_step->setSingleStep(0.05);
    m_across = new QCheckBox(tr("Test  Across"), setup);
    m_across->setObjectName(QStringLiteral("cbAcross"));
    m_across->setChecked(true);
    m_along = new QCheckBox(tr("Test Along"), setup);
    m_along->setObjectName(QStringLiteral("cbAlong"));
    m_along->setChecked(true);
    setupGrid->addWidget(label(setup, "lblRange", tr("Range:")), 0, 0);
    setupGrid->addWidget(m_range, 0, 1);
    setupGrid->addWidget(m_across, 0, 2);
    setupGrid->addWidget(label(setup, "lblStep", tr("Step:")), 1, 0);
    setupGrid->addWidget(m_step, 1, 1);
    setupGrid->addWidget(m_along, 1, 2);
    grid->addWidget(setup, 3, 1);

    auto *bottom = new QHBoxLayout;
    bottom->setObjectName(QStringLiteral("horizontalLayout"));
    m_bar = new Tvl::Widgets::QProgressBarEx(this, true);
    m_bar->setObjectName(QStringLiteral("progressBar"));
    m_bar->setMinimumWidth(20);
    m_progressLabel = label(this, "lbProgress", QString());
    m_refresh = new QPushButton(tr("Test"), this);
    m_refresh->setObjectName(QStringLiteral("btnRefresh"));
    bottom->addWidget(m_bar, 1);
    bottom->addWidget(m_progressLabel, 1);
    bottom->addWidget(m_refresh);
    grid->addLayout(bottom, 4, 0, 1, 2);
    QWidget *order[] = { m_files, m_table, m_fileName, m_cogY, m_cogX, m_cogZ, m_range, m_step, m_across, m_along,
        m_refresh };
    // setTabOrder links two widgets at a time, so the chain is built from neighbouring pairs and a
    // new input has to be added to the array at its place.
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    new Tvl::Util::ColumnResizer(m_table);
    connect(m_refresh, &QPushButton::clicked, this, &DiaCog::onRefresh);
    connect(m_table, &QTableWidget::itemSelectionChanged, this, &DiaCog::onResultSelectionChanged);
    m_bar->hide();
    // The emitter works on m_bar, so the bar has to exist first; onRefresh shows it for the length
    // of a test and hides it again.
    m_progress = std::make_unique<Tvl::AppUtil::ProgressEmitter>(m_bar);
    resetTable();

    m_files->insertSelectAllItems(tr("<Select All>"), tr("<Select None>"));
    m_files->setNoneSelectedText(tr("<None Selected>"));
    m_files->setAllSelectedText(tr("<All Selected>"));
    if (m_project) {
        auto files = m_project->createFileIterator(true);
        // The label counts from 1 while the item carries the index itself: index 0 appears as
        // "[1]" before its file name. onRefresh gets these indexes back from checkedItemIds and
        // looks the files up with them.
        while (const MbeFile *f = files->next())
            m_files->addItem(QLatin1Char('[') + QString::number(f->index + 1) + QStringLiteral("] ") + f->fileName(),
                f->index);
    }
    // Has to follow the loop, as the files must be in the list to be checked. The choice of files
    // isn't part of the settings, so each new dialog starts with all of them checked.
    m_files->checkAll();
    loadSettings();
}

// Defined here because the unique_ptr needs the complete ProgressEmitter to delete it, and the
// header only declares that class.
DiaCog::~DiaCog() = default;

void DiaCog::resetTable()
{
    // clear() also removes the header labels, so they are set again on each reset. The row count
    // goes back to 0 so that the next result's row matches index 0 of the emptied image and name
    // lists.
    m_table->clear();
    m_table->setRowCount(0);
    m_table->setColumnCount(6);
    m_table->setHorizontalHeaderLabels(
        { tr("File:"), tr("Steps:"), tr("Quality:"), tr("Starboard:"), tr("Forward:"), tr("Up:") });
    m_table->horizontalHeader()->setVisible(true);
    m_table->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_table->verticalHeader()->setVisible(false);
}

void DiaCog::onRefresh()
{
    m_progress->reset();
    m_bar->show();
    m_progressLabel->hide();
    // Keeps a second test from being started with the button while this one is running; it is
    // enabled again after the loop, also when the run was cancelled.
    m_refresh->setEnabled(false);
    m_images.clear();
    m_fileNames.clear();
    m_warning.clear();
    resetTable();

    const bool along = m_along->isChecked();
    const bool across = m_across->isChecked();
    const double h = m_range->value() * 0.5;
    const double step = m_step->value();
    const int n = CogSearch::stepCount(m_range->value(), step);
    // The range is the full width around the entered position: a range of 10.0 around a forward
    // value of 1.0 gives -4.0 to 6.0. An axis that isn't tested gets two equal limits, which hold
    // it at the entered value.
    const CogSearch::Range forward = along ? CogSearch::Range { m_cogX->value() - h, m_cogX->value() + h }
                                           : CogSearch::Range { m_cogX->value(), m_cogX->value() };
    const CogSearch::Range starboard = across ? CogSearch::Range { m_cogY->value() - h, m_cogY->value() + h }
                                              : CogSearch::Range { m_cogY->value(), m_cogY->value() };
    // The dialog shows up as positive while the search takes down as positive, so the sign is
    // turned here and turned back for the table. An entry of 2.00 goes in as -2.00 and is listed
    // as 2.00.
    const double down = -m_cogZ->value();
    const std::vector<int> checked = m_files->checkedItemIds();
    // The same step count serves both axes. With 2 files and n at 5, testing both axes gives 2 * 5
    // * 5 = 50, and testing one gives 2 * 5 * 1 = 10.
    const int total = static_cast<int>(checked.size()) * (across ? n : 1) * (along ? n : 1);
    int counter = 0;
    bool onLimit = false;
    bool cancelled = false;
    // No file checked tests nothing, rather than every file.
    for (int index : checked) {
        MbeFile *file = m_project ? m_project->file(index) : nullptr;
        // A missing project or file ends the whole test, while a file without a navigation manager
        // is only skipped below.
        if (cancelled || !file)
            break;
        const auto &managers = file->navigation.entries();
        if (managers.empty() || !managers.front().manager)
            continue;
        Tvl::MbeCalc::NavManager &navigation = *managers.front().manager;
        const std::vector<CogSearch::Epoch> epochs = CogSearch::epochsOf(navigation);
        const std::vector<CogSearch::Candidate> results
            = CogSearch::search(epochs, navigation.positionSourceLocation(), forward, starboard, down, step, [&] {
                  // The percentage is taken before the counter goes up: with a total of 50, the
                  // first call reports 0 and the 26th reports 25 * 100 / 50 = 50. The answer is
                  // returned to the search and also kept in cancelled, so that the file loop stops
                  // as well.
                  cancelled = m_progress->setProgress(total > 0 ? counter * 100 / total : 0);
                  ++counter;
                  return cancelled;
              });
        // A cancelled file adds no row, even if the search returned some candidates; rows of files
        // finished earlier stay.
        if (results.empty() || cancelled)
            continue;
        // The first candidate is taken as the best, so this depends on the search returning them
        // best first.
        const CogSearch::Candidate &best = results.front();
        // Once set it stays set, so several files on the limit still lead to a single warning
        // after the loop.
        onLimit = onLimit || CogSearch::onRangeLimit(best, along, across, forward, starboard);
        const QImage image = CogSearch::markedImage(
            CogSearch::gridImage(results, along, across, forward, starboard, n), m_image->size(), best, forward,
            starboard);
        // Image and name are stored before the row is selected, because selectRow triggers
        // onResultSelectionChanged, which looks both up by row. With the order reversed, the new
        // row's picture wouldn't be shown.
        m_images.push_back(image);
        m_fileNames << file->fileName();
        const int row = m_table->rowCount();
        m_table->insertRow(row);
        const QStringList cells { file->fileName(), QString::number(results.size()),
            QString::asprintf("%.6f", best.quality), QString::asprintf("%.2f", best.starboard),
            QString::asprintf("%.2f", best.forward), QString::asprintf("%.2f", -best.down) };
        for (int c = 0; c < cells.size(); ++c)
            m_table->setItem(row, c, new QTableWidgetItem(cells[c]));
        // Selection is limited to one row, so the last file with a result is the one left on
        // display.
        m_table->selectRow(row);
    }
    m_bar->hide();
    m_progressLabel->show();
    m_refresh->setEnabled(true);
    if (onLimit) {
        // The text is kept even when the message box is turned off, so lastWarning can still
        // report it. A test without a hit on the limit leaves it empty, as it was cleared at the
        // start.
        m_warning = tr("One or more results are exactly on the range limit. It is advised to make the range larger "
                       "and test again");
        if (m_showWarning)
            QMessageBox::warning(this, tr("COG Calculation"), m_warning, QMessageBox::Ok);
    }
}

void DiaCog::onResultSelectionChanged()
{
    // A selected row yields one item per cell, all with the same row number, so the first is
    // enough.
    const QList<QTableWidgetItem *> items = m_table->selectedItems();
    if (items.isEmpty())
        return;
    const int row = items.front()->row();
    if (row >= 0 && row < static_cast<int>(m_images.size()))
        m_image->setPixmap(QPixmap::fromImage(m_images[static_cast<std::size_t>(row)]));
    if (row >= 0 && row < m_fileNames.size())
        m_fileName->setText(m_fileNames[row]);
}

void DiaCog::accept()
{
    saveSettings();
    QDialog::accept();
}

void DiaCog::reject()
{
    saveSettings();
    QDialog::reject();
}

// Called from both accept and reject, so values entered before a cancel are also there next time.
void DiaCog::saveSettings()
{
    QSettings s;
    s.setValue(group + QStringLiteral("geometry"), saveGeometry());
    s.setValue(group + QStringLiteral("TestAcross"), m_across->isChecked());
    s.setValue(group + QStringLiteral("TestAlong"), m_along->isChecked());
    s.setValue(group + QStringLiteral("Range"), m_range->value());
    s.setValue(group + QStringLiteral("StepSize"), m_step->value());
    s.setValue(group + QStringLiteral("CogX"), m_cogX->value());
    s.setValue(group + QStringLiteral("CogY"), m_cogY->value());
    s.setValue(group + QStringLiteral("CogZ"), m_cogZ->value());
}

void DiaCog::loadSettings()
{
    const QSettings s;
    // This key stands for the whole group, since saveSettings writes all of them together. Without
    // it the constructor's defaults stay, including the step of 0.25, and not the fallbacks given
    // below.
    if (!s.contains(group + QStringLiteral("TestAcross")))
        return;
    m_across->setChecked(s.value(group + QStringLiteral("TestAcross"), true).toBool());
    m_along->setChecked(s.value(group + QStringLiteral("TestAlong"), true).toBool());
    // setValue clamps to the limits of the box, so a stored number outside them ends up at the
    // nearest limit.
    m_range->setValue(s.value(group + QStringLiteral("Range"), 10.0).toDouble());
    m_step->setValue(s.value(group + QStringLiteral("StepSize"), 1.0).toDouble());
    m_cogX->setValue(s.value(group + QStringLiteral("CogX"), 0.0).toDouble());
    m_cogY->setValue(s.value(group + QStringLiteral("CogY"), 0.0).toDouble());
    m_cogZ->setValue(s.value(group + QStringLiteral("CogZ"), 0.0).toDouble());
    restoreGeometry(s.value(group + QStringLiteral("geometry")).toByteArray());
}
