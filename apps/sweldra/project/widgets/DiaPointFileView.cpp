/*
 * Reads a whole point file into memory and shows its pings in a table, with details and plots for
 * the selected ping. The constructor only builds the widgets; a timer then starts
 * OnStartReadingPoints, which drops the old state, lets readFile fill m_pings, m_systems and
 * m_line, and redraws the overview. A change of selection in the ping table leads to OnPingSelect,
 * which redraws the beam table and the swath plot. The row number in the ping table is the index
 * into m_pings, so neither may be sorted or filtered alone. Opening another file takes the same
 * path.
 */
#include "project/widgets/DiaPointFileView.h"

#include "decode/files/FileTypes.h"
#include "decode/files/IResultFileReader.h"
#include "decode/registry/ReaderFactory.h"
#include "util/TimeConversion.h"
#include "util/widgets/AppProgress.h"
#include "util/widgets/ProgressEmitter.h"

#include <QApplication>
#include <QtMath>

#include <qcustomplot.h>
#include <QDateTime>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QSplitter>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString title = QStringLiteral("Point File Viewer");

QTableWidgetItem *cell(const QString &text)
{
    return new QTableWidgetItem(text);
}

QString fixed(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}

// The times in both tables go through here, so they read the same on machines set to different
// time zones.
QDateTime utc(double seconds)
{
    return Tvl::Util::qDateTimeFromSeconds(seconds).toUTC();
}

} // namespace

DiaPointFileView::DiaPointFileView(
    const QString &pointFilePath, const Tvl::Math::CRSDef &projectCrs, QWidget *parent)
    : QDialog(parent)
    , m_path(pointFilePath)
    , m_crs(projectCrs)
{
    buildForm();
    // Restored after buildForm, so a stored size replaces the 833 by 770 set there. Without a
    // stored value restoreGeometry gets an empty array and the default size stays.
    restoreGeometry(QSettings().value(QStringLiteral("DiaPointFileView/geometry")).toByteArray());
    // The dialog is on screen before the reading starts.
    QTimer::singleShot(500, this, &DiaPointFileView::OnStartReadingPoints);
}

DiaPointFileView::~DiaPointFileView() = default;

void DiaPointFileView::buildForm()
{
    setObjectName(QStringLiteral("DiaPointFileView"));
    setWindowTitle(tr("PointFile Viewer"));
    resize(833, 770);
    setModal(true);
    setSizeGripEnabled(true);
    auto *layout = new QVBoxLayout(this);
    auto *splitter = new QSplitter(Qt::Horizontal, this);

    auto *overview = new QGroupBox(tr("Overview of Pings"), splitter);
    auto *overviewLayout = new QVBoxLayout(overview);
    m_pingTable = new QTableWidget(overview);
    m_pingTable->setObjectName(QStringLiteral("tablePings"));
    m_pingTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pingTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_overviewPlot = new QCustomPlot(overview);
    m_overviewPlot->setObjectName(QStringLiteral("plotTransducer"));
    m_overviewPlot->setInteractions(QCP::iRangeDrag | QCP::iRangeZoom);
    overviewLayout->addWidget(m_pingTable, 5);
    overviewLayout->addWidget(m_overviewPlot, 1);

    auto *details = new QGroupBox(tr("Ping Details"), splitter);
    auto *detailsLayout = new QVBoxLayout(details);
    m_pingInfo = new QLineEdit(details);
    m_pingInfo->setObjectName(QStringLiteral("editPingInfo"));
    m_pingInfo->setReadOnly(true);
    m_position = new QLineEdit(details);
    m_position->setObjectName(QStringLiteral("editPingPosition"));
    m_position->setReadOnly(true);
    m_beamTable = new QTableWidget(details);
    m_beamTable->setObjectName(QStringLiteral("tableFootPrints"));
    m_beamTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_beamTable->setSelectionMode(QAbstractItemView::SingleSelection);
    m_beamTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto *beamSplitter = new QSplitter(Qt::Vertical, details);
    beamSplitter->addWidget(m_beamTable);
    m_swathPlot = new QCustomPlot(beamSplitter);
    m_swathPlot->setObjectName(QStringLiteral("plotSwath"));
    m_swathPlot->setInteractions(QCP::iRangeDrag | QCP::iRangeZoom);
    beamSplitter->addWidget(m_swathPlot);
    detailsLayout->addWidget(m_pingInfo);
    detailsLayout->addWidget(m_position);
    detailsLayout->addWidget(beamSplitter, 1);
    splitter->addWidget(overview);
    splitter->addWidget(details);
    layout->addWidget(splitter, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto *open = new QPushButton(tr("Open..."), this);
    auto *close = new QPushButton(tr("Close"), this);
    m_systemInfo = new QPushButton(tr("System Info..."), this);
    m_lineInfo = new QPushButton(tr("Line Info..."), this);
    for (QPushButton *b : { open, close, m_systemInfo, m_lineInfo })
        buttons->addWidget(b);
    layout->addLayout(buttons);
    // Both stay off until a reading has ended, because m_systems and m_hasPlannedLine tell nothing
    // before that; OnStartReadingPoints then sets them by what was found.
    m_systemInfo->setEnabled(false);
    m_lineInfo->setEnabled(false);

    connect(open, &QPushButton::clicked, this, &DiaPointFileView::OnOpenPointsFile);
    connect(close, &QPushButton::clicked, this, &DiaPointFileView::accept);
    connect(m_systemInfo, &QPushButton::clicked, this, &DiaPointFileView::OnShowHeaderInfo);
    connect(m_lineInfo, &QPushButton::clicked, this, &DiaPointFileView::OnShowLineInfo);
    // A selection made by mouse, keyboard or selectRow reaches OnPingSelect through this one
    // connection. fillPingTable blocks it while the rows are replaced.
    connect(
        m_pingTable, &QTableWidget::itemSelectionChanged, this, &DiaPointFileView::OnPingSelect);
}

// Starts with REJECT or OK from bit 0x01 and adds a word for each further known bit that is set.
// The words come in the order tested, not in bit order: 0x05 gives REJECT|Manual and 0x1A gives
// OK|Auto|Original|Z. Bits above 0x10 are ignored.
QString DiaPointFileView::flagText(quint8 flags)
{
    QString text = (flags & 0x01) ? QStringLiteral("REJECT") : QStringLiteral("OK");
    if (flags & 0x08)
        text += QStringLiteral("|Auto");
    if (flags & 0x04)
        text += QStringLiteral("|Manual");
    if (flags & 0x02)
        text += QStringLiteral("|Original");
    if (flags & 0x10)
        text += QStringLiteral("|Z");
    return text;
}

// Fills problem only where it returns false: for an unknown file type, and for a reader that is
// missing or cannot open the path. A reading stopped through the progress display still counts as
// success and keeps the pings read so far.
bool DiaPointFileView::readFile(QString &problem)
{
    const int type = Tvl::Decode::detectFileType(m_path);
    if (type == Tvl::Decode::FileType::Unknown) {
        problem = tr("The file extension is not recognized, can not read file");
        return false;
    }
    std::unique_ptr<Tvl::Decode::IResultFileReader> reader
        = Tvl::Decode::openResultFileReader(type, m_crs, true, false, true, nullptr);
    if (!reader || !reader->open(m_path)) {
        problem = tr("Failed to load: ") + m_path;
        return false;
    }
    Tvl::Util::IProgress *progress = Tvl::AppUtil::beginProgressSimple(tr("Reading File"), true);
    Tvl::Data::PingResult ping;
    // The same ping object is passed for each record. The counter includes records without beams,
    // which are not stored, so progress also moves on through a stretch of empty pings.
    for (int read = 1; reader->readNextPing(ping); ++read) {
        if (!ping.beams.empty()) {
            m_pings.push_back(ping);
            // Works on the copy in m_pings, so the object handed to the next readNextPing stays as
            // the reader left it.
            m_pings.back().updateBeamsFromHeader();
        }
        // Progress is reported on every hundredth record, so a request to stop takes effect at
        // record 100, 200 and so on. A true result from setProgress ends the loop.
        if (progress && read % 100 == 0 && progress->setProgress(reader->progressPercent()))
            break;
    }
    if (progress)
        Tvl::AppUtil::endProgress();
    m_systems = reader->systems();
    // Taken from the reader before it is closed. A line without segments counts as no line, which
    // keeps the Line Info button off.
    m_hasPlannedLine = reader->plannedLine(m_line) && !m_line.segments().empty();
    reader->close();
    return true;
}

// Replaces all the dialog holds with the content of m_path. The old pings, systems and line are
// dropped before the reading, so after a failure the user sees an empty view under the new title
// and not the data of the previous file.
void DiaPointFileView::OnStartReadingPoints()
{
    setWindowTitle(tr("Point Viewer - ") + m_path);
    m_pings.clear();
    m_systems.clear();
    m_line = Tvl::Math::StationedLine();
    m_hasPlannedLine = false;
    QString problem;
    if (!readFile(problem)) {
        // The start of the text decides the kind of message box, so this prefix has to stay equal
        // to the one readFile puts before the path. New wording in one place alone would turn the
        // error into a warning.
        if (problem.startsWith(tr("Failed to load: ")))
            QMessageBox::critical(this, title, problem);
        else
            QMessageBox::warning(this, title, problem);
    }
    m_systemInfo->setEnabled(!m_systems.isEmpty());
    m_lineInfo->setEnabled(m_hasPlannedLine);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    fillPingTable();
    fillOverviewPlot();
    QApplication::restoreOverrideCursor();
    if (!m_pings.empty())
        m_pingTable->selectRow(0);
    // selectRow already gets here through the signal. The direct call covers a file without pings,
    // where no row is selected and the details of the previous ping would otherwise stay on
    // screen.
    OnPingSelect();
}

void DiaPointFileView::fillPingTable()
{
    // With the signals blocked, clearing and refilling does not call OnPingSelect, which would
    // pick from m_pings by a row of a half-built table.
    const QSignalBlocker blocker(m_pingTable);
    m_pingTable->clear();
    m_pingTable->setColumnCount(9);
    m_pingTable->setHorizontalHeaderLabels(
        { tr("Ping Number"), tr("System[ID]"), tr("Ping Time"), tr("File Offset"),
            tr("Packet Size"), tr("TD Easting"), tr("TD Northing"), tr("TD Hgt"), tr("Z Shift") });
    m_pingTable->setRowCount(int(m_pings.size()));
    for (int row = 0; row < int(m_pings.size()); ++row) {
        const Tvl::Data::PingResult &ping = m_pings[size_t(row)];
        // A ping can carry an id that the system list lacks; it is then shown as Unknown with that
        // id, such as Unknown[7].
        const auto system = m_systems.entries().find(ping.systemId);
        const QString name
            = system == m_systems.entries().end() ? tr("Unknown") : system->second.name;
        const bool applied = (ping.flags & Tvl::Data::PingResult::FlagApplyCorrections) != 0;
        m_pingTable->setItem(row, 0, cell(QString::number(ping.pingNumber)));
        m_pingTable->setItem(row, 1, cell(name + QStringLiteral("[%1]").arg(ping.systemId)));
        m_pingTable->setItem(
            row, 2, cell(utc(ping.time).toString(QStringLiteral("dd-MM-yyyy hh:mm:ss.zzz"))));
        m_pingTable->setItem(row, 3, cell(QString::number(ping.recordPosition)));
        m_pingTable->setItem(row, 4, cell(QString::number(ping.recordLength)));
        m_pingTable->setItem(row, 5, cell(fixed(ping.tdEasting, 2)));
        m_pingTable->setItem(row, 6, cell(fixed(ping.tdNorthing, 2)));
        m_pingTable->setItem(row, 7, cell(fixed(ping.tdHeight, 2)));
        m_pingTable->setItem(
            row, 8, cell(applied ? fixed(ping.verticalCorrection, 2) : QStringLiteral("N/A")));
    }
    m_pingTable->resizeColumnsToContents();
}

// Shows the ping of the first selected item, since the ping table lets the user select several
// rows. Without a selection both text fields say so and the beam table and swath plot are hidden;
// fillBeamTable and fillSwathPlot show them again.
void DiaPointFileView::OnPingSelect()
{
    const QList<QTableWidgetItem *> selected = m_pingTable->selectedItems();
    if (m_pings.empty() || selected.isEmpty()) {
        m_pingInfo->setText(tr("<No Ping Selected>"));
        m_position->setText(tr("<No Ping Selected>"));
        m_beamTable->clear();
        m_beamTable->setRowCount(0);
        m_beamTable->hide();
        m_swathPlot->hide();
        return;
    }
    // A non-const reference, since computeBeamAngles works on the stored ping. It runs before
    // fillBeamTable, which prints the beam angles.
    Tvl::Data::PingResult &ping = m_pings[size_t(selected.first()->row())];
    ping.computeBeamAngles(false);
    m_pingInfo->setText(tr("Date:")
        + Tvl::Util::qDateTimeFromSeconds(ping.time).toLocalTime().toString(
            QStringLiteral("dd-MMMM-yyyy"))
        + tr(", Ping Number:") + QString::number(ping.pingNumber) + tr(", System ID:")
        + QString::number(ping.systemId) + tr(", Beam Count: ") + QString::number(ping.beams.size())
        + QStringLiteral(", ") + tr("Reject Count: ") + QString::number(ping.countRejectedBeams()));
    m_position->setText(tr("Transducer E: ") + fixed(ping.tdEasting, 2) + tr("  N: ")
        + fixed(ping.tdNorthing, 2) + tr("  Z: ") + fixed(ping.tdHeight, 2) + tr("  Heading: ")
        + fixed(ping.heading, 2) + tr(" deg"));
    fillBeamTable(ping);
    fillSwathPlot(ping);
}

// Projects the offset from the transducer onto the direction at right angles to the heading. With
// heading 0 the sine is 0 and the result is the easting difference. With heading 90 a point 10
// units south of the transducer gives 0 - (-10) * 1 = 10.
double DiaPointFileView::acrossTrack(double e, double n, double e0, double n0, double headingDeg)
{
    const double h = qDegreesToRadians(headingDeg);
    return (e - e0) * std::cos(h) - (n - n0) * std::sin(h);
}

// Draws the transducer height against the position in m_pings, not against ping number or time, so
// an x value is the table row counted from 0. The old graph is removed even when there is nothing
// to draw.
void DiaPointFileView::fillOverviewPlot()
{
    m_overviewPlot->clearPlottables();
    if (m_pings.empty()) {
        m_overviewPlot->hide();
        return;
    }
    m_overviewPlot->show();
    QVector<double> x;
    QVector<double> y;
    for (size_t i = 0; i < m_pings.size(); ++i) {
        x << double(i);
        y << m_pings[i].tdHeight;
    }
    QCPGraph *graph = m_overviewPlot->addGraph();
    graph->setPen(QPen(Qt::blue, 2));
    graph->setSelectable(QCP::stNone);
    // The last argument promises that x is already ascending, which holds because x is the loop
    // index; QCustomPlot then skips its sort.
    graph->setData(x, y, true);
    m_overviewPlot->rescaleAxes();
    m_overviewPlot->replot();
}

// Rejected beams go into both pairs of lists, so the black line still runs through them and the
// red circles, added later, lie on top. The curves are created with new but belong to the plot,
// which deletes them at the next clearPlottables.
void DiaPointFileView::fillSwathPlot(const Tvl::Data::PingResult &ping)
{
    m_swathPlot->show();
    m_swathPlot->clearPlottables();
    QVector<double> x;
    QVector<double> y;
    QVector<double> rejectedX;
    QVector<double> rejectedY;
    for (const Tvl::Data::PingBeam &beam : ping.beams) {
        const double across
            = acrossTrack(beam.easting, beam.northing, ping.tdEasting, ping.tdNorthing, ping.heading);
        x << across;
        y << beam.height;
        if (beam.flags & Tvl::Data::PingResult::BeamFlagRejected) {
            rejectedX << across;
            rejectedY << beam.height;
        }
    }
    // In beam order, so a curve rather than a graph sorted by abscissa.
    auto *beams = new QCPCurve(m_swathPlot->xAxis, m_swathPlot->yAxis);
    beams->setPen(QPen(Qt::black, 1));
    beams->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssCircle, Qt::black, 3));
    beams->setData(x, y);
    auto *rejected = new QCPCurve(m_swathPlot->xAxis, m_swathPlot->yAxis);
    rejected->setLineStyle(QCPCurve::lsNone);
    rejected->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssCircle, Qt::red, 4));
    rejected->setData(rejectedX, rejectedY);
    auto *transducer = new QCPCurve(m_swathPlot->xAxis, m_swathPlot->yAxis);
    transducer->setLineStyle(QCPCurve::lsNone);
    transducer->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssCircle, Qt::red, 5));
    // The transducer is the origin that acrossTrack measures from, so its x is 0.
    transducer->setData(QVector<double> { 0.0 }, QVector<double> { ping.tdHeight });
    // Comes after the three curves have their data, or the ranges would leave out the later ones.
    m_swathPlot->rescaleAxes();
    m_swathPlot->replot();
}

void DiaPointFileView::fillBeamTable(const Tvl::Data::PingResult &ping)
{
    m_beamTable->show();
    // This removes the header texts too, so the labels are set again for each ping. The column
    // numbers in the loop must keep to the order of those labels.
    m_beamTable->clear();
    m_beamTable->setColumnCount(13);
    m_beamTable->setHorizontalHeaderLabels({ tr("Nr"), tr("Time"), tr("Easting:"), tr("Northing:"),
        tr("Height:"), tr("Flags:"), tr("Class"), tr("Int (dB):"), tr("Quality"), tr("Beam Angle"),
        tr("Z Shift"), tr("THU"), tr("TVU") });
    m_beamTable->setRowCount(int(ping.beams.size()));
    for (int row = 0; row < int(ping.beams.size()); ++row) {
        const Tvl::Data::PingBeam &beam = ping.beams[size_t(row)];
        m_beamTable->setItem(row, 0, cell(QString::number(beam.beamNumber)));
        m_beamTable->setItem(row, 1, cell(utc(beam.time).toString(QStringLiteral("hh:mm:ss.zzz"))));
        m_beamTable->setItem(row, 2, cell(fixed(beam.easting, 2)));
        m_beamTable->setItem(row, 3, cell(fixed(beam.northing, 2)));
        m_beamTable->setItem(row, 4, cell(fixed(Tvl::Data::getBeamZ(beam), 2)));
        m_beamTable->setItem(row, 5, cell(flagText(beam.flags)));
        m_beamTable->setItem(row, 6, cell(QString::number(beam.classification)));
        m_beamTable->setItem(row, 7, cell(fixed(beam.intensity, 1)));
        // The cast prints the value as an unsigned number from 0 to 65535.
        m_beamTable->setItem(row, 8, cell(QString::number(quint16(beam.value16))));
        m_beamTable->setItem(row, 9, cell(fixed(beam.beamAngle, 2)));
        m_beamTable->setItem(row, 10, cell(fixed(beam.verticalCorrection, 2)));
        m_beamTable->setItem(row, 11, cell(fixed(beam.thu, 3)));
        m_beamTable->setItem(row, 12, cell(fixed(beam.tvu, 3)));
    }
    m_beamTable->resizeColumnsToContents();
}

QString DiaPointFileView::systemsText() const
{
    QString text = tr("Found the following systems:") + QLatin1Char('\n');
    int number = 1;
    for (const auto &[id, entry] : m_systems.entries())
        text += QStringLiteral("%1: %2[%3]\n").arg(number++).arg(entry.name).arg(id);
    return text;
}

QString DiaPointFileView::lineText() const
{
    const Tvl::Math::PolyLine3D vertices = m_line.toPolyLine(false);
    // A line of n segments has n + 1 vertices, so three segments give 4, while a line without
    // segments gives 0 and not 1.
    const int count = m_line.segments().empty() ? 0 : int(m_line.segments().size()) + 1;
    QString text = tr("Line Info:") + QLatin1Char('\n') + tr("Name:")
        + QString::fromStdWString(m_line.name()) + QLatin1Char(' ') + tr("ID:")
        + QString::number(m_line.number()) + QLatin1Char('\n') + QString::number(count)
        + tr(" vertices:") + QLatin1Char('\n');
    for (const Tvl::Math::Point3D &p : vertices.points())
        text += QString::asprintf("%d X:%.3f Y:%.3f Z:%.3f\n", 1, p.x, p.y, p.z);
    return text;
}

void DiaPointFileView::OnShowHeaderInfo()
{
    if (m_systems.isEmpty())
        QMessageBox::warning(this, title, tr("No systems were found in the file!"));
    else
        QMessageBox::information(this, title, systemsText());
}

void DiaPointFileView::OnShowLineInfo()
{
    if (m_hasPlannedLine)
        QMessageBox::information(this, title + tr(" - Line Info"), lineText());
    else
        QMessageBox::warning(this, title, tr("No Planned Line found in format!"));
}

// A cancelled file dialog returns an empty path and leaves m_path and the shown data as they are.
// The short timer lets this slot return to the event loop before the reading starts.
void DiaPointFileView::OnOpenPointsFile()
{
    const QString path = QFileDialog::getOpenFileName(
        this, tr("Open Points File"), QFileInfo(m_path).canonicalPath(), tr("All Files (*.*)"));
    if (path.isEmpty())
        return;
    m_path = path;
    QTimer::singleShot(100, this, &DiaPointFileView::OnStartReadingPoints);
}

// Called by accept and reject alike, so the size is kept whichever way the dialog ends. The key
// must match the one the constructor reads.
void DiaPointFileView::storeGeometry()
{
    QSettings().setValue(QStringLiteral("DiaPointFileView/geometry"), saveGeometry());
}

void DiaPointFileView::accept()
{
    storeGeometry();
    QDialog::accept();
}

void DiaPointFileView::reject()
{
    storeGeometry();
    QDialog::reject();
}
