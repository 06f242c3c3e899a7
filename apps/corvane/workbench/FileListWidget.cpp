/*
 * Fills a table with one row per raw file, then a sound-velocity row and, if the project names a
 * trajectory, one more row. Redraw rebuilds it all and stores the set-up and trajectory paths that
 * the view slots read later. HighlightFiles and getSelectedFiles depend on the row order it
 * leaves, where the row number is the file index. A click on a check box raises itemChanged, which
 * starts a timer whose timeout emits onFileSelectionChanged. Code here that edits items blocks the
 * table's signals, so that its own changes do not start that timer.
 */
#include "workbench/FileListWidget.h"

#include "mbecalc/nav/NavManager.h"
#include "project/LinePair.h"
#include "project/MbeFile.h"
#include "project/ProjectData.h"
#include "surveyconfig/systems/SystemKind.h"
#include "surveyconfig/systems/SystemMultibeam.h"
#include "traject/TrajectorySource.h"
#include "util/widgets/DesktopLaunch.h"
#include "util/widgets/WidgetUtils.h"
#include "workbench/LineColors.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QSignalBlocker>
#include <QToolButton>

#include <cmath>

namespace {

QIcon squareSwatch(const QColor &fill, int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(fill);
    // A one-pixel pen draws the right and bottom edges one pixel beyond the rectangle's width and
    // height. With size 28 the rectangle is 27 wide and its outline covers pixels 0 to 27; a full
    // 28 would push those edges out of the pixmap.
    painter.drawRect(0, 0, size - 1, size - 1);
    return QIcon(pixmap);
}

// Counts intervals, not records: 11 records over 2 s give 10 / 2 = 5 Hz. Just the first and last
// times are read, so the records must be in time order. Fewer than two records, or a zero span,
// give 0 instead of a division by zero.
template <typename Records> double recordRate(const Records &records)
{
    if (records.size() < 2)
        return 0.0;
    const double span = records.back().time - records.front().time;
    return span != 0.0 ? double(records.size() - 1) / span : 0.0;
}

// A multibeam system adds its own transducer count and a laser adds one; other kinds of system add
// nothing. One dual-head multibeam plus a laser gives 3.
int transducerTotal(const MbeFile &file)
{
    int total = 0;
    for (const auto &system : file.setup.vehicles.getAllSystems()) {
        if (system->getKind() == Tvl::SurveyConfig::SystemKindMultibeam) {
            if (const auto *mbe = dynamic_cast<const Tvl::SurveyConfig::SystemMultibeam *>(system.get()))
                total += mbe->getTransducerCount();
        } else if (system->getKind() == Tvl::SurveyConfig::SystemKindLaser) {
            ++total;
        }
    }
    return total;
}

// The ping must have at least one beam, which pingRate checks before calling. With 256 beams,
// index 128 is read; its own offset is taken off the transmit time.
double middleBeamTime(const Tvl::MbeCalc::PingRecord &ping)
{
    const auto &beam = ping.beams[ping.beams.size() / 2];
    return beam.txTime - double(beam.txTimeOffset);
}

// Tests run from three angles down to one, because a shorter test placed first would also match
// the larger sets. The set {1, 3} gives the RH picture; a set without 1, 2 or 3 gives null, which
// HighlightFiles shows as no mark.
const char *ballFor(const std::set<int32_t> &angles)
{
    const bool r = angles.count(1) > 0;
    const bool p = angles.count(2) > 0;
    const bool h = angles.count(3) > 0;
    if (r && p && h)
        return ":/Resources/Ball_RPH.png";
    if (r && p)
        return ":/Resources/Ball_RP.png";
    if (r && h)
        return ":/Resources/Ball_RH.png";
    if (p && h)
        return ":/Resources/Ball_PH.png";
    if (r)
        return ":/Resources/Ball_R.png";
    if (p)
        return ":/Resources/Ball_P.png";
    if (h)
        return ":/Resources/Ball_H.png";
    return nullptr;
}

} // namespace

FileListWidget::FileListWidget(QWidget *parent)
    : QTableWidget(parent)
{
    Tvl::Util::installColumnResizer(this);
    setIconSize(QSize(72, 24));
    setAlternatingRowColors(true);
    m_selectionTimer.setSingleShot(true);
    m_selectionTimer.setInterval(SelectionDelayMs);
    // Starting a timer that is already running restarts it, so a quick series of clicks ends in a
    // single signal. The empty overload list picks start() without arguments, which keeps the
    // interval set above.
    connect(this, &QTableWidget::itemChanged, &m_selectionTimer, qOverload<>(&QTimer::start));
    connect(&m_selectionTimer, &QTimer::timeout, this, &FileListWidget::onFileSelectionChanged);
}

FileListWidget::~FileListWidget() = default;

QString FileListWidget::rateText(double rate)
{
    return QString::number(std::round(rate * 10.0) / 10.0, 'f', 1) + QStringLiteral(" Hz");
}

// Rounds just as rateText does, so colour and shown text agree: 4.96 becomes 5.0 and passes a
// limit of 5, while 0.04 becomes 0.0 and turns red. An invalid colour means that the cell keeps
// its normal background.
QColor FileListWidget::rateColour(double rate, double limit)
{
    const double rounded = std::round(rate * 10.0) / 10.0;
    if (rounded >= limit)
        return QColor();
    return rounded == 0.0 ? QColor(Qt::red) : QColor(252, 207, 17);
}

// Measures from the middle beam of the first ping to that of the last, so just these two pings
// need beams. For example, 101 pings over 10 s give 10 Hz, and with two transducers 5 Hz each. A
// total of 0 or 1 leaves the rate undivided.
double FileListWidget::pingRate(const MbeFile &file)
{
    const auto &pings = file.pings;
    if (pings.size() < 2 || pings.front().beams.empty() || pings.back().beams.empty())
        return 0.0;
    const double span = middleBeamTime(pings.back()) - middleBeamTime(pings.front());
    if (span == 0.0)
        return 0.0;
    double rate = double(pings.size() - 1) / span;
    const int transducers = transducerTotal(file);
    if (transducers >= 2)
        rate /= transducers;
    return rate;
}

void FileListWidget::setLinkCell(int row, int column, int span, const QString &text,
    const QString &tip, void (FileListWidget::*slot)())
{
    auto *cell = new QWidget(this);
    auto *layout = new QHBoxLayout(cell);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(text, cell), 1);
    auto *button = new QToolButton(cell);
    button->setIcon(QIcon(QStringLiteral(":/Resources/Settings.png")));
    button->setToolTip(tip);
    layout->addWidget(button);
    // The slot may also be a signal of this class, since a signal is an ordinary member function:
    // onViewSVP is passed this way, so the click is simply sent on to whoever listens.
    connect(button, &QToolButton::clicked, this, slot);
    setCellWidget(row, column, cell);
    if (span > 1)
        setSpan(row, column, 1, span);
}

void FileListWidget::Redraw(ProjectData *project)
{
    {
        // Filling the table would raise itemChanged for the new items and start the selection
        // timer as if the user had clicked.
        const QSignalBlocker blocker(this);
        clear();
        setRowCount(0);
        const bool laser = project && project->laserProject;
        const QStringList headers { tr("Use"), tr("File"), tr("COG"), tr("SOG"),
            laser ? tr("Laser") : tr("Multibeam"), tr("Pos"), tr("Heading"), tr("P/R/Heave"),
            tr("Combi") };
        setColumnCount(headers.size());
        setHorizontalHeaderLabels(headers);
        horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        verticalHeader()->setVisible(true);
        const int files = project ? project->fileCount() : 0;
        const bool trajectory = project && !project->projectFile.trajectoryFile.isEmpty();
        // Three files with a trajectory give five rows: 0 to 2 for the files, 3 for the sound
        // velocity and 4 for the trajectory. fileRowCount undoes this sum, so both must change
        // together.
        setRowCount(files + 1 + (trajectory ? 1 : 0));
        setSelectionMode(QAbstractItemView::NoSelection);
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        const int swatch = std::max(verticalHeader()->defaultSectionSize() - 2, 4);
        for (int i = 0; i < files; ++i) {
            const MbeFile &file = *project->file(i);
            const QString name = file.fileName();
            const QIcon icon = squareSwatch(lineColor(i), swatch);
            auto *use = new QTableWidgetItem(icon, QString());
            use->setFlags(use->flags() | Qt::ItemIsUserCheckable);
            use->setCheckState(file.used ? Qt::Checked : Qt::Unchecked);
            use->setTextAlignment(Qt::AlignCenter);
            use->setToolTip(name);
            setItem(i, 0, use);
            auto *fileItem = new QTableWidgetItem(icon, name);
            fileItem->setToolTip(name);
            setItem(i, 1, fileItem);
            setItem(i, 2, new QTableWidgetItem(QString::number(file.courseOverGround, 'f', 1)));
            setItem(i, 3, new QTableWidgetItem(QString::number(file.speedOverGround, 'f', 1)));
            // The rates stay 0, and so appear in red, when the file has no navigation manager.
            // With several managers the first one alone is measured.
            double pos = 0.0;
            double heading = 0.0;
            double motion = 0.0;
            const auto &managers = file.navigation.entries();
            if (!managers.empty() && managers.front().manager) {
                const auto &manager = *managers.front().manager;
                pos = recordRate(manager.primaryPositions());
                heading = recordRate(manager.headingRecords());
                motion = recordRate(manager.attitudeRecords());
            }
            // The order must match the headers of columns 4 to 7. The second number is the limit
            // in Hz below which the cell is coloured: 5 for pings and positions, 15 for heading
            // and motion.
            const std::pair<double, double> rates[] = { { pingRate(file), 5.0 }, { pos, 5.0 },
                { heading, 15.0 }, { motion, 15.0 } };
            for (int k = 0; k < 4; ++k) {
                auto *item = new QTableWidgetItem(rateText(rates[k].first));
                const QColor colour = rateColour(rates[k].first, rates[k].second);
                if (colour.isValid())
                    item->setBackground(colour);
                setItem(i, 4 + k, item);
            }
            // Left empty here, but the item must exist, as HighlightFiles puts its icon on it and
            // skips rows without one.
            setItem(i, 8, new QTableWidgetItem);
            // Runs after all nine cells are set, because item() returns null for an empty cell.
            // The faint red replaces the rate colours of a file that is not in use.
            if (!file.used)
                for (int column = 0; column < columnCount(); ++column)
                    item(i, column)->setBackground(QColor(255, 0, 0, 30));
        }
        if (project) {
            const int svpRow = files;
            setItem(svpRow, 0, new QTableWidgetItem(tr("SVP:")));
            const int source = project->projectFile.svpSource;
            const QString svpText = (source == 1 ? tr("From Internal Records")
                    : source == 2            ? tr("From Multibeam Data")
                                             : QFileInfo(project->projectFile.svpFile).fileName())
                + QStringLiteral(" (") + QString::number(project->profile.entryCount())
                + tr(" records)");
            // With nine columns the link covers columns 1 to 3 (9 / 2 - 1 = 3), which leaves
            // column 4 for the XML label and 5 to 8 for its link.
            setLinkCell(svpRow, 1, columnCount() / 2 - 1, svpText,
                tr("Click to view sound velocity profile"), &FileListWidget::onViewSVP);
            // Emptied first so that a project without an existing set-up file does not keep the
            // path of the one before it.
            m_setupPath.clear();
            const QFileInfo setup(project->projectFile.setupFile);
            if (!project->projectFile.setupFile.isEmpty() && setup.exists()) {
                m_setupPath = setup.absoluteFilePath();
                const int column = columnCount() / 2;
                setItem(svpRow, column, new QTableWidgetItem(tr("XML:")));
                setLinkCell(svpRow, column + 1, columnCount() - column - 1, setup.fileName(),
                    tr("Click to view xml file in notepad"), &FileListWidget::onViewXML);
            }
            // Kept even if the file does not exist: the row is then still there with a blank name,
            // and fileRowCount takes a non-empty path as the sign of that row.
            m_trajectoryPath = project->projectFile.trajectoryFile;
            if (trajectory) {
                const int row = files + 1;
                setItem(row, 0, new QTableWidgetItem(tr("Trajectory:")));
                const QFileInfo info(m_trajectoryPath);
                setLinkCell(row, 1, columnCount() / 2 - 1, info.exists() ? info.fileName() : QString(),
                    tr("Click to view trajectory file in explorer"),
                    &FileListWidget::onViewTrajectory);
            }
        }
    }
    Tvl::Util::sendResizeEvent(this);
}

// Uses the row number as the key into the file map, so a file 2 that serves roll and pitch gets
// the RP ball in row 2. A null combination empties the map and thereby clears every mark. Before
// the first Redraw there are no columns and nothing is done.
void FileListWidget::HighlightFiles(const CalCombi *pCombi)
{
    if (columnCount() < 2)
        return;
    // Setting an icon or data on an item raises itemChanged too, which would report a new file
    // choice after a mere highlight.
    const QSignalBlocker blocker(this);
    m_highlight = pCombi ? combinationFileUse(*pCombi) : std::map<int32_t, std::set<int32_t>>();
    const int fileRows = fileRowCount();
    for (int i = 0; i < fileRows; ++i) {
        QTableWidgetItem *mark = item(i, 8);
        if (!mark)
            continue;
        const auto found = m_highlight.find(i);
        const char *ball = found == m_highlight.end() ? nullptr : ballFor(found->second);
        mark->setIcon(ball ? QIcon(QString::fromLatin1(ball)) : QIcon());
        mark->setData(Qt::UserRole, ball ? QString::fromLatin1(ball) : QString());
    }
    updateGeometry();
}

// Reads the check boxes and not the files' used flags, so the result can be ahead of the project
// until the caller applies it. The numbers are raw-file indices.
std::set<int> FileListWidget::getSelectedFiles() const
{
    std::set<int> selected;
    if (columnCount() <= 2)
        return selected;
    const int fileRows = fileRowCount();
    for (int i = 0; i < fileRows; ++i)
        if (item(i, 0) && item(i, 0)->checkState() == Qt::Checked)
            selected.insert(i);
    return selected;
}

// Six rows with a trajectory path give 6 - 1 - 1 = 4 files.
int FileListWidget::fileRowCount() const
{
    return rowCount() - 1 - (m_trajectoryPath.isEmpty() ? 0 : 1);
}

void FileListWidget::onViewXML()
{
    Tvl::AppUtil::openInNotepad(m_setupPath);
}

// Reads the file's summary again on each call, so the message shows its present content. The
// duration is the end time less the start time, in whole seconds.
void FileListWidget::onViewTrajectory()
{
    const Tvl::Traject::FileInfo info
        = Tvl::Traject::readTrajectoryFileInfo(m_trajectoryPath, 0.0, {});
    const QStringList lines { tr("File:") + QFileInfo(m_trajectoryPath).fileName(),
        tr("Number of Motion Records:") + QString::number(info.motionCount),
        tr("Number of Position Records:") + QString::number(info.positionCount),
        tr("Time Base absolute:") + (info.relativeTimes ? tr("No") : tr("Yes")),
        tr("Duration:") + QString::number(info.endTime - info.startTime, 'f', 0) + tr(" seconds") };
    QMessageBox::information(parentWidget(), tr("Trajectory Information"), lines.join('\n'));
}
