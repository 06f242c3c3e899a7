/*
 * Shows a trajectory's sections as a checkable list and its anomalies as a sortable table, and
 * turns clicks into calls on the manager. Both views are filled from the manager, and the entries
 * carry their index there, so an action reads that index from the item and not from its row. The
 * manager reports changes through onModified, which leads back to a refill here. setSectionVisible
 * itself sends no signal, so the handlers that change visibility emit ChangedVisibility
 * themselves, after blocking the list's own signals wherever they set check marks in bulk.
 */
#include "editor/FileListWidget.h"

#include "dialogs/DiaFixAnomaly.h"
#include "editor/TrajectManager.h"
#include "util/TimeConversion.h"
#include "util/widgets/WidgetUtils.h"

#include <QDateTime>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Kept apart from Qt::UserRole, which holds the cell's raw value, so that a cell can carry both.
constexpr int AnomalyRole = Qt::UserRole + 1;

// Joins the decision on the anomaly with its kind: state 2 and kind 102 give "ACCEPTED - Z Error".
// An unknown state returns at once and hides the kind, while an unknown kind keeps its prefix.
QString statusText(const Tvl::Traject::Anomaly &a)
{
    QString prefix;
    switch (a.state) {
    case 0:
        break;
    case 1:
        prefix = QStringLiteral("REJECTED - ");
        break;
    case 2:
        prefix = QStringLiteral("ACCEPTED - ");
        break;
    default:
        return QStringLiteral("????");
    }
    switch (a.kind) {
    case 0:
        return prefix + QStringLiteral("Unknown");
    case 100:
        return prefix + QStringLiteral("QI");
    case 101:
        return prefix + QStringLiteral("XY Error");
    case 102:
        return prefix + QStringLiteral("Z Error");
    case 103:
        return prefix + QStringLiteral("Pos Time-out");
    default:
        return prefix + QStringLiteral("????");
    }
}

// Treats the duration as a moment that long after the epoch and prints its clock part, so 3725
// seconds read 01:02:05. The conversion to qint64 drops fractions: 59.9 gives 00:00:59.
QString durationText(double seconds)
{
    // UTC is needed here: in local time the zone's offset would be added to the duration.
    const QDateTime t = QDateTime::fromSecsSinceEpoch(qint64(seconds), Qt::UTC);
    return t.toString(seconds > 86400.0 ? QStringLiteral("dd-MM-yyyy hh:mm:ss") : QStringLiteral("hh:mm:ss"));
}

// The anomaly index goes into every cell, so it can be read from whichever cell is selected and
// stays right after the user sorts the table.
QTableWidgetItem *cell(const QString &text, const QVariant &data, int anomaly)
{
    auto *item = new QTableWidgetItem(text);
    item->setData(Qt::UserRole, data);
    item->setData(AnomalyRole, anomaly);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

QPushButton *button(QWidget *parent, QHBoxLayout *row, const char *name, const QString &text)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    row->addWidget(b);
    return b;
}

} // namespace

// The list and the table are created without a parent; adding them to the layouts of their group
// boxes gives them one, and Qt then deletes them with this widget.
FileListWidget::FileListWidget(QWidget *parent)
    : QWidget(parent)
    , sections_(new QListWidget)
    , anomalies_(new QTableWidget)
{
    setObjectName(QStringLiteral("FileListWidget"));
    setWindowTitle(QStringLiteral("Form"));
    auto *layout = new QVBoxLayout(this);

    auto *sectionBox = new QGroupBox(QStringLiteral("Sections"), this);
    auto *sectionLayout = new QVBoxLayout(sectionBox);
    sections_->setObjectName(QStringLiteral("lstSections"));
    sections_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    sections_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sectionLayout->addWidget(sections_);
    auto *sectionButtons = new QHBoxLayout;
    QPushButton *all = button(sectionBox, sectionButtons, "btnShowAll", QStringLiteral("Show All"));
    QPushButton *none = button(sectionBox, sectionButtons, "btnShowNone", QStringLiteral("Show None"));
    QPushButton *selected
        = button(sectionBox, sectionButtons, "btnShowSelected", QStringLiteral("Show Selected"));
    sectionButtons->addStretch();
    sectionLayout->addLayout(sectionButtons);
    // Only this box has a stretch factor, so extra height goes to the sections and not to the
    // anomalies.
    layout->addWidget(sectionBox, 1);

    auto *anomalyBox = new QGroupBox(QStringLiteral("Detected Anomalies"), this);
    auto *anomalyLayout = new QVBoxLayout(anomalyBox);
    anomalies_->setObjectName(QStringLiteral("tblAnomalies"));
    anomalies_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    anomalies_->setAlternatingRowColors(true);
    anomalies_->setSelectionBehavior(QAbstractItemView::SelectRows);
    anomalies_->setSortingEnabled(true);
    anomalies_->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft);
    Tvl::Util::keepSelectionColors(anomalies_);
    anomalyLayout->addWidget(anomalies_);
    auto *anomalyButtons = new QHBoxLayout;
    QPushButton *zoom = button(anomalyBox, anomalyButtons, "btnZoomTo", QStringLiteral("Zoom To"));
    QPushButton *fix = button(anomalyBox, anomalyButtons, "btnAutoFix", QStringLiteral("Auto Fix..."));
    anomalyButtons->addStretch();
    anomalyLayout->addLayout(anomalyButtons);
    layout->addWidget(anomalyBox);

    connect(all, &QPushButton::clicked, this, &FileListWidget::showAll);
    connect(none, &QPushButton::clicked, this, &FileListWidget::showNone);
    connect(selected, &QPushButton::clicked, this, &FileListWidget::showSelected);
    connect(zoom, &QPushButton::clicked, this, &FileListWidget::zoomTo);
    connect(fix, &QPushButton::clicked, this, &FileListWidget::autoFix);
    connect(sections_, &QListWidget::itemChanged, this, &FileListWidget::onItemChanged);
    connect(sections_, &QListWidget::itemDoubleClicked, this, &FileListWidget::onItemDoubleClicked);
    // The row is the one on screen, which sorting can move, so it is translated to the manager's
    // index first.
    connect(anomalies_, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
        const int anomaly = anomalyOfRow(row);
        if (manager_ && anomaly >= 0)
            manager_->zoomToAnomaly(anomaly);
    });
}

void FileListWidget::setTrajectManager(TrajectManager *manager)
{
    // Without this, a manager set earlier would go on triggering refills from the new one's data.
    if (manager_)
        disconnect(manager_, nullptr, this, nullptr);
    manager_ = manager;
    if (manager_) {
        connect(manager_, &TrajectManager::onModified, this, &FileListWidget::refresh);
        refresh(TrajectManager::ChangedAll);
    }
}

// Skips a change of visibility alone, because the handlers here have already set the check marks.
// This also protects them: a refill deletes the list items, and onItemDoubleClicked still uses its
// item after sending that signal. The test is for equality, so ChangedVisibility combined with
// another flag does refill.
void FileListWidget::refresh(uint changeFlags)
{
    if (changeFlags == TrajectManager::ChangedVisibility || !manager_)
        return;
    fillSections();
    fillAnomalies();
}

void FileListWidget::fillSections()
{
    // Setting flags and check states emits itemChanged, which would write half-filled rows back to
    // the manager through onItemChanged.
    const QSignalBlocker blocker(sections_);
    sections_->clear();
    const auto &sections = manager_->sections();
    for (size_t i = 0; i < sections.size(); ++i) {
        auto *item = new QListWidgetItem(sections[i].name, sections_);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(sections[i].visible ? Qt::Checked : Qt::Unchecked);
        // The index is valid until the manager cuts its sections again; the signal that follows
        // brings a refill with new ones.
        item->setData(Qt::UserRole, int(i));
    }
}

void FileListWidget::fillAnomalies()
{
    // With sorting on, setting a cell in the sort column could move the row at once, and the
    // remaining cells of that anomaly would land in another row.
    anomalies_->setSortingEnabled(false);
    const QSignalBlocker blocker(anomalies_);
    const auto &list = manager_->anomalies();
    anomalies_->clearContents();
    anomalies_->setRowCount(int(list.size()));
    anomalies_->setColumnCount(4);
    anomalies_->setHorizontalHeaderLabels({ QStringLiteral("Status/Type"),
        QStringLiteral("Start Time"), QStringLiteral("Duration[sec]"), QStringLiteral("Max Error") });
    for (int row = 0; row < int(list.size()); ++row) {
        const Tvl::Traject::Anomaly &a = list[size_t(row)];
        const QString status = statusText(a);
        const double duration = a.endTime - a.startTime;
        // At this point the row equals the index in the manager's list, which is what the last
        // argument stores.
        anomalies_->setItem(row, 0, cell(status, status, row));
        anomalies_->setItem(row, 1,
            cell(Tvl::Util::qDateTimeFromSeconds(a.startTime).toUTC().toString(Qt::TextDate),
                a.startTime, row));
        anomalies_->setItem(row, 2, cell(durationText(duration), duration, row));
        anomalies_->setItem(
            row, 3, cell(QString::number(a.largestValue, 'f', 2), a.largestValue, row));
    }
    anomalies_->resizeColumnsToContents();
    // Switching sorting back on sorts the complete rows by the column the header currently
    // indicates.
    anomalies_->setSortingEnabled(true);
}

// Touches only the items whose check mark differs and emits once at the end. With ten sections of
// which three are hidden, showing all makes three calls to the manager and one signal.
void FileListWidget::setAll(bool visible)
{
    if (!manager_)
        return;
    bool changed = false;
    {
        // The block keeps itemChanged from sending a signal for each item, and its scope ends
        // before the manager's signal goes out.
        const QSignalBlocker blocker(sections_);
        for (int i = 0; i < sections_->count(); ++i) {
            QListWidgetItem *item = sections_->item(i);
            if ((item->checkState() == Qt::Checked) == visible)
                continue;
            item->setCheckState(visible ? Qt::Checked : Qt::Unchecked);
            // The call stands on the right of |=, which does not short-circuit, so later sections
            // are still updated once one has changed.
            changed |= manager_->setSectionVisible(item->data(Qt::UserRole).toInt(), visible);
        }
    }
    if (changed)
        emit manager_->onModified(TrajectManager::ChangedVisibility);
}

void FileListWidget::showAll()
{
    setAll(true);
}

void FileListWidget::showNone()
{
    setAll(false);
}

// Makes the check marks equal to the selection, so an empty selection hides every section.
void FileListWidget::showSelected()
{
    if (!manager_)
        return;
    bool changed = false;
    {
        const QSignalBlocker blocker(sections_);
        for (int i = 0; i < sections_->count(); ++i) {
            QListWidgetItem *item = sections_->item(i);
            const bool checked = item->checkState() == Qt::Checked;
            if (checked == item->isSelected())
                continue;
            item->setCheckState(item->isSelected() ? Qt::Checked : Qt::Unchecked);
            changed |= manager_->setSectionVisible(item->data(Qt::UserRole).toInt(), item->isSelected());
        }
    }
    if (changed)
        emit manager_->onModified(TrajectManager::ChangedVisibility);
}

// Passes the check mark on to the manager and returns true only if that changed the section's
// visibility.
bool FileListWidget::applyCheck(QListWidgetItem *item)
{
    return manager_
        && manager_->setSectionVisible(item->data(Qt::UserRole).toInt(), item->checkState() == Qt::Checked);
}

// itemChanged also fires for changes other than the check mark; those leave the visibility as it
// was, so no signal follows.
void FileListWidget::onItemChanged(QListWidgetItem *item)
{
    if (applyCheck(item))
        emit manager_->onModified(TrajectManager::ChangedVisibility);
}

// Shows the double-clicked section alone. The checked sections are hidden first, the clicked one
// included if it was checked, and that change is announced before the section is shown again.
void FileListWidget::onItemDoubleClicked(QListWidgetItem *item)
{
    if (!manager_)
        return;
    {
        const QSignalBlocker blockWidget(this);
        const QSignalBlocker blockList(sections_);
        bool hidden = false;
        for (int i = 0; i < sections_->count(); ++i) {
            QListWidgetItem *other = sections_->item(i);
            if (other->checkState() != Qt::Checked)
                continue;
            other->setCheckState(Qt::Unchecked);
            hidden |= manager_->setSectionVisible(other->data(Qt::UserRole).toInt(), false);
        }
        if (hidden)
            emit manager_->onModified(TrajectManager::ChangedVisibility);
        // Signals are still blocked here, so the manager learns of this mark only through the
        // direct call to onItemChanged below.
        item->setCheckState(Qt::Checked);
    }
    onItemChanged(item);
}

// Returns -1 for a row without a first cell, which callers must test before using the index.
int FileListWidget::anomalyOfRow(int row) const
{
    const QTableWidgetItem *item = anomalies_->item(row, 0);
    return item ? item->data(AnomalyRole).toInt() : -1;
}

// A selected row delivers one item for each of its four columns; the set reduces them to one index
// and puts the indices in ascending order.
std::set<int> FileListWidget::selectedAnomalies() const
{
    std::set<int> chosen;
    for (const QTableWidgetItem *item : anomalies_->selectedItems())
        chosen.insert(item->data(AnomalyRole).toInt());
    return chosen;
}

// With several rows selected, only the anomaly of the first item Qt returns is shown.
void FileListWidget::zoomTo()
{
    const QList<QTableWidgetItem *> selected = anomalies_->selectedItems();
    if (!manager_ || selected.isEmpty())
        return;
    manager_->zoomToAnomaly(selected.first()->data(AnomalyRole).toInt());
}

// Leaves the options untouched when the dialog is cancelled.
bool FileListWidget::askFixOptions(FixOptions &options)
{
    DiaFixAnomaly dialog(this);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    options = dialog.options();
    return true;
}

void FileListWidget::showInformation(const QString &text)
{
    QMessageBox::information(this, QString(), text);
}

// The indices are copied out before the fix, because a successful one makes the manager signal and
// the table is then refilled. A false result can still mean that some anomalies were fixed, and
// those stay fixed.
void FileListWidget::autoFix()
{
    const std::set<int> chosen = selectedAnomalies();
    if (!manager_ || chosen.empty())
        return;
    FixOptions options;
    if (!askFixOptions(options))
        return;
    if (manager_->autoFix(chosen, options))
        return;
    QString text = QStringLiteral("One or more fixes were not possible.");
    // The hint is useful only if extrapolation was not already allowed.
    if (!options.allowExtrapolation)
        text += QStringLiteral("This is probably because the anomaly is located at the end of start "
                               "of the track.\nYou can try extrapolation but it is less accurate.");
    showInformation(text);
}
