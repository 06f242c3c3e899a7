/*
 * Fills two combo boxes with the project's raw files and their pings, and shows the chosen ping in
 * two plots and a beam table. A change of file refills the ping list and then shows the entry that
 * becomes current, while a change of ping goes straight to showPing(). That method sets m_first
 * and m_second, and the plots and tables are drawn from these two. Both point into the file's ping
 * vector, so they hold good only while that vector is neither resized nor destroyed.
 */
#include "dialogs/DiaPingView.h"

#include "project/MbeFile.h"
#include "project/ProjectData.h"
#include "project/Transducer.h"

#include "math/Bearings.h"
#include "mbecalc/ping/PingRecord.h"
#include "util/TimeConversion.h"
#include "view/TvlProfilePlot.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTableWidget>

#include <cmath>

namespace {

// The new layout installs itself on the parent, which must not have a layout yet, and is deleted
// with it.
QGridLayout *gridOf(QWidget *parent)
{
    auto *grid = new QGridLayout(parent);
    grid->setSpacing(6);
    grid->setContentsMargins(11, 11, 11, 11);
    return grid;
}

QGroupBox *groupBox(QWidget *parent, const char *name, const QString &title)
{
    auto *box = new QGroupBox(title, parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

} // namespace

DiaPingView::DiaPingView(ProjectData *project, QWidget *parent)
    : QDialog(parent)
    , m_project(project)
{
    setObjectName(QStringLiteral("DiaPingView"));
    setWindowTitle(tr("View Ping Results"));
    setAccessibleDescription(QStringLiteral("View Pings"));
    resize(939, 1365);
    setSizeGripEnabled(true);
    QGridLayout *grid = gridOf(this);

    QGroupBox *select = groupBox(this, "groupBox", tr("Select Ping and Beam"));
    auto *row = new QHBoxLayout(select);
    row->setSpacing(6);
    row->setContentsMargins(11, 11, 11, 11);
    m_files = new QComboBox(select);
    m_files->setObjectName(QStringLiteral("cmbFile"));
    m_files->setMaxVisibleItems(20);
    m_pings = new QComboBox(select);
    m_pings->setObjectName(QStringLiteral("cmbPing"));
    m_pings->setMaxVisibleItems(30);
    row->addWidget(new QLabel(tr("File:"), select));
    row->addWidget(m_files);
    row->addWidget(new QLabel(tr("Ping:"), select));
    row->addWidget(m_pings);
    row->addStretch();
    grid->addWidget(select, 0, 0);

    QGroupBox *top = groupBox(this, "groupBox_3", tr("Top View"));
    m_top = new Tvl::View::TvlProfilePlot(top);
    m_top->setObjectName(QStringLiteral("plotTop"));
    gridOf(top)->addWidget(m_top, 0, 0);
    grid->addWidget(top, 2, 0);
    QGroupBox *aft = groupBox(this, "groupBox_2", tr("Aft View"));
    m_aft = new Tvl::View::TvlProfilePlot(aft);
    m_aft->setObjectName(QStringLiteral("plotAft"));
    gridOf(aft)->addWidget(m_aft, 0, 0);
    grid->addWidget(aft, 3, 0);
    QGroupBox *beams = groupBox(this, "groupBox_4", tr("Beams"));
    QGridLayout *beamGrid = gridOf(beams);
    m_table = new QTableWidget(beams);
    m_table->setObjectName(QStringLiteral("tableBeams"));
    m_table2 = new QTableWidget(beams);
    m_table2->setObjectName(QStringLiteral("tableBeams2"));
    beamGrid->addWidget(m_table, 0, 0);
    beamGrid->addWidget(m_table2, 0, 1);
    grid->addWidget(beams, 4, 0);

    // The list is filled before the signals are connected, and the handler is then called once by
    // hand, so the first ping is drawn a single time.
    fillFileCombo();
    connect(m_files, qOverload<int>(&QComboBox::currentIndexChanged), this, &DiaPingView::onChangeFileCombo);
    connect(m_pings, qOverload<int>(&QComboBox::currentIndexChanged), this, &DiaPingView::onChangePingCombo);
    onChangeFileCombo();
}

DiaPingView::~DiaPingView() = default;

void DiaPingView::fillFileCombo()
{
    const QSignalBlocker block(m_files);
    if (m_project) {
        for (const auto &file : m_project->files)
            m_files->addItem(file->fileName(), file->index);
    }
    m_files->setCurrentIndex(0);
}

void DiaPingView::fillPingCombo(int fileIndex)
{
    // clear() and the first addItem() would emit currentIndexChanged and run onChangePingCombo()
    // on a half-filled list. onChangeFileCombo() shows the ping itself once the list is complete.
    const QSignalBlocker block(m_pings);
    m_pings->clear();
    const MbeFile *file = m_project ? m_project->file(fileIndex) : nullptr;
    if (file) {
        for (std::size_t i = 0; i < file->pings.size(); ++i) {
            const Tvl::MbeCalc::PingRecord &ping = file->pings[i];
            // Gives a label such as "Ping 12 08:15:30.250", in UTC, with "*" added for a ping
            // marked invalid; such a ping can still be chosen. The item data is the position in
            // file->pings, which showPing() expects.
            QString text = QString::asprintf("Ping %d ", static_cast<int>(i))
                + Tvl::Util::qDateTimeFromSeconds(ping.pingTime()).toUTC().toString(QStringLiteral("hh:mm:ss.zzz"));
            if (ping.valid == 0)
                text += tr("*");
            m_pings->addItem(text, static_cast<int>(i));
        }
    }
    m_pings->setCurrentIndex(0);
}

void DiaPingView::onChangeFileCombo()
{
    // The item data is the file's own index, not the row in the combo box. With no item selected
    // currentData() is invalid and toInt() gives 0, which showPing() still checks.
    const int file = m_files->currentData().toInt();
    fillPingCombo(file);
    showPing(file, m_pings->currentData().toInt());
}

void DiaPingView::onChangePingCombo()
{
    showPing(m_files->currentData().toInt(), m_pings->currentData().toInt());
}

// Callers may pass any pair of indexes: an unknown file, an empty ping list or a ping index
// outside 0 to size - 1 returns before m_first is touched.
void DiaPingView::showPing(int fileIndex, int pingIndex)
{
    const MbeFile *file = m_project ? m_project->file(fileIndex) : nullptr;
    if (!file || file->pings.empty() || pingIndex < 0 || pingIndex >= static_cast<int>(file->pings.size()))
        return;
    const auto &pings = file->pings;
    const std::size_t i = static_cast<std::size_t>(pingIndex);
    m_first = &pings[i];
    m_second = nullptr;
    // The other head of a dual-head system pings within a few milliseconds.
    const double time = m_first->pingTime();
    // Looks at the direct neighbours alone, the earlier one first, so that one wins when both are
    // close enough. With pings at 10.000, 10.002 and 10.500 s, index 1 pairs with index 0, while
    // index 2 finds no partner and m_second stays null.
    if (i > 0 && std::abs(pings[i - 1].pingTime() - time) < 0.005)
        m_second = &pings[i - 1];
    else if (i + 1 < pings.size() && std::abs(pings[i + 1].pingTime() - time) < 0.005)
        m_second = &pings[i + 1];
    drawPlots();
    fillBeamTable(m_first, m_table);
    fillBeamTable(m_second, m_table2);
}

// Removes the previous curves, adds those of one or two pings to both plots, then fits the axes to
// what was added. The plots stay hidden while their contents change.
void DiaPingView::drawPlots()
{
    for (Tvl::View::TvlProfilePlot *plot : { m_top, m_aft }) {
        plot->setInteractionMode(0);
        plot->setInteractions(QCP::iRangeDrag | QCP::iRangeZoom);
        plot->clearPlottables();
        plot->hide();
    }
    for (const Tvl::MbeCalc::PingRecord *ping : { m_first, m_second }) {
        if (!ping)
            continue;
        plotPing(*ping, m_aft, true);
        plotPing(*ping, m_top, false);
    }
    for (Tvl::View::TvlProfilePlot *plot : { m_top, m_aft }) {
        plot->show();
        plot->rescaleAxes();
        plot->replot();
    }
}

// Finds the transducer by observationId. The result 0 stands for the first transducer as well as
// for no match or no project, so plotPing() draws all of these in black.
int DiaPingView::transducerIndexOf(const Tvl::MbeCalc::PingRecord &ping) const
{
    if (!m_project)
        return 0;
    for (std::size_t t = 0; t < m_project->transducers.size(); ++t) {
        if (m_project->transducers[t]->observationId == ping.observationId)
            return static_cast<int>(t);
    }
    return 0;
}

// Adds one curve with a point for each beam's footprint. The aft view takes x and y relative to
// the middle beam's transmit position and plots z upwards on the value axis; the top view plots
// the turned x and y.
void DiaPingView::plotPing(const Tvl::MbeCalc::PingRecord &ping, Tvl::View::TvlProfilePlot *plot, bool aft)
{
    const QColor colour = transducerIndexOf(ping) != 0 ? QColor(Qt::blue) : QColor(Qt::black);
    // The plot owns its plottables.
    auto *curve = new QCPCurve(plot->xAxis, plot->yAxis);
    curve->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssDisc, colour, colour, 4));
    curve->setLineStyle(QCPCurve::lsLine);
    curve->setSelectable(QCP::stNone);
    curve->setPen(QPen(QBrush(colour), 2, Qt::SolidLine));
    const Tvl::MbeCalc::BeamEntry *middle = ping.middleBeam();
    const Tvl::Math::Point3D reference = middle ? middle->txPosition : Tvl::Math::Point3D();
    QVector<double> keys;
    QVector<double> values;
    QVector<double> order;
    for (const Tvl::MbeCalc::BeamEntry &beam : ping.beams) {
        const Tvl::Math::Point3D p = beam.footprintPosition();
        const double heading = beam.txHeading;
        double x = aft ? p.x - reference.x : p.x;
        double y = aft ? p.y - reference.y : p.y;
        // Turns x and y in place by the beam's own heading, so both must be set before this call
        // and read after it.
        Tvl::Math::rotate2D(x, y, heading);
        keys << x;
        values << (aft ? p.z : y);
        // QCPCurve orders its points by this parameter. The running number 0, 1, 2 keeps the beams
        // joined in their stored order even where x runs backwards.
        order << order.size();
    }
    curve->setData(order, keys, values);
}

// A null ping leaves the table empty and hidden, which is the normal state of the second table
// when no partner ping was found. clear() drops the header texts too, so they are set again for
// each ping.
void DiaPingView::fillBeamTable(const Tvl::MbeCalc::PingRecord *ping, QTableWidget *table)
{
    table->hide();
    table->clear();
    table->setRowCount(0);
    if (!ping)
        return;
    table->setRowCount(ping->beamCount());
    table->setColumnCount(9);
    table->setHorizontalHeaderLabels({ tr("BA"), tr("Tilt"), tr("Port:"), tr("Z:"), tr("1WTT[ms]:"),
        tr("Cor. Range"), tr("LA"), tr("LA Az"), tr("Attitude") });
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    const auto fixed = [](double v, int decimals) { return QString::number(v, 'f', decimals); };
    int row = 0;
    for (const Tvl::MbeCalc::BeamEntry &beam : ping->beams) {
        // Travel time is stored in seconds and shown in milliseconds: 0.0125 becomes "12.500". The
        // corrected range is time times sound velocity, so 0.02 s at 1500 m/s gives "30.000". The
        // attitude cell takes roll from the receive side, but pitch and heading from the transmit
        // side.
        const QStringList cells { fixed(beam.beamAngle, 2), fixed(beam.tiltAngle, 2),
            beam.portSide != 0 ? tr("Port") : tr("Stbd"), fixed(beam.footprintPosition().z, 3),
            fixed(beam.oneWayTravelTime * 1000.0, 3), fixed(beam.travelTimeCorrection * ping->soundVelocity, 3),
            fixed(beam.launchAngle, 2), fixed(beam.azimuth, 2),
            QStringLiteral("R:") + fixed(beam.rxRoll, 2) + QStringLiteral(" P:") + fixed(beam.txPitch, 2)
                + QStringLiteral(" H:") + fixed(beam.txHeading, 2) };
        for (int c = 0; c < cells.size(); ++c)
            table->setItem(row, c, new QTableWidgetItem(cells[c]));
        ++row;
    }
    table->resizeColumnsToContents();
    table->show();
}
