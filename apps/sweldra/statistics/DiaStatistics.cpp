/*
 * Shows statistics on the cells of a grid: a summary, a histogram per attribute, a list of holes
 * and the volumes of areas. A timer started in the constructor runs ReadStatistics, so the rules,
 * header and boundary have to be set before the event loop reaches it. Each long phase runs after
 * beginBusy, which supplies its progress emitter, and endBusy gives the controls back. The results
 * stay in m_statistics and m_holes, from which the pages, the export and the clipboard text are
 * filled. The two check boxes decide which optional phases run and which tabs exist, and reject
 * stores them for the next time.
 */
#include "statistics/DiaStatistics.h"

#include "areas/WidgetAreaVolumes.h"
#include "grid/Grid.h"
#include "grid/holes/HoleFinder.h"
#include "grid/widgets/CellAttributeComboBoxes.h"
#include "math/ScalarMath.h"
#include "util/FileReplacement.h"
#include "util/widgets/FileDialogChooser.h"
#include "util/widgets/MessageBoxPrompt.h"
#include "util/widgets/ProgressEmitter.h"
#include "util/widgets/WidgetUtils.h"
#include "view/TvlProfilePlot.h"
#include "widgets/QProgressBarEx.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The constructor and reject both put this in front of their keys, so that what one writes the
// other finds, for example DiaStatistics/geometry.
const QString Group = QStringLiteral("DiaStatistics/");

} // namespace

// Builds the form, restores the stored choices and leaves the reading to a timer, so the dialog
// can appear first. Without a prompt or file chooser from the caller it makes its own, with the
// dialog as parent.
DiaStatistics::DiaStatistics(Tvl::Grid::Grid &grid, bool hasReference, bool hasCorrectedConfidence,
    bool hasIntensity, QWidget *parent, std::shared_ptr<Tvl::Util::IUserPrompt> prompt,
    std::shared_ptr<Tvl::Util::IFileChooser> files)
    : QDialog(parent)
    , m_grid(grid)
    , m_prompt(prompt != nullptr ? std::move(prompt)
                                 : std::make_shared<Tvl::Util::MessageBoxPrompt>(this))
    , m_files(files != nullptr ? std::move(files)
                               : std::make_shared<Tvl::Util::FileDialogChooser>(this))
{
    m_report.hasReference = hasReference;
    m_report.hasCorrectedConfidence = hasCorrectedConfidence;
    m_report.hasIntensity = hasIntensity;
    m_report.cellSize = grid.cellSize();
    buildForm(hasReference, hasCorrectedConfidence, hasIntensity);
    QSettings settings;
    restoreGeometry(settings.value(Group + QStringLiteral("geometry")).toByteArray());
    // setChecked does not emit clicked, so restoring a choice starts no search here.
    // ReadStatistics looks at the boxes later.
    m_cbHoles->setChecked(settings.value(Group + QStringLiteral("ShowHoles"), true).toBool());
    m_cbVolumes->setChecked(settings.value(Group + QStringLiteral("ShowVolumes"), false).toBool());
    m_tabHoles->setProperty("Visible", true);
    updateTabs();
    // Comes after updateTabs, because the optional pages must be in place before a stored index
    // such as 2 can select one, and because inserting a page makes it the current one.
    m_tabs->setCurrentIndex(settings.value(Group + QStringLiteral("CurrentPage"), 0).toInt());
    // The boxes stay hidden until endBusy shows them, so nobody can ask for holes or volumes
    // before the cells are read. Their checked state still counts while hidden.
    m_cbHoles->hide();
    m_cbVolumes->hide();
    // With the dialog as context object, the call is dropped if the dialog is destroyed before the
    // 250 ms have passed.
    QTimer::singleShot(250, this, &DiaStatistics::ReadStatistics);
}

// A page that was shown and then removed keeps the tab widget's inner stack as its parent and is
// deleted with it. Only a page that was never inserted is left to delete here.
DiaStatistics::~DiaStatistics()
{
    // A page never put into the tab widget has no parent to delete it.
    for (QWidget *page : { m_tabHoles, m_tabVolumes })
        if (page->parentWidget() == nullptr)
            delete page;
}

// Creates all widgets and connects them last. Most are created without a parent and get one when
// they are put into a layout, splitter or tab widget.
void DiaStatistics::buildForm(bool hasReference, bool hasCorrectedConfidence, bool hasIntensity)
{
    setObjectName(QStringLiteral("DiaStatistics"));
    setWindowTitle(QStringLiteral("Statistics"));
    setAccessibleDescription(QStringLiteral("Statistics"));
    setWindowIcon(QIcon(QStringLiteral(":/images/BarChart.png")));
    setSizeGripEnabled(true);
    resize(575, 554);
    auto *layout = new QVBoxLayout(this);
    m_tabs = new QTabWidget;
    m_tabs->setObjectName(QStringLiteral("tabWidget"));
    layout->addWidget(m_tabs, 1);

    auto *summary = new QWidget;
    summary->setObjectName(QStringLiteral("tabSummary"));
    auto *summaryLayout = new QVBoxLayout(summary);
    m_summary = new QTextEdit;
    m_summary->setObjectName(QStringLiteral("teSummary"));
    m_summary->setReadOnly(true);
    summaryLayout->addWidget(m_summary);
    m_tabs->addTab(summary, QStringLiteral("Summary"));

    auto *distribution = new QWidget;
    distribution->setObjectName(QStringLiteral("tabDistribution"));
    auto *distributionLayout = new QVBoxLayout(distribution);
    auto *info = new QGroupBox(QStringLiteral("Selected Attribute"));
    info->setObjectName(QStringLiteral("gbAttributeinfo"));
    auto *infoLayout = new QGridLayout(info);
    m_plot = new Tvl::View::TvlProfilePlot;
    m_plot->setObjectName(QStringLiteral("plotStat"));
    infoLayout->addWidget(m_plot, 0, 0, 1, 2);
    infoLayout->addWidget(new QLabel(QStringLiteral("Statistics:")), 1, 0);
    m_attributeStatistics = new QLineEdit;
    m_attributeStatistics->setObjectName(QStringLiteral("leStatisticsAttribute"));
    m_attributeStatistics->setReadOnly(true);
    infoLayout->addWidget(m_attributeStatistics, 1, 1);
    distributionLayout->addWidget(info, 1);
    auto *attributeRow = new QHBoxLayout;
    attributeRow->addWidget(new QLabel(QStringLiteral("Attribute:")));
    m_property = new QComboBox;
    m_property->setObjectName(QStringLiteral("cmbProperty"));
    m_property->setMinimumWidth(200);
    attributeRow->addWidget(m_property);
    attributeRow->addStretch();
    m_cursor = new QLineEdit;
    m_cursor->setObjectName(QStringLiteral("leCursor"));
    m_cursor->setReadOnly(true);
    m_cursor->setToolTip(QStringLiteral("Shows cursor position and the percentage of cells / total cells left of the cursor."));
    attributeRow->addWidget(m_cursor);
    distributionLayout->addLayout(attributeRow);
    m_tabs->addTab(distribution, QStringLiteral("Distribution"));

    // This page and the volumes page are built here but not added to the tab widget. updateTabs
    // inserts them when their box is checked.
    m_tabHoles = new QWidget;
    m_tabHoles->setObjectName(QStringLiteral("tabHoles"));
    auto *holesLayout = new QVBoxLayout(m_tabHoles);
    auto *splitter = new QSplitter(Qt::Vertical);
    auto *top = new QWidget;
    auto *topLayout = new QHBoxLayout(top);
    m_holesText = new QPlainTextEdit;
    m_holesText->setObjectName(QStringLiteral("teHoles"));
    m_holesText->setReadOnly(true);
    m_holesText->setMinimumHeight(30);
    topLayout->addWidget(m_holesText, 1);
    auto *holeButtons = new QVBoxLayout;
    m_exportHoles = new QPushButton(QStringLiteral("Export..."));
    m_exportHoles->setObjectName(QStringLiteral("btnExportHoles"));
    m_copyHoles = new QPushButton(QStringLiteral("Copy"));
    m_copyHoles->setObjectName(QStringLiteral("btnCopyClipBoardHoles"));
    holeButtons->addWidget(m_exportHoles);
    holeButtons->addWidget(m_copyHoles);
    holeButtons->addStretch();
    topLayout->addLayout(holeButtons);
    splitter->addWidget(top);
    m_holesTable = new QTableWidget;
    m_holesTable->setObjectName(QStringLiteral("tableHoles"));
    m_holesTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_holesTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_holesTable->setSelectionMode(QAbstractItemView::NoSelection);
    splitter->addWidget(m_holesTable);
    holesLayout->addWidget(splitter);
    Tvl::Util::installColumnResizer(m_holesTable);

    m_tabVolumes = new QWidget;
    m_tabVolumes->setObjectName(QStringLiteral("tabVolumes"));
    auto *volumesLayout = new QVBoxLayout(m_tabVolumes);
    auto *note = new QLabel(QStringLiteral("For favorite selected areas the over- and underdredge volumes are calculated when a grid reference is available."));
    note->setWordWrap(true);
    volumesLayout->addWidget(note);
    // An empty holder for the volumes widget, which computeVolumes creates only when volumes are
    // first asked for.
    m_volumesHost = new QWidget;
    new QVBoxLayout(m_volumesHost);
    volumesLayout->addWidget(m_volumesHost, 1);

    auto *bottom = new QHBoxLayout;
    m_progress = new Tvl::Widgets::QProgressBarEx(nullptr, false);
    m_progress->setObjectName(QStringLiteral("progressBar"));
    m_progress->hide();
    bottom->addWidget(m_progress, 1);
    m_cbHoles = new QCheckBox(QStringLiteral("Show Holes"));
    m_cbHoles->setObjectName(QStringLiteral("cbHoles"));
    m_cbVolumes = new QCheckBox(QStringLiteral("Show Volumes"));
    m_cbVolumes->setObjectName(QStringLiteral("cbVolumes"));
    auto *close = new QPushButton(QStringLiteral("Close"));
    close->setObjectName(QStringLiteral("butClose"));
    bottom->addWidget(m_cbHoles);
    bottom->addWidget(m_cbVolumes);
    bottom->addWidget(close);
    layout->addLayout(bottom);

    m_exportHoles->setEnabled(false);
    m_copyHoles->setEnabled(false);
    Tvl::Grid::fillAttributeComboBox(m_property, hasReference, hasCorrectedConfidence, false, hasIntensity);
    m_plot->xAxis->setNumberPrecision(2);

    // Connected after the combo box is filled, since adding its first entry changes the current
    // index and would run OnChangeProperty before there are statistics.
    connect(m_property, qOverload<int>(&QComboBox::currentIndexChanged), this, &DiaStatistics::OnChangeProperty);
    connect(m_plot, &QCustomPlot::mouseMove, this, &DiaStatistics::OnMouseMovePlot);
    // clicked, unlike toggled, follows only the user. The constructor and searchHoles can
    // therefore change the box without starting a search.
    connect(m_cbHoles, &QCheckBox::clicked, this, &DiaStatistics::OnShowHoles);
    connect(m_cbVolumes, &QCheckBox::clicked, this, &DiaStatistics::OnShowVolumes);
    connect(m_exportHoles, &QPushButton::clicked, this, &DiaStatistics::OnClickedExportHoles);
    connect(m_copyHoles, &QPushButton::clicked, this, &DiaStatistics::OnClickedCopyClipboardHoles);
    // Closes through reject, as the Escape key does, so both ways store the settings.
    connect(close, &QPushButton::pressed, this, &DiaStatistics::reject);
}

// Hands the rules to the report and the values needed for reading to m_statistics. It must run
// before the cells are read, and again whenever m_statistics is replaced. ReadStatistics then
// passes m_report.rules itself, so the assignment has to tolerate its own source.
void DiaStatistics::setValidationRules(const ValidationRules &rules)
{
    m_report.rules = rules;
    double a = 0.0;
    double b = 0.0;
    rules.getCoefficients(a, b);
    m_statistics.setTvuCoefficients(a, b);
    m_statistics.setMinimumHitCount(rules.ExcludeHitCount);
}

// The volumes widget takes these values when it is first created. A later call changes the
// report's grid reference text but not the header of an existing volumes widget.
void DiaStatistics::setHeader(const QString &projectName, double surveyTime, const QString &gridReference)
{
    m_projectName = projectName;
    m_surveyTime = surveyTime;
    m_report.gridReferenceText = gridReference;
}

// The same polygon limits both the reading of the cells and the search for holes. Setting it
// starts no new calculation, so it has to be known before ReadStatistics runs.
void DiaStatistics::setSurveyBoundary(const QString &name, const Tvl::Math::PolyLine3D &polygon)
{
    m_report.boundaryName = name;
    m_report.boundary = polygon;
}

// Hides or disables the controls that could start another phase or use results that are still
// changing. It may be called again for a next phase without endBusy in between, as ReadStatistics
// does.
void DiaStatistics::beginBusy(bool cancellable)
{
    m_cbHoles->hide();
    m_cbVolumes->hide();
    m_exportHoles->setEnabled(false);
    m_copyHoles->setEnabled(false);
    m_property->setEnabled(false);
    m_progress->show();
    m_progress->showCancelButton(cancellable);
    // A new emitter per phase: a cancel ends only the phase that ran.
    m_emitter = std::make_unique<Tvl::AppUtil::ProgressEmitter>(m_progress);
}

// Ends the last phase and gives the controls back. The export and copy buttons depend on m_holes,
// so the search must have stored or cleared its result before this is called.
void DiaStatistics::endBusy()
{
    m_progress->hide();
    m_property->setEnabled(true);
    m_cbHoles->show();
    m_cbVolumes->show();
    m_exportHoles->setEnabled(!m_holes.holes.empty());
    m_copyHoles->setEnabled(!m_holes.holes.empty());
}

// Reads the cells, then runs the optional phases, and refreshes all pages once at the end. Holes
// and volumes are skipped when the reading fails.
void DiaStatistics::ReadStatistics()
{
    beginBusy(false);
    m_emitter->setText(QStringLiteral("Reading Cells..."));
    m_statistics.setArea(m_report.boundary);
    if (m_statistics.read(*m_emitter, m_grid)) {
        if (m_cbHoles->isChecked()) {
            beginBusy(true);
            searchHoles();
        }
        if (m_cbVolumes->isChecked()) {
            beginBusy(true);
            computeVolumes();
        }
    } else {
        // A failed reading may leave partial sums, so an empty object replaces them. The new
        // object has lost the coefficients and the minimum hit count, which setValidationRules
        // puts back.
        m_statistics = GridAreaStatistics();
        setValidationRules(m_report.rules);
    }
    endBusy();
    // Follows the search, which may have unchecked the holes box. The page then disappears
    // together with the check mark.
    updateTabs();
    writeSummaryAndHoles();
    // Called directly, because the selected attribute has not changed and the combo box would send
    // no signal.
    OnChangeProperty(m_property->currentIndex());
}

// Fills m_holes from the grid within the boundary. beginBusy must have been called first, since
// the finder reports to m_emitter. A negative result drops whatever was found and unchecks the
// box, so that no partial list is shown. The caller has to run updateTabs afterwards.
void DiaStatistics::searchHoles()
{
    m_holes.clear();
    Tvl::Grid::HoleFinder finder(m_grid, m_holes, 0);
    finder.setArea(m_report.boundary);
    if (finder.run(m_report.rules.HoleMinimumHitCount, m_report.rules.ExcludeHitCount, m_emitter.get()) < 0) {
        m_holes.clear();
        m_cbHoles->setChecked(false);
    }
}

// Creates the volumes widget on the first call, with the tolerances and header as they are at that
// moment, and reuses it after that. The widget belongs to m_volumesHost.
void DiaStatistics::computeVolumes()
{
    if (!m_volumes) {
        AreaVolumes::Header header;
        header.projectName = m_projectName;
        header.surveyTime = m_surveyTime;
        header.gridReference = m_report.gridReferenceText;
        m_volumes = new WidgetAreaVolumes(volumeTolerancesOf(m_report.rules), header,
            m_exportFolder, m_areas, m_volumesHost, m_prompt, m_files);
        m_volumesHost->layout()->addWidget(m_volumes);
    }
    m_volumes->calculateVolumes(m_grid, m_report.hasReference, m_emitter.get());
    m_volumesComputed = true;
}

// Makes the optional tabs follow the check boxes. It can be called after any change, since a page
// already in its place is neither inserted again nor brought to the front.
void DiaStatistics::updateTabs()
{
    auto place = [this](QWidget *page, bool show, int index, const QString &text) {
        // A dynamic property of the page, separate from Qt's own lower-case visible. Where it was
        // never set it reads as false, so the page counts as not shown.
        const bool shown = page->property("Visible").toBool();
        if (show && !shown) {
            // The index is limited to the number of tabs. With Holes off, Volumes asks for 3 but
            // is placed at 2, and when Holes is inserted at 2 later, Volumes moves up to 3.
            m_tabs->insertTab(std::min(index, m_tabs->count()), page, text);
            m_tabs->setCurrentWidget(page);
        } else if (!show) {
            // Removing a tab does not delete its page, so the contents are still there when the
            // box is checked again.
            const int at = m_tabs->indexOf(page);
            if (at >= 0)
                m_tabs->removeTab(at);
        }
    };
    // The Holes page starts out of the tab widget with its flag set to what is to be shown.
    if (m_tabs->indexOf(m_tabHoles) < 0)
        m_tabHoles->setProperty("Visible", false);
    // Holes goes first, so that Volumes finds it in place and lands behind it.
    place(m_tabHoles, m_cbHoles->isChecked(), 2, QStringLiteral("Holes"));
    place(m_tabVolumes, m_cbVolumes->isChecked(), 3, QStringLiteral("Volumes"));
    // The flags are updated only now, because place compares the wanted state with the previous
    // one.
    m_tabHoles->setProperty("Visible", m_cbHoles->isChecked());
    m_tabVolumes->setProperty("Visible", m_cbVolumes->isChecked());
}

// Searches only while m_holes has no valid time. Hiding the page and showing it again reuses the
// earlier result. A failed search has unchecked the box, so updateTabs then leaves the page out.
void DiaStatistics::OnShowHoles()
{
    if (m_cbHoles->isChecked() && !m_holes.time.isValid()) {
        beginBusy(true);
        searchHoles();
        endBusy();
        writeSummaryAndHoles();
    }
    updateTabs();
}

// Works like OnShowHoles, but the summary is not rewritten, since it is made from the statistics
// and the holes alone.
void DiaStatistics::OnShowVolumes()
{
    if (m_cbVolumes->isChecked() && !m_volumesComputed) {
        beginBusy(true);
        computeVolumes();
        endBusy();
    }
    updateTabs();
}

QString DiaStatistics::summaryText() const
{
    return m_summary->toPlainText();
}

// Refills the summary, the holes text and the holes table from the current results. It also
// reorders m_holes, which the export and the clipboard text read later.
void DiaStatistics::writeSummaryAndHoles()
{
    m_summary->clear();
    for (const StatisticsReport::Line &line : m_report.summary(m_statistics, m_holes)) {
        // Headings get bold tags around them, so their own text is escaped first to keep a
        // character such as < from being read as markup.
        if (line.heading)
            m_summary->append(QStringLiteral("<b>") + line.text.toHtmlEscaped() + QStringLiteral("</b>"));
        else
            m_summary->append(line.text.toHtmlEscaped());
    }
    m_holesText->clear();
    for (const QString &line : m_report.holesText(m_holes))
        m_holesText->appendPlainText(line);
    // Appending can leave the view at the last line, so the cursor goes back to the top.
    m_holesText->moveCursor(QTextCursor::Start);
    // Sorts the stored holes and not a copy, so the table, the exported file and the clipboard
    // text list them in the same order, largest first.
    m_holes.sortBySizeDescending();
    const std::vector<QStringList> rows = StatisticsReport::holeRows(m_holes, m_grid);
    m_holesTable->clear();
    m_holesTable->setColumnCount(4);
    // The labels must come after clear, which also removes the headers, and after the column
    // count, since only existing columns can take a label.
    m_holesTable->setHorizontalHeaderLabels({ QStringLiteral("ID:"), QStringLiteral("Cells:"),
        QStringLiteral("E:"), QStringLiteral("N:") });
    m_holesTable->setRowCount(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r) {
        // The table takes ownership of the items and deletes them at the next clear.
        for (int c = 0; c < rows[size_t(r)].size(); ++c)
            m_holesTable->setItem(r, c, new QTableWidgetItem(rows[size_t(r)][c]));
    }
}

// Draws the histogram of the chosen attribute and the line of figures below it. It is run by the
// combo box and by ReadStatistics once there are new statistics.
void DiaStatistics::OnChangeProperty(int index)
{
    // The attribute number is stored with the entry, so it does not depend on the entry's place in
    // the list.
    const int attribute = m_property->itemData(index).toInt();
    // This also deletes the bars of the previous attribute, which the plot owns. For an attribute
    // without data the plot therefore ends up empty.
    m_plot->clearPlottables();
    const GridAreaStatistics::Range range = m_statistics.range(attribute);
    if (!range.found) {
        m_attributeStatistics->setText(QStringLiteral("No Data"));
        m_plot->replot();
        return;
    }
    const int decimals = attribute == GridAreaStatistics::HitCount ? 0 : 2;
    m_attributeStatistics->setText(QStringLiteral("Mean: %1, Minimum: %2, Maximum: %3")
                                       .arg(m_statistics.mean(attribute), 0, 'f', decimals)
                                       .arg(range.min, 0, 'f', decimals)
                                       .arg(range.max, 0, 'f', decimals));
    const double width = GridAreaStatistics::binWidth(attribute);
    // The bars register with the plot through their axes, and the plot owns them from then on.
    // There are two sets because each has a single colour.
    auto *green = new QCPBars(m_plot->xAxis, m_plot->yAxis);
    green->setWidth(width);
    green->setPen(QPen(QColor(150, 222, 0)));
    green->setBrush(QColor(150, 222, 0, 70));
    auto *red = new QCPBars(m_plot->xAxis, m_plot->yAxis);
    red->setWidth(width);
    red->setPen(QPen(QColor(250, 0, 0)));
    red->setBrush(QColor(250, 0, 0, 70));
    // Every bin from the lowest to the highest value; empty bins add nothing.
    const long long first = llround(range.min / width);
    const long long last = llround(range.max / width);
    // At most 100000 bins are visited, so one extreme value cannot stall the drawing. With a width
    // of 0.01 that covers a span of 1000 above the lowest value, and higher bins are not drawn.
    for (long long k = first; k <= last && k - first < 100000; ++k) {
        const GridAreaStatistics::HistogramHit hit = m_statistics.histogramAt(attribute, double(k) * width);
        if (!hit.found || hit.binCount == 0)
            continue;
        // Only hit counts can turn red. With an ExcludeHitCount of 3, the bars for 1 and 2 are red
        // and those from 3 on are green.
        const bool below = attribute == GridAreaStatistics::HitCount
            && hit.binValue < m_report.rules.ExcludeHitCount;
        (below ? red : green)->addData(hit.binValue, hit.binCount);
    }
    m_plot->yAxis->setLabel(QStringLiteral("Grid Cells"));
    m_plot->setInteractions(QCP::iRangeDrag | QCP::iRangeZoom);
    m_plot->rescaleAxes();
    m_plot->replot();
}

// Turns the mouse position into a value on the axis and snaps it to the bin width, so that it asks
// for the same bins that OnChangeProperty drew.
void DiaStatistics::OnMouseMovePlot(QMouseEvent *event)
{
    const int attribute = m_property->currentData().toInt();
    const double width = GridAreaStatistics::binWidth(attribute);
    const double x = Tvl::Math::roundToStep(m_plot->xAxis->pixelToCoord(event->pos().x()), width);
    const GridAreaStatistics::HistogramHit hit = m_statistics.histogramAt(attribute, x);
    if (!hit.found) {
        m_cursor->setText(QStringLiteral("No Data"));
        return;
    }
    // Bin value, number of cells and the share below, for example 1.500,12 (40.0%).
    m_cursor->setText(QStringLiteral("%1,%2 (%3%)")
                          .arg(hit.binValue, 0, 'f', 3)
                          .arg(hit.binCount)
                          .arg(hit.percentBelow, 0, 'f', 1));
}

void DiaStatistics::tell(const QString &text)
{
    m_prompt->inform(QMessageBox::Information, QStringLiteral("Export Holes"), text);
}

// Writes the holes in the order of the table, separated by commas. An empty path means that no
// file was chosen, and the method ends without a message.
void DiaStatistics::OnClickedExportHoles()
{
    if (m_holes.holes.empty())
        return;
    const QString proposed = m_exportFolder + QStringLiteral("/ExportHoles.txt");
    const QString path
        = m_files->saveFile(QStringLiteral("Select a file name to export the ASCII data to"),
            proposed, QStringLiteral("Text Files (*.txt)"));
    if (path.isEmpty())
        return;
    // The whole text is put together in memory first, so the file is replaced in one call and a
    // failure is reported once, with its reason. Lines end in CR LF on every platform.
    QByteArray bytes;
    for (const QString &line : StatisticsReport::holeLines(m_holes, m_grid, QStringLiteral(",")))
        bytes += (line + QStringLiteral("\r\n")).toLatin1();
    QString error;
    if (!Tvl::Util::replaceFile(path, bytes, &error)) {
        tell(QStringLiteral("The holes could not be exported to ") + path + QStringLiteral(": ")
            + error);
        return;
    }
    tell(QStringLiteral("Exported to file successfully\n"));
}

// Uses the same lines as the export but with tabs between the fields, so that a paste into a
// spreadsheet falls into columns.
void DiaStatistics::OnClickedCopyClipboardHoles()
{
    if (m_holes.holes.empty())
        return;
    QString text;
    for (const QString &line : StatisticsReport::holeLines(m_holes, m_grid, QStringLiteral("\t")))
        text += line + QLatin1Char('\n');
    QApplication::clipboard()->setText(text);
    tell(QStringLiteral("Exported to Clipboard successfully\n"));
}

// Cancels the current phase, if one was ever started, and stores the state of the dialog before
// closing.
void DiaStatistics::reject()
{
    if (m_emitter) {
        m_emitter->Cancel();
        QThread::msleep(1);
    }
    QSettings settings;
    // The page is stored by its index, which means something only together with the two check
    // boxes. With Holes off, index 2 is Volumes, and the constructor restores the boxes before it
    // selects the page.
    settings.setValue(Group + QStringLiteral("CurrentPage"), m_tabs->currentIndex());
    settings.setValue(Group + QStringLiteral("geometry"), saveGeometry());
    settings.setValue(Group + QStringLiteral("ShowHoles"), m_cbHoles->isChecked());
    settings.setValue(Group + QStringLiteral("ShowVolumes"), m_cbVolumes->isChecked());
    QDialog::reject();
}
