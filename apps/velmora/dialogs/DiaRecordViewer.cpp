/*
 * Shows a trajectory's positions and motions as text in two grids, one per tab. The constructor
 * builds the empty grids, restores the last page and geometry, and leaves the filling to a short
 * timer so the window can appear first. fillTables() then writes the positions and after them the
 * motions, with one shared record count that drives the progress display and lets a cancel stop
 * both loops. Closing goes through done(), which stores page and geometry.
 */
#include "dialogs/DiaRecordViewer.h"

#include "data/traject/Trajectory.h"
#include "util/TimeConversion.h"
#include "util/widgets/AppProgress.h"
#include "util/widgets/ProgressEmitter.h"
#include "widgets/grid/GridCtrl.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QSettings>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QTimer>

using Tvl::Traject::Motion;
using Tvl::Traject::Position;

namespace {

const QString group = QStringLiteral("DiaRecordViewer");
const QString timeHeader = QStringLiteral("      Date and Time        ");

Tvl::Widgets::GridCtrl *makeGrid(QWidget *parent, const char *name)
{
    auto *grid = new Tvl::Widgets::GridCtrl(parent);
    grid->setObjectName(QString::fromLatin1(name));
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setEditTriggers(QAbstractItemView::AllEditTriggers);
    grid->setAlternatingRowColors(false);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->horizontalHeader()->setMinimumSectionSize(31);
    grid->horizontalHeader()->setStretchLastSection(true);
    return grid;
}

QString timeText(double seconds)
{
    return Tvl::Util::qDateTimeFromSeconds(seconds).toString(
        QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
}

// Fixed notation with three decimals, so 1234.5 shows as 1234.500 and large coordinates do not
// turn into exponents.
QString number(double value)
{
    return QString::number(value, 'f', 3);
}

// The accepted flag wins over a reject code, and a position with neither is Unknown. Non-zero
// shifts add a suffix: an accepted position with dx 0.5, dy 0 and dz 0 reads Accept,XY, and with
// dz 0.2 as well it reads Accept,XY,Z.
QString positionStatus(const Position &p)
{
    QString text = (p.flags & Position::FlagAccepted) ? QStringLiteral("Accept")
        : p.rejectCode != 0                           ? QStringLiteral("REJECT")
                                                      : QStringLiteral("Unknown");
    if (p.dx != 0.0 || p.dy != 0.0)
        text += QStringLiteral(",XY");
    if (p.dz != 0.0f)
        text += QStringLiteral(",Z");
    return text;
}

} // namespace

// Keeps a reference, not a copy: the trajectory must outlive the dialog, and its records must not
// be added or removed while fillTables() runs.
DiaRecordViewer::DiaRecordViewer(const Tvl::Traject::Trajectory &trajectory, QWidget *parent)
    : QDialog(parent)
    , m_trajectory(trajectory)
{
    setObjectName(QStringLiteral("DiaRecordViewer"));
    resize(1112, 1220);
    setSizeGripEnabled(true);
    auto *layout = new QGridLayout(this);
    layout->setSpacing(6);
    layout->setContentsMargins(11, 11, 11, 11);
    m_tabs = new QTabWidget(this);
    auto *posPage = new QWidget(m_tabs);
    auto *posLayout = new QGridLayout(posPage);
    m_tablePos = makeGrid(posPage, "tablePos");
    posLayout->addWidget(m_tablePos, 0, 0);
    auto *motPage = new QWidget(m_tabs);
    auto *motLayout = new QGridLayout(motPage);
    m_tableMot = makeGrid(motPage, "tableMot");
    motLayout->addWidget(m_tableMot, 0, 0);
    m_tabs->addTab(posPage, tr("Positions"));
    m_tabs->addTab(motPage, tr("Motion"));
    m_tabs->setCurrentIndex(1);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    layout->addWidget(m_tabs, 0, 0);
    layout->addWidget(buttons, 1, 0);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    setWindowTitle(QStringLiteral("Trajectory - ")
        + QString::asprintf("Position %d records, Motion %d records",
            int(m_trajectory.positions.size()), int(m_trajectory.motions.size())));
    QSettings settings;
    settings.beginGroup(group);
    if (settings.contains(QStringLiteral("geometry")))
        restoreGeometry(settings.value(QStringLiteral("geometry")).toByteArray());
    // Overrides the page chosen above; without a stored value the positions come up first.
    m_tabs->setCurrentIndex(settings.value(QStringLiteral("LastPage"), 0).toInt());
    // With this as the context object, Qt drops the call if the dialog is destroyed before the 100
    // ms are over.
    QTimer::singleShot(100, this, &DiaRecordViewer::fillTables);
}

DiaRecordViewer::~DiaRecordViewer() = default;

void DiaRecordViewer::fillTables()
{
    if (m_filling)
        return;
    // Puts the flag back on every way out, so a later call can fill the tables again.
    const QScopedValueRollback<bool> filling(m_filling, true);
    const auto &positions = m_trajectory.positions;
    const auto &motions = m_trajectory.motions;
    const qint64 total = qint64(positions.size()) + qint64(motions.size());
    // Both kinds count together: 1500 positions and 600 motions make 2100 and bring up the
    // progress display.
    const bool withProgress = total > ProgressThreshold;
    Tvl::Util::IProgress *progress = nullptr;
    if (withProgress)
        progress = Tvl::AppUtil::beginProgressSimple(tr("Fill Record View..."), true);
    qint64 written = 0;
    // True when the user cancelled.
    const auto report = [&] {
        ++written;
        // Multiplies before the integer division, or the result would stay 0 until the end: record
        // 50 of 2500 gives 5000 / 2500 = 2 percent. The total cannot be zero here, because a
        // record has just been written. Without a progress display the result is false and the
        // loops run through.
        return progress && progress->setProgress(int(100 * written / total));
    };

    m_tablePos->resetTable(int(positions.size()),
        { QStringLiteral("Selected"), timeHeader, QStringLiteral("QI"),
            QStringLiteral("X-Error"), QStringLiteral("Y-Error"), QStringLiteral("Z-Error"),
            QStringLiteral("X-Shift"), QStringLiteral("Y-Shift"), QStringLiteral("Z-Shift"),
            QStringLiteral("Easting"), QStringLiteral("Northing"), QStringLiteral("Height") });
    bool cancelled = false;
    for (int row = 0; row < int(positions.size()) && !cancelled; ++row) {
        const Position &p = positions[size_t(row)];
        // The cells follow the header order above, and the loop bound 12 must match both. The last
        // three are shifted coordinates: x 500000 with dx 1.5 shows as 500001.500.
        const QString cells[] = { positionStatus(p), timeText(p.time), QString::number(p.quality),
            number(p.sigmaX), number(p.sigmaY), number(p.sigmaZ), number(p.dx), number(p.dy),
            number(p.dz), number(p.x + p.dx), number(p.y + p.dy), number(double(p.z) + p.dz) };
        for (int col = 0; col < 12; ++col)
            m_tablePos->setCellText(row, col, cells[col]);
        cancelled = report();
    }
    // A cancel among the positions skips the motion table; rows already written stay.
    if (!cancelled) {
        m_tableMot->resetTable(int(motions.size()),
            { QStringLiteral("Selected"), timeHeader, QStringLiteral("Roll"),
                QStringLiteral("Pitch"), QStringLiteral("Heading"), QStringLiteral("Heave") });
        for (int row = 0; row < int(motions.size()) && !cancelled; ++row) {
            const Motion &m = motions[size_t(row)];
            // The first attribute word carries the record's flags; bit 0 is a rejection.
            const QString cells[] = { (m.attr0 & 0x1) ? QStringLiteral("REJECT")
                                                      : QStringLiteral("Accept"),
                timeText(m.time), number(double(m.roll) + m.dRoll),
                number(double(m.pitch) + m.dPitch), number(double(m.heading) + m.dHeading),
                number(double(m.heave) + m.dHeave) };
            for (int col = 0; col < 6; ++col)
                m_tableMot->setCellText(row, col, cells[col]);
            cancelled = report();
        }
    }
    if (withProgress)
        Tvl::AppUtil::endProgress();
}

void DiaRecordViewer::saveSettings()
{
    QSettings settings;
    settings.beginGroup(group);
    settings.setValue(QStringLiteral("geometry"), saveGeometry());
    settings.setValue(QStringLiteral("LastPage"), m_tabs->currentIndex());
}

void DiaRecordViewer::done(int result)
{
    saveSettings();
    QDialog::done(result);
}
