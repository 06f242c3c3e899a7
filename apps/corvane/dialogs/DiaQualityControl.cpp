/*
 * Builds five tabs of checks on the project: sound velocity, position quality, heading against
 * course, heights, and the errors of line pairs. The constructor creates the widgets first and
 * then calls one filling method per topic, so the contents are those of the project at that moment
 * and aren't updated later. The filling methods share no results and work from m_project, which
 * must not be null. The three plots leave out files whose used flag is 0, while the heading table
 * lists them too.
 */
#include "dialogs/DiaQualityControl.h"

#include "dialogs/DiaProfile.h"
#include "project/LinePair.h"
#include "project/MbeFile.h"
#include "project/ProjectData.h"
#include "project/Transducer.h"

#include "data/raw/RawDataPos.h"
#include "math/ScalarMath.h"
#include "mbecalc/nav/NavManager.h"
#include "util/widgets/WidgetUtils.h"
#include "view/QCPCurveEx.h"
#include "view/TvlProfilePlot.h"
#include "widgets/colors/NamedColors.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QSettings>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

const QString geometryKey = QStringLiteral("DiaQualityControl/geometry");

Tvl::View::TvlProfilePlot *timePlot(QWidget *parent, const char *name, const QString &valueLabel)
{
    auto *plot = new Tvl::View::TvlProfilePlot(parent);
    plot->setObjectName(QLatin1String(name));
    plot->setInteractionMode(0);
    plot->setInteractions(QCP::iRangeDrag | QCP::iRangeZoom);
    // The ticker reads keys as seconds since 1970, which is why ping and record times can be
    // plotted unchanged. The axis shares ownership through the QSharedPointer, so the ticker lives
    // on after this function.
    QSharedPointer<QCPAxisTickerDateTime> ticker(new QCPAxisTickerDateTime);
    ticker->setDateTimeFormat(QStringLiteral("hh:mm:ss"));
    ticker->setDateTimeSpec(Qt::UTC);
    plot->xAxis->setTicker(ticker);
    plot->xAxis->setLabel(QObject::tr("Time"));
    plot->yAxis->setLabel(valueLabel);
    return plot;
}

// Empty data adds no curve and therefore no legend entry. keys and values run in parallel and must
// have the same length.
void addCurve(Tvl::View::TvlProfilePlot *plot, const QString &name, const QColor &color,
    const std::vector<double> &keys, const std::vector<double> &values)
{
    if (keys.empty())
        return;
    // The plot owns its plottables.
    auto *curve = new QCPCurveEx(plot->xAxis, plot->yAxis);
    curve->setName(name);
    curve->setPen(QPen(color, 2, Qt::SolidLine));
    curve->setSelectable(QCP::stNone);
    curve->setData(keys, values);
}

QTableWidget *makeTable(QWidget *parent, const char *name)
{
    auto *table = new QTableWidget(parent);
    table->setObjectName(QLatin1String(name));
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setAlternatingRowColors(true);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->verticalHeader()->setVisible(false);
    return table;
}

QTableWidgetItem *centred(const QString &text)
{
    auto *item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    return item;
}

// Gives "[cm/m²]", 178 being the code of the superscript two. Values shown with it are multiplied
// by 100 first.
QString errorUnit()
{
    return QStringLiteral("[cm/m") + QChar(178) + QLatin1Char(']');
}

} // namespace

DiaQualityControl::DiaQualityControl(ProjectData *project, QWidget *parent)
    : QDialog(parent)
    , m_project(project)
{
    setObjectName(QStringLiteral("DiaQualityControl"));
    setWindowTitle(tr("Quality Control"));
    setAccessibleDescription(tr("Quality Control"));
    setWindowIcon(QIcon(QStringLiteral(":/Resources/Quality.png")));
    resize(637, 547);
    setSizeGripEnabled(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(11, 11, 11, 11);
    auto *tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("tabWidget"));
    layout->addWidget(tabs);
    // Adds a tab and returns its layout for the caller to fill. Widgets created with the dialog as
    // parent are moved to the page when they are added to that layout.
    const auto page = [tabs](const char *name, const QString &title) {
        auto *w = new QWidget(tabs);
        w->setObjectName(QLatin1String(name));
        auto *l = new QVBoxLayout(w);
        l->setContentsMargins(11, 11, 11, 11);
        tabs->addTab(w, title);
        return l;
    };

    QVBoxLayout *sv = page("tab_2", tr("SV At Head"));
    m_svStatus = new QLabel(QStringLiteral("TextLabel"), this);
    m_svStatus->setObjectName(QStringLiteral("lbSVStatus"));
    QFont font = m_svStatus->font();
    font.setPointSize(12);
    font.setKerning(true);
    m_svStatus->setFont(font);
    m_svStatus->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_svStatus->setAlignment(Qt::AlignCenter);
    m_svStatus->setWordWrap(true);
    sv->addWidget(m_svStatus);
    m_svPlot = timePlot(this, "plotSVHead", tr("Sound Velocity [m/s]"));
    sv->addWidget(m_svPlot, 1);

    QVBoxLayout *pos = page("tab_5", tr("Position QI"));
    m_posQI = new QLabel(tr("Note: "), this);
    m_posQI->setObjectName(QStringLiteral("lbPosQI"));
    pos->addWidget(m_posQI);
    m_posPlot = timePlot(this, "plotPosMode", tr("Position Quality Indicator"));
    pos->addWidget(m_posPlot, 1);

    QVBoxLayout *heading = page("tab_3", tr("Heading"));
    m_headingRemark = new QLabel(tr("Offset remark"), this);
    m_headingRemark->setObjectName(QStringLiteral("lbHeadingRemark"));
    heading->addWidget(m_headingRemark);
    m_headingTable = makeTable(this, "tableHeading");
    m_headingTable->horizontalHeader()->setStretchLastSection(true);
    heading->addWidget(m_headingTable, 1);

    QVBoxLayout *heave = page("tab_4", tr("Heave"));
    m_heavePlot = timePlot(this, "plotHeave", tr("Height [m]"));
    m_heavePlot->legend->setVisible(false);
    heave->addWidget(m_heavePlot, 1);
    heave->addWidget(new QLabel(tr("Colors: COG = black, transducer = white, heave  = line color."), this));

    QVBoxLayout *accuracy = page("tab", tr("Accuracy"));
    m_pairTable = makeTable(this, "tablePairs");
    accuracy->addWidget(m_pairTable, 1);
    m_average = new QLabel(QStringLiteral("TextLabel"), this);
    m_average->setObjectName(QStringLiteral("lbAverage"));
    QFont bold = m_average->font();
    bold.setBold(true);
    m_average->setFont(bold);
    m_average->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_average->setAlignment(Qt::AlignCenter);
    accuracy->addWidget(m_average);

    // Close has the reject role, so pressing it emits rejected and reaches reject(), where the
    // geometry is saved.
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    layout->addWidget(buttons);

    QSettings settings;
    if (settings.contains(geometryKey))
        restoreGeometry(settings.value(geometryKey).toByteArray());
    Tvl::Util::installColumnResizer(m_pairTable);
    Tvl::Util::installColumnResizer(m_headingTable);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &DiaQualityControl::reject);

    // These calls come last because they write into the labels, plots and tables created above.
    plotSoundVelocity();
    plotPositionQuality();
    showAntennaOffset();
    fillHeadingTable();
    plotHeights();
    fillPairTable();
}

DiaQualityControl::~DiaQualityControl() = default;

// Plots the sound velocity of the valid pings per file, then a level line for the value the
// profile gives at the transducer depth. The status text comes from the difference between that
// value and the mean over the pings.
void DiaQualityControl::plotSoundVelocity()
{
    const double depth = m_project->rayTracerTransducerDepth();
    const double profileVelocity = m_project->profile.getVelocityAtDepth(depth);
    double earliest = std::numeric_limits<double>::max();
    // lowest() is the most negative double. min() would be the smallest positive one and the wrong
    // start for a maximum.
    double latest = std::numeric_limits<double>::lowest();
    double sum = 0.0;
    std::size_t count = 0;
    for (const auto &file : m_project->files) {
        if (file->used == 0)
            continue;
        std::vector<double> keys;
        std::vector<double> values;
        for (const Tvl::MbeCalc::PingRecord &ping : file->pings) {
            if (ping.valid == 0)
                continue;
            keys.push_back(ping.pingTime());
            values.push_back(ping.soundVelocity);
        }
        if (!keys.empty()) {
            // Searches for the time limits, so the pings needn't be in time order. The limits span
            // the files together and give the profile line its two ends.
            earliest = std::min(earliest, *std::min_element(keys.begin(), keys.end()));
            latest = std::max(latest, *std::max_element(keys.begin(), keys.end()));
            for (const double v : values)
                sum += v;
            // Sum and count run over the files, so the mean is weighted by pings: 100 pings at
            // 1500 m/s and 300 at 1504 m/s give 1503, not 1502.
            count += values.size();
        }
        addCurve(m_svPlot, file->fileName(), fileColor(file->index), keys, values);
    }
    // Without a ping there would be no time span for the line, and the mean below would divide by
    // zero.
    if (count > 0) {
        addCurve(m_svPlot, tr("Profile"), Qt::black, { earliest, latest }, { profileVelocity, profileVelocity });
        auto *text = new QCPItemText(m_svPlot);
        text->setObjectName(QStringLiteral("profileText"));
        // Plot coordinates tie the text to the middle of the profile line, so it moves with the
        // line when the plot is dragged or zoomed.
        text->position->setType(QCPItemPosition::ptPlotCoords);
        text->position->setCoords((earliest + latest) / 2.0, profileVelocity);
        text->setPositionAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        text->setText(tr("sound velocity from profile at transducer depth ") + QString::number(depth, 'f', 2)
            + QStringLiteral(" m"));
        double difference = std::abs(profileVelocity - sum / static_cast<double>(count));
        m_svStatus->setText(m_project->checkTransducerSoundVelocity(difference, true));
    }
    m_svStatus->setStyleSheet(QStringLiteral("QLabel { color: white; background-color: darkgreen; }"));
    m_svPlot->zoomAllWithMargin(10.0);
}

QString DiaQualityControl::positionQualityText(const QString &systemName, int minimum, int maximum)
{
    QString text = tr("System: ") + systemName + tr(" [Minimum:") + QString::number(minimum) + QLatin1Char(',')
        + tr(" Maximum:") + QString::number(maximum) + QLatin1Char(']');
    // The note is added when the indicator never leaves 0 or never leaves -1. A range of 0 to 4
    // gets none.
    if ((minimum == 0 && maximum == 0) || (minimum == -1 && maximum == -1))
        text += tr("  Note: Quality Indication is not supported!");
    return text;
}

// Follows a single positioning system, the one named in the first computation settings, or id 0
// when there are none. Its records are picked from the mixed raw data of each used file, and the
// lowest and highest mode over the files go into the label.
void DiaQualityControl::plotPositionQuality()
{
    const int32_t system = m_project->workingComputationSettings.empty()
        ? 0
        : m_project->workingComputationSettings.front().positioning.PositionSystemID;
    const auto found = m_project->workingVehicles.findSystem(system);
    const QString name = found ? found->getName() : tr("Unknown");
    int minimum = std::numeric_limits<int>::max();
    int maximum = std::numeric_limits<int>::min();
    for (const auto &file : m_project->files) {
        if (file->used == 0)
            continue;
        std::vector<double> keys;
        std::vector<double> values;
        for (const Tvl::Data::IRawData_Ptr &item : file->records) {
            // The cast yields null for other kinds of record, which are passed over. Position
            // records from another system are skipped as well, so two systems never mix in one
            // curve.
            const auto *position = dynamic_cast<const Tvl::Data::RawDataPos *>(item.get());
            if (!position || position->getSource().first != system)
                continue;
            const int mode = position->getPositionMode();
            keys.push_back(position->getTime());
            values.push_back(mode);
            minimum = std::min(minimum, mode);
            maximum = std::max(maximum, mode);
        }
        addCurve(m_posPlot, file->fileName(), fileColor(file->index), keys, values);
    }
    m_posQI->setText(positionQualityText(name, minimum, maximum));
    m_posPlot->zoomAllWithMargin(10.0);
}

// Leaves z out: an offset of (3, 4, 10) gives "5.00m".
QString DiaQualityControl::antennaRemarkText(const Tvl::Math::Point3D &antennaMinusTransducer)
{
    const double distance = std::hypot(antennaMinusTransducer.x, antennaMinusTransducer.y);
    return tr("Horizontal Distance from antenna to first transducer is ") + QString::number(distance, 'f', 2)
        + QStringLiteral("m");
}

void DiaQualityControl::showAntennaOffset()
{
    m_headingRemark->setText(antennaRemarkText(m_project->antennaToTransducerOffset()));
}

// One row per file, in the order of m_project->files, so the row number doubles as the index into
// that list. A file without navigation keeps its row with just the name and colour.
void DiaQualityControl::fillHeadingTable()
{
    const QString degree(QChar(0xB0));
    m_headingTable->setColumnCount(4);
    m_headingTable->setHorizontalHeaderLabels(
        { tr("File"), tr("True Heading"), tr("Course Over Ground"), tr("Difference") });
    m_headingTable->setRowCount(m_project->fileCount());
    // Slightly less than the row height, so the colour swatch fits into the row.
    const int side = m_headingTable->verticalHeader()->defaultSectionSize() - 2;
    for (int row = 0; row < m_project->fileCount(); ++row) {
        const MbeFile &file = *m_project->files[static_cast<std::size_t>(row)];
        auto *name = centred(file.fileName());
        name->setIcon(Tvl::Colors::colorSwatchIcon(Qt::black, fileColor(file.index), side));
        m_headingTable->setItem(row, 0, name);
        const auto &entries = file.navigation.entries();
        if (entries.empty() || !entries.front().manager)
            continue;
        const Tvl::MbeCalc::NavManager &nav = *entries.front().manager;
        const double h = nav.meanHeading();
        // The widest possible limits take in the whole file.
        const double c = nav.courseOverGround(true, -std::numeric_limits<double>::max(),
            std::numeric_limits<double>::max());
        m_headingTable->setItem(row, 1, centred(QString::number(h, 'f', 1) + degree));
        m_headingTable->setItem(row, 2, centred(QString::number(c, 'f', 1) + degree));
        // Headings wrap at 360 degrees, so a plain subtraction won't do: 359 and 1 lie 2 degrees
        // apart but would give 358.
        m_headingTable->setItem(
            row, 3, centred(QString::number(Tvl::Math::angleDifference(h, c), 'f', 1) + degree));
    }
}

// Draws up to three curves per used file: the transducer's height about its mean, the vehicle
// position's z, and heave. Two passes over the pings are needed, as the mean must be known before
// the first height can be stored.
void DiaQualityControl::plotHeights()
{
    for (const auto &file : m_project->files) {
        if (file->used == 0)
            continue;
        double sum = 0.0;
        int count = 0;
        for (const Tvl::MbeCalc::PingRecord &ping : file->pings) {
            // The second pass skips pings by the same two tests, so the mean belongs to exactly
            // the points that are drawn.
            if (ping.valid != 0 && ping.middleBeam()) {
                sum += ping.middleBeam()->txPosition.z;
                ++count;
            }
        }
        const double mean = count > 0 ? sum / count : 0.0;
        const auto &entries = file->navigation.entries();
        // A borrowed pointer; the navigation entry keeps ownership. It is null for a file without
        // entries, and then just the transducer curve is drawn.
        Tvl::MbeCalc::NavManager *nav = entries.empty() ? nullptr : entries.front().manager.get();
        std::vector<double> keys;
        std::vector<double> values;
        // A separate list of times, since navigation may have no answer for some pings. heave and
        // reference must stay as long as this list, not as long as keys.
        std::vector<double> navKeys;
        std::vector<double> heave;
        std::vector<double> reference;
        for (const Tvl::MbeCalc::PingRecord &ping : file->pings) {
            if (ping.valid == 0 || !ping.middleBeam())
                continue;
            const double t = ping.pingTime();
            keys.push_back(t);
            // Takes the file's mean off, so heights of 10.1 and 10.3 are drawn at -0.1 and 0.1.
            values.push_back(ping.middleBeam()->txPosition.z - mean);
            Tvl::MbeCalc::AttitudeRecord motion;
            Tvl::MbeCalc::PositionRecord position;
            // Both lookups must succeed before anything is stored, which keeps the three lists in
            // step. The position isn't asked for when the attitude fails.
            if (nav && nav->interpolateAt(t, motion) && nav->vehiclePositionAt(t, position)) {
                navKeys.push_back(t);
                heave.push_back(motion.heave);
                reference.push_back(position.z);
            }
        }
        addCurve(m_heavePlot, QStringLiteral("TD - ") + file->fileName() + QStringLiteral(" TD"), Qt::white,
            keys, values);
        addCurve(m_heavePlot, QStringLiteral("COG - ") + file->fileName(), Qt::black, navKeys, reference);
        addCurve(m_heavePlot, QStringLiteral("Heave - ") + file->fileName(), fileColor(file->index), navKeys, heave);
    }
    m_heavePlot->zoomAllWithMargin(10.0);
}

// Lists the line pairs of the transducers one below the other and sums up the average error per
// transducer in the label underneath.
void DiaQualityControl::fillPairTable()
{
    // The rows are counted over all transducers first, because setItem() needs the row to exist
    // already.
    int rows = 0;
    for (const auto &t : m_project->transducers)
        rows += static_cast<int>(t->pairs.size());
    m_pairTable->setColumnCount(3);
    m_pairTable->setHorizontalHeaderLabels({ tr("Pair"), tr("Average Error") + QLatin1Char(' ') + errorUnit(),
        tr("Overlap Area") + QStringLiteral(" [m") + QChar(178) + QLatin1Char(']') });
    m_pairTable->setRowCount(rows);
    const int side = m_pairTable->verticalHeader()->defaultSectionSize() - 2;
    // Runs on across the transducers and isn't reset for the next one, so the pairs of a second
    // transducer follow those of the first.
    int row = 0;
    QStringList summary;
    for (const auto &t : m_project->transducers) {
        for (const sLinePair &pair : t->pairs) {
            auto *name = centred(pair.strName);
            // The icon carries the colours of both files, the same ones fileColor() gives their
            // curves in the plots.
            name->setIcon(
                Tvl::Colors::splitColorIcon(Qt::black, fileColor(pair.nFileA), fileColor(pair.nFileB), side));
            m_pairTable->setItem(row, 0, name);
            // An unusable pair keeps its row but shows "***" in place of its figures.
            const bool usable = pairUsable(pair);
            // Multiplied by 100 to match the centimetres in the header: 0.0123 is shown as
            // "1.230".
            m_pairTable->setItem(row, 1, centred(usable ? QString::number(pair.dValue * 100.0, 'f', 3) : QStringLiteral("***")));
            m_pairTable->setItem(row, 2, centred(usable ? QString::number(pair.dWeight, 'f', 1) : QStringLiteral("***")));
            ++row;
        }
        const QString value = QString::number(averagePairError(t->pairs) * 100.0, 'f', 3);
        // The transducer's name is put in front when there are several. Their parts are then
        // joined with " - " into one line.
        if (m_project->transducers.size() < 2)
            summary << tr("Average Error = ") + value + QLatin1Char(' ') + errorUnit();
        else
            summary << t->name + tr(" Average Error = ") + value + QLatin1Char(' ') + errorUnit();
    }
    if (!summary.isEmpty())
        m_average->setText(summary.join(QStringLiteral(" - ")));
}

// Saves the geometry while the dialog is still open, then lets the base class close it.
void DiaQualityControl::reject()
{
    QSettings settings;
    settings.setValue(geometryKey, saveGeometry());
    QDialog::reject();
}
