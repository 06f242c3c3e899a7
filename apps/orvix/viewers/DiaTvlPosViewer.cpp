/*
 * Shows how the recorded positions of one positioning system in a raw file scatter around a target
 * typed in by the user. openFile() reads the file into m_file, fillSystems() lists its systems,
 * collectPositions() takes the chosen system's positions into m_sample, and refreshViews()
 * computes the summary and both plots from the sample and the target boxes. The order matters,
 * since each step reads what an earlier one left. A change of system repeats the last two steps,
 * Apply only the last. Along the way m_reportInfo is kept filled for the dialog that onReport()
 * opens.
 */
#include "viewers/DiaTvlPosViewer.h"

#include "viewers/DiaPositionReport.h"

#include "geodesy/CrsText.h"
#include "geodesy/GeoTransform.h"
#include "util/widgets/AppProgress.h"
#include "util/widgets/ProgressEmitter.h"
#include "view/TvlProfilePlot.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const QString settingsGroup = QStringLiteral("DiaTvlPosViewer");
const QString title = QStringLiteral("Position Statistics Viewer");

// The range is symmetric around zero and must be set before a value: a QDoubleSpinBox starts with
// 0 to 99.99 and would clip an easting of 512345.678 to 99.99. Three decimals match the format of
// the target values in the report.
QDoubleSpinBox *spin(QWidget *parent, const char *object, double range)
{
    auto *box = new QDoubleSpinBox(parent);
    box->setObjectName(QLatin1String(object));
    box->setDecimals(3);
    box->setRange(-range, range);
    return box;
}

} // namespace

// The system list, the tabs, Apply and Report start disabled, as there is no data yet. The target
// boxes are usable from the start.
DiaTvlPosViewer::DiaTvlPosViewer(const QString &defaultPath, QWidget *parent, FileChooser chooser)
    : QDialog(parent)
    , m_chooser(std::move(chooser))
{
    buildForm();
    // An edit only enables Apply; the views keep the former target until the next refresh.
    for (QDoubleSpinBox *box : { m_instrumentHeight, m_easting, m_northing, m_height })
        connect(box, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
            [this] { m_apply->setEnabled(true); });
    connect(m_systems, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this] {
        // Collecting comes first, because refreshViews() works on m_sample.
        collectPositions();
        refreshViews();
    });
    connect(m_apply, &QPushButton::clicked, this, &DiaTvlPosViewer::onApply);
    connect(m_open, &QPushButton::clicked, this, &DiaTvlPosViewer::onOpenFile);
    // close() sends a close event, and closeEvent() is where the settings are saved.
    connect(m_close, &QPushButton::clicked, this, &QDialog::close);
    for (Tvl::View::TvlProfilePlot *plot : { m_horizontal, m_vertical }) {
        plot->setInteractionMode(0);
        plot->setBackground(QBrush(Qt::white));
    }

    QSettings settings;
    settings.beginGroup(settingsGroup);
    const QByteArray geometry = settings.value(QStringLiteral("geometry")).toByteArray();
    if (!geometry.isEmpty())
        restoreGeometry(geometry);
    // defaultPath counts only as long as no LastFile is stored.
    m_lastFile = settings.value(QStringLiteral("LastFile"), defaultPath).toString();
    {
        // Restored values are not edits: without the blockers a setValue() that changes a box
        // would run the lambda that enables Apply. The blocking ends with this scope.
        const QSignalBlocker a(m_instrumentHeight), b(m_easting), c(m_northing), d(m_height);
        m_instrumentHeight->setValue(settings.value(QStringLiteral("TargetHeightAbove"), 0.0).toDouble());
        m_easting->setValue(settings.value(QStringLiteral("TargetEasting"), 0.0).toDouble());
        m_northing->setValue(settings.value(QStringLiteral("TargetNorthing"), 0.0).toDouble());
        m_height->setValue(settings.value(QStringLiteral("TargetHeight"), 0.0).toDouble());
    }
    m_systems->setEnabled(false);
    m_apply->setEnabled(false);
    m_tabs->setEnabled(false);
    m_report->setEnabled(false);
    connect(m_report, &QPushButton::clicked, this, &DiaTvlPosViewer::onReport);
}

DiaTvlPosViewer::~DiaTvlPosViewer() = default;

// Has to run before the rest of the constructor, which connects and fills the widgets whose
// pointers are set here.
void DiaTvlPosViewer::buildForm()
{
    setWindowTitle(title);
    setAccessibleDescription(title);
    resize(571, 632);
    setSizeGripEnabled(true);
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Positioning System:"), this));
    m_systems = new QComboBox(this);
    m_systems->setObjectName("cmbFilter");
    top->addWidget(m_systems, 1);
    layout->addLayout(top);

    auto *group = new QGroupBox(QStringLiteral("Target Position"), this);
    group->setObjectName("groupBox");
    auto *grid = new QGridLayout(group);
    m_instrumentHeight = spin(group, "spTargetHeightAbove", 99999.0);
    m_easting = spin(group, "spTargetEasting", 1e15);
    m_northing = spin(group, "spTargetNorthing", 1e15);
    m_height = spin(group, "spTargetHeight", 1e15);
    auto *first = new QLabel(QStringLiteral("Instrument Height:"), group);
    first->setMinimumWidth(162);
    grid->addWidget(first, 0, 0);
    grid->addWidget(m_instrumentHeight, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Easting:"), group), 1, 0);
    grid->addWidget(m_easting, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Northing:"), group), 2, 0);
    grid->addWidget(m_northing, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("Height:"), group), 3, 0);
    grid->addWidget(m_height, 3, 1);
    m_apply = new QPushButton(QStringLiteral("Apply"), group);
    m_apply->setObjectName("btnApply");
    grid->addWidget(m_apply, 3, 2);
    layout->addWidget(group);

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName("tabWidget");
    m_statistics = new QPlainTextEdit(m_tabs);
    m_statistics->setObjectName("teStatistics");
    m_tabs->addTab(m_statistics, QStringLiteral("Summary"));
    m_horizontal = new Tvl::View::TvlProfilePlot(m_tabs);
    m_horizontal->setObjectName("widgetPlot");
    m_tabs->addTab(m_horizontal, QStringLiteral("Horizontal Scatter"));
    m_vertical = new Tvl::View::TvlProfilePlot(m_tabs);
    m_vertical->setObjectName("widgetPlotZ");
    m_tabs->addTab(m_vertical, QStringLiteral("Vertical Scatter"));
    layout->addWidget(m_tabs, 1);

    auto *buttons = new QHBoxLayout;
    m_open = new QPushButton(QStringLiteral("Open..."), this);
    m_open->setObjectName("btnOpenFile");
    m_report = new QPushButton(QStringLiteral("Report..."), this);
    m_report->setObjectName("btnReport");
    m_close = new QPushButton(QStringLiteral("Close"), this);
    m_close->setObjectName("btnClose");
    buttons->addWidget(m_open);
    buttons->addWidget(m_report);
    buttons->addStretch();
    buttons->addWidget(m_close);
    layout->addLayout(buttons);
}

void DiaTvlPosViewer::onOpenFile()
{
    // The chooser, when given, stands in for the file dialog. Either way an empty path means that
    // nothing was chosen.
    const QString path = m_chooser ? m_chooser(m_lastFile)
                                   : QFileDialog::getOpenFileName(this,
                                       QStringLiteral("Select TvlRaw File for Viewing"), m_lastFile,
                                       QStringLiteral("*.tvlraw"));
    if (!path.isEmpty())
        openFile(path);
}

// After a failed read it returns false with the title, the system list and the views as they were.
// read() can also succeed and still leave a readError(); then the message is shown and the part
// that was read is used.
bool DiaTvlPosViewer::openFile(const QString &path)
{
    Tvl::AppUtil::ProgressEmitter *progress
        = Tvl::AppUtil::beginProgress(QStringLiteral("Reading Tvl Raw File..."), true, false);
    const bool read = m_file.read(path, progress);
    // Comes before the result is checked, so that the progress display is also ended after a
    // failed read.
    Tvl::AppUtil::endProgress();
    if (!read)
        return false;
    // The positions before the change are shown; the viewer says that the file ends there.
    if (!m_file.readError().isEmpty())
        QMessageBox::warning(this, title, m_file.readError());
    m_lastFile = path;
    // fillSystems() blocks the signals of the combo box, so the sample and the views have to be
    // updated explicitly afterwards.
    fillSystems();
    collectPositions();
    refreshViews();
    setWindowTitle(QFileInfo(path).fileName() + " - " + title);
    m_reportInfo.rawFilePath = path;
    m_report->setEnabled(true);
    return true;
}

// The dialog works directly on m_reportInfo, so header texts entered there remain in it after
// exec() returns. The plots still belong to this viewer.
void DiaTvlPosViewer::onReport()
{
    DiaPositionReport dialog(&m_reportInfo, this);
    dialog.update(m_horizontal, m_vertical);
    dialog.exec();
}

// Gives 0 when nothing is selected, because an invalid QVariant converts to 0; collectPositions()
// takes ids below 1 as no selection.
int DiaTvlPosViewer::selectedSystemId() const
{
    return m_systems->currentData().toInt();
}

void DiaTvlPosViewer::fillSystems()
{
    // The system is remembered by id, as its place in the list can differ from file to file.
    const int remembered = m_systems->count() > 0 ? selectedSystemId() : -1;
    const QSignalBlocker blocker(m_systems);
    m_systems->clear();
    for (const auto *system : m_file.configuration().getSystems(1))
        m_systems->addItem(QStringLiteral("%1(id:%2)").arg(system->getName()).arg(system->getId()),
            system->getId());
    const int index = m_systems->findData(remembered);
    // findData() gives -1 for an id that the new file lacks, and the first entry is chosen then.
    // With ids 3, 5 and 7 in the list and 5 remembered, the index is 1 and that system stays
    // selected.
    m_systems->setCurrentIndex(index >= 1 ? index : 0);
}

void DiaTvlPosViewer::collectPositions()
{
    if (selectedSystemId() < 1)
        return;
    m_sample = m_file.sampleOf(selectedSystemId());
    // Comes from the loaded file's configuration, the same CRS that updateStatistics() transforms
    // to.
    m_reportInfo.crsText
        = Tvl::GDALWrapper::crsDisplayText(m_file.configuration().geodeticSettings.getCRSDef());
}

// Reads the boxes as they stand, applied or not, so a change of system also picks up edited
// values.
PositionTarget DiaTvlPosViewer::target() const
{
    PositionTarget t;
    t.instrumentHeight = m_instrumentHeight->value();
    t.easting = m_easting->value();
    t.northing = m_northing->value();
    t.height = m_height->value();
    return t;
}

// An empty sample disables the tabs, but the summary and the plots are rebuilt all the same.
void DiaTvlPosViewer::refreshViews()
{
    m_tabs->setEnabled(!m_sample.projected.empty());
    m_systems->setEnabled(m_systems->count() > 0);
    updateStatistics();
    updateScatter(m_horizontal, PositionStatistics::horizontalScatter(m_sample, target()));
    updateScatter(m_vertical, PositionStatistics::verticalScatter(m_sample, target()));
}

// Without positions there is nothing to recompute and Apply stays enabled. Otherwise it is
// disabled until the next edit.
void DiaTvlPosViewer::onApply()
{
    if (m_sample.projected.empty())
        return;
    refreshViews();
    m_apply->setEnabled(false);
}

// Fills the Summary tab and the matching report fields together, so that a report carries the same
// lines as the screen.
void DiaTvlPosViewer::updateStatistics()
{
    Tvl::GDALWrapper::GeoTransform toProject(
        Tvl::Math::CRSDef::wgs84(), m_file.configuration().geodeticSettings.getCRSDef(), 1);
    const auto resolution = PositionStatistics::estimateResolution(m_sample.geographic, toProject);
    m_summaryLines = PositionStatistics::summaryLines(m_systems->currentText(), m_sample, target(), resolution);
    m_reportInfo.summaryLines = m_summaryLines;
    const PositionTarget t = target();
    // The texts carry no names, so only their order tells them apart: instrument height, easting,
    // northing, height. A value of 12.5 becomes "12.500".
    m_reportInfo.targetValues.clear();
    for (double value : { t.instrumentHeight, t.easting, t.northing, t.height })
        m_reportInfo.targetValues << QString::asprintf("%.3f", value);
    m_statistics->clear();
    for (int i = 0; i < m_summaryLines.size(); ++i) {
        // The index is tied to the order in which PositionStatistics::summaryLines() builds its
        // lines: the eighth one is treated differently when the resolution is coarse. Inserting a
        // line before it there means changing the 7 here.
        if (i == 7 && PositionStatistics::isCoarse(resolution))
            m_statistics->appendHtml("<html><b>" + m_summaryLines[i] + "</b</html>");
        else
            m_statistics->appendPlainText(m_summaryLines[i]);
    }
}

// Runs on the same plot at each refresh. Setting the axes again changes nothing, but the curve has
// to be replaced. The first value of a point goes to the x axis, the second to the y axis.
void DiaTvlPosViewer::updateScatter(
    Tvl::View::TvlProfilePlot *plot, const std::vector<std::pair<double, double>> &points)
{
    plot->setInteractions(QCP::iRangeDrag | QCP::iRangeZoom);
    for (QCPAxis *axis : { plot->xAxis, plot->yAxis }) {
        axis->setNumberPrecision(3);
        axis->setTickLabels(true);
    }
    plot->xAxis->ticker()->setTickCount(3);
    plot->yAxis->setRangeReversed(true);
    for (QCPAxis *axis : { plot->xAxis2, plot->yAxis2 }) {
        axis->setVisible(true);
        axis->setTickLabels(false);
    }
    // Deletes the curve of the previous call; without this a refresh would lay the new points over
    // the old ones.
    plot->clearPlottables();
    // The plot owns the curve through the axes passed in, so it is not deleted here.
    auto *curve = new QCPCurve(plot->xAxis, plot->yAxis);
    // Only the squares are drawn; a line would connect the positions in the order they are stored.
    curve->setLineStyle(QCPCurve::lsNone);
    curve->setSelectable(QCP::stNone);
    curve->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssSquare, Qt::blue, 2));
    QPen pen(Qt::blue, 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    curve->setPen(pen);
    curve->setName(QStringLiteral("Positions"));
    QVector<double> keys, values;
    for (const auto &p : points) {
        keys << p.first;
        values << p.second;
    }
    curve->setData(keys, values);
    plot->zoomAllWithMargin(10);
    // New data and ranges become visible only with a replot.
    plot->replot();
}

// Stores the box values even if they were not applied. TargetHeightAbove holds the instrument
// height and TargetHeight the height box, two keys that are easily mixed up.
void DiaTvlPosViewer::saveSettings() const
{
    QSettings settings;
    settings.beginGroup(settingsGroup);
    settings.setValue(QStringLiteral("geometry"), saveGeometry());
    settings.setValue(QStringLiteral("LastFile"), m_lastFile);
    settings.setValue(QStringLiteral("TargetHeightAbove"), m_instrumentHeight->value());
    settings.setValue(QStringLiteral("TargetEasting"), m_easting->value());
    settings.setValue(QStringLiteral("TargetNorthing"), m_northing->value());
    settings.setValue(QStringLiteral("TargetHeight"), m_height->value());
}

void DiaTvlPosViewer::closeEvent(QCloseEvent *event)
{
    saveSettings();
    QDialog::closeEvent(event);
}
