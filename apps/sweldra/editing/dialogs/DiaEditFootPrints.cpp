/*
 * Lets the user accept or reject single footprints, grouped by grid cell, without touching the
 * caller's data until writeBackEdits() is called. The constructor copies the footprints,
 * groupIntoCells() builds a map of pointers into those copies, and the cell table shows one row
 * per map entry. Selecting a cell sets m_current, from which the footprint table and the plot are
 * filled. Changes from a row's combo box or from the two buttons go through
 * FootprintStatus::setRejected(), then refresh the cell's statistics and the plot and enable Ok.
 * Since the map points into m_copies, that vector must not grow or be reordered after grouping.
 */
#include "editing/dialogs/DiaEditFootPrints.h"

#include "data/results/PingResult.h"
#include "editing/dialogs/FootprintStatus.h"
#include "grid/Grid.h"

#include <qcustomplot.h>

#include <QComboBox>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>
#include <set>

using Tvl::Data::PingBeam;

namespace {
const char *const KeyGeometry = "DiaEditFootPrints/geometry";
const char *const KeySplitter1 = "DiaEditFootPrints/splitter1";
const char *const KeySplitter2 = "DiaEditFootPrints/splitter2";

// Table items are editable by default; clearing that flag leaves the combo box as the one control
// in the tables that changes a footprint.
QTableWidgetItem *readOnly(const QString &text)
{
    auto *item = new QTableWidgetItem(text);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}
} // namespace

DiaEditFootPrints::DiaEditFootPrints(const Tvl::Grid::Grid &grid,
    const Tvl::Data::FootprintPCollection_t &footprints, const PingBeam *single, QWidget *parent)
    : QDialog(parent)
{
    // Comes before the early return below, so that the widgets exist even when the user declines.
    buildForm();
    // Without an origin the defaults 0.0 and 1.0 stay in place, which affects just the horizontal
    // offset in plotCell().
    if (grid.hasOrigin()) {
        m_originX = grid.cellGeometry().originX();
        m_cellSize = grid.cellSize();
    }
    if (single) {
        for (size_t i = 0; i < footprints.size(); ++i) {
            if (footprints[i]->cellColumn == single->cellColumn
                && footprints[i]->cellRow == single->cellRow) {
                // m_indices records where each copy came from. If footprints 1 and 4 of five lie
                // in the cell, the copies are 0 and 1 and m_indices is {1, 4}, which
                // writeBackEdits() uses to find the originals.
                m_copies.push_back(*footprints[i]);
                m_indices.push_back(i);
            }
        }
    } else {
        if (FootprintStatus::asksBeforeEditing(footprints.size())) {
            QMessageBox box(QMessageBox::Question, QStringLiteral("Sweldra"),
                tr("The selected area contains ") + QString::number(footprints.size())
                    + tr(" points.\n")
                    + tr("This operation could take a long time, do you want to continue?"),
                QMessageBox::Yes | QMessageBox::No, this);
            box.setDefaultButton(static_cast<QPushButton *>(nullptr));
            if (box.exec() != QMessageBox::Yes) {
                // The dialog is left without copies or cells, so the caller has to check
                // isConfirmed() before showing it.
                m_confirmed = false;
                return;
            }
        }
        // All footprints are taken in the caller's order, so m_indices stays empty and copy i
        // belongs to footprint i.
        m_copies.reserve(footprints.size());
        for (const PingBeam *fp : footprints)
            m_copies.push_back(*fp);
    }
    groupIntoCells();
    fillCellTable();
    m_current = nullptr;
    m_currentRow = -1;
    // writeBackEdits() takes bit 0x20 as the mark of a changed copy. A mark already present in the
    // caller's data has to go, or an untouched footprint would be reported as an edit.
    for (PingBeam &copy : m_copies)
        copy.flags &= quint8(~0x20);
    m_buttons->button(QDialogButtonBox::Ok)->setEnabled(false);
    // The row is selected before the signal is connected, so the tables are filled once, by the
    // direct call to OnCellSelect() at the end.
    if (m_cells->rowCount() > 0)
        m_cells->selectRow(0);
    connect(m_cells, &QTableWidget::itemSelectionChanged, this, &DiaEditFootPrints::OnCellSelect);
    QSettings settings;
    restoreGeometry(settings.value(QLatin1String(KeyGeometry)).toByteArray());
    m_splitter->restoreState(settings.value(QLatin1String(KeySplitter1)).toByteArray());
    m_splitter2->restoreState(settings.value(QLatin1String(KeySplitter2)).toByteArray());
    OnCellSelect();
}

DiaEditFootPrints::~DiaEditFootPrints() = default;

void DiaEditFootPrints::buildForm()
{
    setObjectName(QStringLiteral("EditFootPrints"));
    setWindowTitle(tr("Edit Points"));
    setAccessibleDescription(tr("Edit Points in Inspection Area"));
    resize(567, 428);
    setSizeGripEnabled(true);
    auto *layout = new QVBoxLayout(this);
    m_splitter2 = new QSplitter(Qt::Horizontal, this);
    m_splitter2->setObjectName(QStringLiteral("splitter_2"));
    // The vertical splitter with the two tables is nested in the horizontal one, which puts the
    // plot beside both. Each has its own settings key.
    m_splitter = new QSplitter(Qt::Vertical, m_splitter2);
    m_splitter->setObjectName(QStringLiteral("splitter"));
    auto *cellsBox = new QGroupBox(tr("Grid Cell(s)"), m_splitter);
    auto *cellsLayout = new QVBoxLayout(cellsBox);
    m_cells = new QTableWidget(cellsBox);
    m_cells->setObjectName(QStringLiteral("tableGridCells"));
    m_cells->setMinimumHeight(100);
    cellsLayout->addWidget(m_cells);
    auto *fpBox = new QGroupBox(tr("FootPrints"), m_splitter);
    auto *fpLayout = new QVBoxLayout(fpBox);
    m_footprints = new QTableWidget(fpBox);
    m_footprints->setObjectName(QStringLiteral("tableFootPrints"));
    m_footprints->setAlternatingRowColors(true);
    m_footprints->setDropIndicatorShown(false);
    fpLayout->addWidget(m_footprints);
    auto *buttonsRow = new QHBoxLayout;
    auto *rejectButton = new QPushButton(tr("Reject Selection"), fpBox);
    rejectButton->setObjectName(QStringLiteral("butRejectSelection"));
    auto *acceptButton = new QPushButton(tr("Accept Selection"), fpBox);
    acceptButton->setObjectName(QStringLiteral("butAcceptSelection"));
    buttonsRow->addWidget(rejectButton);
    buttonsRow->addWidget(acceptButton);
    fpLayout->addLayout(buttonsRow);
    auto *plotBox = new QGroupBox(tr("Cell View (South->North)"), m_splitter2);
    plotBox->setMinimumWidth(240);
    auto *plotLayout = new QVBoxLayout(plotBox);
    m_plot = new QCustomPlot(plotBox);
    m_plot->setObjectName(QStringLiteral("plotFootPrints"));
    plotLayout->addWidget(m_plot);
    layout->addWidget(m_splitter2);
    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_buttons->setObjectName(QStringLiteral("buttonBox"));
    m_buttons->setCenterButtons(true);
    layout->addWidget(m_buttons);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &DiaEditFootPrints::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &DiaEditFootPrints::reject);
    connect(acceptButton, &QPushButton::clicked, this, &DiaEditFootPrints::OnAcceptFootPrints);
    connect(rejectButton, &QPushButton::clicked, this, &DiaEditFootPrints::OnRejectFootPrints);
}

// The map is keyed by row first and column second, so the table runs through the grid row by row:
// cell [5,1] comes before [2,3], where the label gives column, then row. Map entries do not move
// in memory, which keeps m_current valid while the map is unchanged.
void DiaEditFootPrints::groupIntoCells()
{
    m_cellMap.clear();
    for (PingBeam &copy : m_copies) {
        EditCell &cell = m_cellMap[{ copy.cellRow, copy.cellColumn }];
        cell.column = copy.cellColumn;
        cell.row = copy.cellRow;
        cell.footprints.push_back(&copy);
    }
}

void DiaEditFootPrints::fillCellTable()
{
    m_cells->clear();
    m_cells->setRowCount(int(m_cellMap.size()));
    m_cells->setColumnCount(6);
    m_cells->setHorizontalHeaderLabels(
        { tr("Col/Row"), tr("Count"), tr("Mean"), tr("Min"), tr("Max"), tr("95%Conf") });
    m_cells->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_cells->setSelectionMode(QAbstractItemView::SingleSelection);
    m_cells->horizontalHeader()->setStretchLastSection(true);
    int row = 0;
    // Table row n shows the nth map entry; OnCellSelect() relies on this to get from a row back to
    // its cell.
    for (const auto &[key, cell] : m_cellMap)
        fillCellRow(row++, cell);
    for (int c = 0; c < 5; ++c)
        m_cells->resizeColumnToContents(c);
}

// Computes the statistics over the accepted footprints and rewrites the whole table row. It serves
// both the first fill and the refresh after an edit. Heights 10 and 12 give sum 22 and squares
// 244, so the mean is 11, the deviation sqrt(122 - 121) = 1 and the last column 1.96. With no
// accepted footprint every figure is 0.00.
void DiaEditFootPrints::fillCellRow(int row, const EditCell &cell)
{
    // With sorting on, setting an item could move the row while its other columns are still being
    // written.
    m_cells->setSortingEnabled(false);
    double sum = 0.0;
    double squares = 0.0;
    double lo = 0.0;
    double hi = 0.0;
    int n = 0;
    for (const PingBeam *fp : cell.footprints) {
        // Bit 0x01 marks a rejected footprint. It still counts in the total but not in the number
        // accepted.
        if (fp->flags & 0x01)
            continue;
        const double z = Tvl::Data::getBeamZ(*fp);
        // The first accepted height replaces the starting 0.0, which would otherwise pass as a
        // minimum or maximum.
        lo = n == 0 ? z : std::min(lo, z);
        hi = n == 0 ? z : std::max(hi, z);
        sum += z;
        squares += z * z;
        ++n;
    }
    double mean = 0.0;
    double sd = 0.0;
    if (n >= 2) {
        mean = sum / n;
        // For nearly equal heights, rounding can make the difference slightly negative; the clamp
        // keeps sqrt() from returning NaN.
        sd = std::sqrt(std::max(0.0, squares / n - mean * mean));
    } else if (n == 1) {
        mean = sum;
    }
    const QStringList texts = { QStringLiteral("[%1,%2]").arg(cell.column).arg(cell.row),
        QStringLiteral("%1 (%2 Accepted)").arg(cell.footprints.size()).arg(n),
        QString::number(mean, 'f', 2), QString::number(lo, 'f', 2), QString::number(hi, 'f', 2),
        QString::number(sd * 1.96, 'f', 2) };
    for (int c = 0; c < texts.size(); ++c) {
        QTableWidgetItem *item = readOnly(texts[c]);
        item->setTextAlignment(Qt::AlignCenter);
        // Holds the position in m_cellMap, read back by OnCellSelect().
        item->setData(Qt::UserRole, row);
        m_cells->setItem(row, c, item);
    }
}

void DiaEditFootPrints::OnCellSelect()
{
    // Stays null when nothing is selected; the calls below then empty the footprint table and the
    // plot.
    m_current = nullptr;
    const QList<QTableWidgetItem *> selected = m_cells->selectedItems();
    if (!m_cellMap.empty() && !selected.isEmpty()) {
        m_currentRow = selected.first()->row();
        const int k = m_cells->item(m_currentRow, 0)->data(Qt::UserRole).toInt();
        auto it = m_cellMap.begin();
        // The clamp keeps the iterator off end(); the test above has made sure that the map holds
        // at least one cell.
        std::advance(it, std::min<int>(k, int(m_cellMap.size()) - 1));
        m_current = &it->second;
    }
    fillFootprintTable();
    plotCell();
}

void DiaEditFootPrints::fillFootprintTable()
{
    m_footprints->clear();
    if (!m_current) {
        m_footprints->setRowCount(0);
        m_footprints->setColumnCount(0);
        return;
    }
    m_footprints->setRowCount(int(m_current->footprints.size()));
    m_footprints->setColumnCount(8);
    m_footprints->setHorizontalHeaderLabels({ tr("ID"), tr("Time:"), tr("Easting:"),
        tr("Northing:"), tr("Height:"), tr("Int (dB):"), tr("Beam Angle"), tr("Flags:") });
    for (int i = 0; i < int(m_current->footprints.size()); ++i)
        fillFootprintRow(i, i, *m_current->footprints[size_t(i)]);
    m_footprints->resizeColumnsToContents();
    m_footprints->horizontalHeader()->setStretchLastSection(true);
}

// row is the place in the table and index the place in m_current->footprints. The function also
// rebuilds a single row after a button edit, replacing its combo box with a new one.
void DiaEditFootPrints::fillFootprintRow(int row, int index, const PingBeam &fp)
{
    const qint32 ping = Tvl::Data::pingNumberOf(fp);
    m_footprints->setItem(row, 0,
        readOnly(QStringLiteral("File %1, Ping %2, Beam %3")
                     .arg(fp.fileId)
                     .arg(ping)
                     .arg(fp.beamNumber)));
    // The time is in seconds and is rounded to whole milliseconds: 12.3456 becomes 12345.6, plus
    // 0.5 and cut off is 12346, shown as 00:00:12.346.
    m_footprints->setItem(row, 1,
        readOnly(QDateTime::fromMSecsSinceEpoch(qint64(std::trunc(fp.time * 1000.0 + 0.5)), Qt::UTC)
                     .toString(QStringLiteral("hh:mm:ss.zzz"))));
    m_footprints->setItem(row, 2, readOnly(QString::number(fp.easting, 'f', 2)));
    m_footprints->setItem(row, 3, readOnly(QString::number(fp.northing, 'f', 2)));
    m_footprints->setItem(row, 4, readOnly(QString::number(Tvl::Data::getBeamZ(fp), 'f', 2)));
    m_footprints->setItem(row, 5, readOnly(QString::number(fp.intensity, 'f', 1)));
    m_footprints->setItem(row, 6, readOnly(QString::number(fp.beamAngle, 'f', 1)));
    auto *combo = new QComboBox(m_footprints);
    // The item data is the reject state that OnFlagComboModified() passes on, so it does not
    // depend on the translated text.
    combo->addItem(tr("Accept"), false);
    combo->addItem(tr("REJECT"), true);
    // Set before the connection is made, so showing the present state does not count as an edit.
    combo->setCurrentIndex((fp.flags & 0x01) ? 1 : 0);
    combo->setProperty("index", index);
    connect(combo, qOverload<int>(&QComboBox::currentIndexChanged), this,
        &DiaEditFootPrints::OnFlagComboModified);
    m_footprints->setCellWidget(row, 7, combo);
}

// Ok stays enabled from the first change on, even if the user switches the footprint back.
void DiaEditFootPrints::cellChanged()
{
    if (m_currentRow >= 0 && m_current)
        fillCellRow(m_currentRow, *m_current);
    m_buttons->button(QDialogButtonBox::Ok)->setEnabled(true);
    plotCell();
}

// One slot serves all rows: the sending combo box carries its footprint's index as a property. The
// footprint row needs no rebuild, as the combo box already shows the new choice.
void DiaEditFootPrints::OnFlagComboModified(int)
{
    auto *combo = qobject_cast<QComboBox *>(sender());
    if (!m_current || !combo)
        return;
    const int index = combo->property("index").toInt();
    if (index < 0 || index >= int(m_current->footprints.size()))
        return;
    if (FootprintStatus::setRejected(
            *m_current->footprints[size_t(index)], combo->currentData().toBool()))
        cellChanged();
}

void DiaEditFootPrints::OnAcceptFootPrints()
{
    applyStatusToSelection(false);
}

void DiaEditFootPrints::OnRejectFootPrints()
{
    applyStatusToSelection(true);
}

void DiaEditFootPrints::applyStatusToSelection(bool reject)
{
    if (!m_current)
        return;
    // The selection lists one index per table cell, so a row with several selected columns appears
    // several times; the set reduces it to one entry.
    std::set<int> rows;
    for (const QModelIndex &index : m_footprints->selectionModel()->selectedIndexes())
        rows.insert(index.row());
    bool changed = false;
    for (int row : rows) {
        auto *combo = qobject_cast<QComboBox *>(m_footprints->cellWidget(row, 7));
        if (!combo)
            continue;
        const int index = combo->property("index").toInt();
        if (index < 0 || index >= int(m_current->footprints.size()))
            continue;
        PingBeam &fp = *m_current->footprints[size_t(index)];
        // A footprint that already has the wanted status yields false and is left alone, so
        // pressing the button on it does not enable Ok.
        if (FootprintStatus::setRejected(fp, reject)) {
            changed = true;
            fillFootprintRow(row, index, fp);
        }
    }
    if (changed) {
        // The cell row is rebuilt without losing the footprint table's rows.
        const QSignalBlocker blocker(m_cells);
        if (m_currentRow >= 0)
            fillCellRow(m_currentRow, *m_current);
        m_buttons->button(QDialogButtonBox::Ok)->setEnabled(true);
        plotCell();
    }
}

void DiaEditFootPrints::plotCell()
{
    m_plot->clearPlottables();
    if (m_current) {
        m_plot->setInteractions(QCP::iRangeDrag | QCP::iRangeZoom | QCP::iSelectPlottables);
        QCPGraph *accepted = m_plot->addGraph();
        QCPGraph *rejected = m_plot->addGraph();
        for (QCPGraph *g : { accepted, rejected }) {
            g->setLineStyle(QCPGraph::lsNone);
            g->setSelectable(QCP::stWhole);
        }
        accepted->setScatterStyle(
            QCPScatterStyle(QCPScatterStyle::ssDisc, Qt::green, Qt::green, 5));
        rejected->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssDisc, Qt::red, Qt::red, 5));
        // Eastings are plotted relative to the middle of the cell. With column 10, cell size 0.5
        // and origin 1000 the centre is 10.5 * 0.5 + 1000 = 1005.25, and an easting of 1005.35
        // lands at 0.1.
        const double centre = (m_current->column + 0.5) * m_cellSize + m_originX;
        for (const PingBeam *fp : m_current->footprints)
            ((fp->flags & 0x01) ? rejected : accepted)
                ->addData(fp->easting - centre, Tvl::Data::getBeamZ(*fp));
        m_plot->rescaleAxes();
        for (QCPAxis *axis : { m_plot->xAxis, m_plot->yAxis }) {
            const QCPRange r = axis->range();
            // Adds a tenth of the range on both sides so that the outer points do not sit on the
            // frame: 0 to 2 becomes -0.2 to 2.2.
            axis->setRange(r.lower - 0.1 * r.size(), r.upper + 0.1 * r.size());
        }
    }
    m_plot->replot();
}

// Expects the same footprints in the same order as the constructor received, since the targets are
// found by position alone. A position beyond the end is skipped and does not count towards the
// result.
bool DiaEditFootPrints::writeBackEdits(std::vector<PingBeam *> &footprints) const
{
    bool any = false;
    for (size_t i = 0; i < m_copies.size(); ++i) {
        if (!(m_copies[i].flags & 0x20))
            continue;
        const size_t target = m_indices.empty() ? i : m_indices[i];
        if (target >= footprints.size())
            continue;
        // The copy's ping link is the caller's own, so the whole record goes back.
        *footprints[target] = m_copies[i];
        any = true;
    }
    return any;
}

// Called for both accept and reject, so the layout is kept even when the edits are dropped.
void DiaEditFootPrints::saveState()
{
    QSettings settings;
    settings.setValue(QLatin1String(KeyGeometry), saveGeometry());
    settings.setValue(QLatin1String(KeySplitter1), m_splitter->saveState());
    settings.setValue(QLatin1String(KeySplitter2), m_splitter2->saveState());
}

void DiaEditFootPrints::accept()
{
    saveState();
    QDialog::accept();
}

void DiaEditFootPrints::reject()
{
    saveState();
    QDialog::reject();
}
