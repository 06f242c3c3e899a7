/*
 * Lets the user load a drawing or area file, choose lines in a list or in the preview, and hands
 * the chosen ones out with their names. A file's lines become curves of the plot, and the list is
 * then built from those curves; the dialog keeps no other copy of the geometry. Check marks and
 * curve selection hold the same choice: a change in the list is applied to the plot, a pick in the
 * plot rebuilds the list. The import reads the plot's selection, so each handler has to leave both
 * in step.
 */
#include "decode/widgets/cad/DiaImportCad.h"

#include "decode/widgets/cad/CadObjectNamer.h"
#include "decode/widgets/cad/CadPreviewPlot.h"
#include "geodesy/GdalDrivers.h"
#include "geodesy/GeoTransform.h"
#include "geodesy/cad/CadFileReader.h"
#include "util/FilePaths.h"
#include "util/areas/CadObjectCollection.h"
#include "util/areas/TvlGeometryCollection.h"
#include "util/widgets/AppProgress.h"
#include "util/widgets/ProgressEmitter.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

// Resource bundles must be named outside any namespace.
static void initDecodeWidgetBundle()
{
    Q_INIT_RESOURCE(DecodeWidgetResources);
}

namespace Tvl::SharedWidgets {

namespace {

const QString keyGeometry = QStringLiteral("DiaImportCad/geometry");
const QString keySplitter1 = QStringLiteral("DiaImportCad/splitterSize1");
const QString keySplitter2 = QStringLiteral("DiaImportCad/splitterSize2");
const QString keyNamingRule = QStringLiteral("DiaImportCad/NamingRule");

// Ends the application's progress display when the load is done, however it ends.
class ProgressScope
{
public:
    // beginProgressSimple() may give null, which the methods below take as a display that shows
    // nothing and never asks to stop.
    explicit ProgressScope(const QString &title)
        : m_progress(AppUtil::beginProgressSimple(title, true))
    { }
    ~ProgressScope()
    {
        if (m_progress)
            AppUtil::endProgress();
    }
    ProgressScope(const ProgressScope &) = delete;
    ProgressScope &operator=(const ProgressScope &) = delete;

    Util::IProgress *get() const { return m_progress; }
    void setText(const QString &text)
    {
        if (m_progress)
            m_progress->setText(text);
    }
    // True when the user asked to stop.
    bool report(int percent) { return m_progress && m_progress->setProgress(percent); }

private:
    AppUtil::ProgressEmitter *m_progress;
};

// Converts every vertex of the objects' lines in place. A vertex that does not convert is left
// out rather than kept at (0, 0, 0), and a line left with fewer than minPoints vertices goes
// as a whole; each loss gives one note naming the line and the vertex.
QStringList convertGeographicLines(
    std::vector<Util::CadObject> &objects, GDALWrapper::GeoTransform &transform, int minPoints)
{
    QStringList notes;
    for (std::size_t k = 0; k < objects.size(); ++k) {
        Util::CadObject &object = objects[k];
        // Unnamed objects go by their place in the list, which holds because objects stay in it
        // even when they lose all lines.
        const QString name = object.name.isEmpty()
            ? QCoreApplication::translate("DiaImportCad", "Line %1 of the file").arg(k + 1)
            : QCoreApplication::translate("DiaImportCad", "Line \"%1\"").arg(object.name);
        const std::size_t parts = object.lines.size();
        std::size_t part = 0;
        // part counts erased lines as well, so part 3 is still called part 3 after part 1 has
        // gone; the iterator moves in the body because erase() already returns the next line.
        for (auto line = object.lines.begin(); line != object.lines.end(); ++part) {
            const QString lineName = parts > 1
                ? QCoreApplication::translate("DiaImportCad", "%1, part %2").arg(name).arg(part + 1)
                : name;
            Math::PolyLine3D kept;
            for (uint32_t i = 0; i < line->count(); ++i) {
                Math::Point3D point = line->at(i);
                if (transform.transform(point))
                    kept.addPoint(point);
                else
                    notes << QCoreApplication::translate("DiaImportCad",
                        "%1: vertex %2 does not convert into the target CRS and is left out.")
                                 .arg(lineName)
                                 .arg(i + 1);
            }
            // A line that lost nothing stays even when it is short. With minPoints 3, a line of 4
            // that loses one vertex keeps 3 and stays, while one that loses two is left out; max()
            // makes a line that lost all its vertices go whatever the limit.
            if (kept.count() < line->count() && kept.count() < uint32_t(std::max(1, minPoints))) {
                notes << QCoreApplication::translate(
                    "DiaImportCad", "%1: too few vertices are left, the line is left out.")
                             .arg(lineName);
                line = object.lines.erase(line);
            } else {
                *line = std::move(kept);
                ++line;
            }
        }
    }
    return notes;
}

// At most a screenful of notes; the rest are counted.
QString conversionMessage(const QStringList &notes)
{
    // 25 notes give 20 lines and then "... and 5 more."
    constexpr int shown = 20;
    QStringList lines = notes.mid(0, shown);
    if (notes.size() > shown)
        lines << QCoreApplication::translate("DiaImportCad", "... and %1 more.")
                     .arg(notes.size() - shown);
    return QCoreApplication::translate(
               "DiaImportCad", "Some vertices do not convert into the target CRS:")
        + QLatin1Char('\n') + lines.join(QLatin1Char('\n'));
}

} // namespace

DiaImportCad::DiaImportCad(
    const QString &lastFileName, const Math::CRSDef &targetCrs, int minPoints, QWidget *parent)
    : QDialog(parent)
    , m_lastFileName(lastFileName)
    , m_minPoints(std::max(1, minPoints))
    , m_targetCrs(targetCrs)
{
    // Done before buildForm(), which loads the window icon from a resource path.
    initDecodeWidgetBundle();
    buildForm();
    m_namingRule->setMinimumHeight(m_selectAll->sizeHint().height());
    // A limit of 3 reads "points > 2 only" in the title.
    if (m_minPoints > 1) {
        m_groupSettings->setTitle(m_groupSettings->title() + tr(" (polyline points > ")
            + QString::number(m_minPoints - 1) + tr(" only)"));
    }

    connect(m_buttons, &QDialogButtonBox::accepted, this, &DiaImportCad::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &DiaImportCad::reject);
    connect(m_browse, &QPushButton::pressed, this, &DiaImportCad::OnBrowseFile);
    connect(m_selectAll, &QPushButton::pressed, this, &DiaImportCad::OnSelectAll);
    connect(m_selectNone, &QPushButton::pressed, this, &DiaImportCad::OnSelectNone);
    connect(m_plot, &CadPreviewPlot::OnSelectionChanged, this, &DiaImportCad::OnSelectionChanged);
    m_plot->setMultiSelect(true);
    m_buttons->button(QDialogButtonBox::Ok)->setText(tr("Import"));
    // With the list still empty this disables Import and the selection buttons.
    updateCount();

    // The name only proposes the file: nothing is loaded until the question is answered, and No
    // clears it again.
    if (!lastFileName.isEmpty() && QFileInfo::exists(lastFileName)) {
        m_fileName->setText(lastFileName);
        // Late enough for the dialog to be on screen when the question comes.
        QTimer::singleShot(250, this, &DiaImportCad::OnAskLoadLastFile);
    }
    // Needs the splitter and the combo box that buildForm() made, and fills the latter with its
    // rules.
    readSettings();
}

DiaImportCad::~DiaImportCad() = default;

void DiaImportCad::buildForm()
{
    setObjectName(QStringLiteral("DiaImportCad"));
    setWindowTitle(tr("Import Selected Area(s) from CAD"));
    setAccessibleDescription(tr("Import CAD"));
    setWindowIcon(QIcon(QStringLiteral(":/TvlGeo/Resources/ImportCad.png")));

    auto *fileGroup = new QGroupBox(tr("Selected CAD file"), this);
    fileGroup->setObjectName(QStringLiteral("groupBox"));
    m_fileName = new QLineEdit(fileGroup);
    m_fileName->setObjectName(QStringLiteral("edtCadFileName"));
    m_fileName->setReadOnly(true);
    m_browse = new QPushButton(tr("Browse..."), fileGroup);
    m_browse->setObjectName(QStringLiteral("btnBrowse"));
    auto *fileRow = new QHBoxLayout(fileGroup);
    fileRow->addWidget(m_fileName);
    fileRow->addWidget(m_browse);

    m_groupSettings = new QGroupBox(tr("CAD Contents"), this);
    m_groupSettings->setObjectName(QStringLiteral("groupSettings"));
    m_splitter = new QSplitter(Qt::Vertical, m_groupSettings);
    m_splitter->setObjectName(QStringLiteral("splitter"));
    m_splitter->setOpaqueResize(true);
    m_splitter->setChildrenCollapsible(false);
    m_objects = new QListWidget(m_splitter);
    m_objects->setObjectName(QStringLiteral("widgetCadObjects"));
    m_objects->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The check marks are the choice here; highlighted rows would be a second one without effect.
    m_objects->setSelectionMode(QAbstractItemView::NoSelection);
    QSizePolicy listPolicy = m_objects->sizePolicy();
    listPolicy.setVerticalStretch(1);
    m_objects->setSizePolicy(listPolicy);
    m_plot = new CadPreviewPlot(m_splitter);
    m_plot->setObjectName(QStringLiteral("widgetPlot"));
    m_plot->setMinimumHeight(100);
    m_splitter->addWidget(m_objects);
    m_splitter->addWidget(m_plot);
    m_selection = new QLabel(tr("Selected 0 Polyline(s) "), m_groupSettings);
    m_selection->setObjectName(QStringLiteral("lbSelection"));
    auto *contents = new QVBoxLayout(m_groupSettings);
    contents->addWidget(m_splitter);
    contents->addWidget(m_selection);

    m_selectAll = new QPushButton(tr("Select All"), this);
    m_selectAll->setObjectName(QStringLiteral("butSelectAll"));
    m_selectNone = new QPushButton(tr("Select None"), this);
    m_selectNone->setObjectName(QStringLiteral("butSelectNone"));
    m_namingRule = new QComboBox(this);
    m_namingRule->setObjectName(QStringLiteral("cmbNamingRule"));
    m_namingRule->setToolTip(tr("Set the naming convention for the imported polylines"));
    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_buttons->setObjectName(QStringLiteral("buttonBox"));
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_selectAll);
    bottom->addWidget(m_selectNone);
    bottom->addStretch();
    bottom->addWidget(m_namingRule);
    bottom->addWidget(m_buttons);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(fileGroup);
    layout->addWidget(m_groupSettings, 1);
    layout->addLayout(bottom);

    setTabOrder(m_fileName, m_browse);
    setTabOrder(m_browse, m_objects);
    setTabOrder(m_objects, m_selectAll);
    setTabOrder(m_selectAll, m_selectNone);
    resize(720, 560);
}

void DiaImportCad::readSettings()
{
    QSettings settings;
    restoreGeometry(settings.value(keyGeometry).toByteArray());
    // Without a saved split the preview starts as high as the list, not at its minimum.
    m_splitter->setSizes({ 240, 240 });
    // Both sizes are written together, so one key tells whether there is a saved split.
    if (settings.contains(keySplitter1)) {
        m_splitter->setSizes(
            { settings.value(keySplitter1).toInt(), settings.value(keySplitter2).toInt() });
    }
    // The item data is the rule number CadObjectNamer expects, and this number rather than the row
    // is saved.
    m_namingRule->addItem(tr("Use Polyline Name"), 0);
    m_namingRule->addItem(tr("Use Layer Name"), 1);
    m_namingRule->addItem(tr("Use Polyline + Layer Name"), 2);
    // A stored number that matches no rule gives -1, which falls back to the first entry.
    const int index = m_namingRule->findData(settings.value(keyNamingRule, 0).toInt());
    m_namingRule->setCurrentIndex(std::max(0, index));
}

void DiaImportCad::writeSettings() const
{
    QSettings settings;
    settings.setValue(keyGeometry, saveGeometry());
    const QList<int> sizes = m_splitter->sizes();
    settings.setValue(keySplitter1, sizes.value(0));
    settings.setValue(keySplitter2, sizes.value(1));
    settings.setValue(keyNamingRule, namingRule());
}

// Takes effect with the next file loaded: curves already drawn keep the colour they were added
// with.
void DiaImportCad::setColors(const QColor &lineColour, const QColor &backgroundColour)
{
    m_lineColour = lineColour;
    m_backgroundColour = backgroundColour;
}

// Empty after a failed or cancelled load; before the question about the last file is answered it
// holds that file's name.
QString DiaImportCad::fileName() const
{
    return m_fileName->text();
}

int DiaImportCad::namingRule() const
{
    return m_namingRule->currentData().toInt();
}

void DiaImportCad::accept()
{
    writeSettings();
    QDialog::accept();
}

// Geometry, split and naming rule are kept after Cancel too, and closing the window also ends
// here.
void DiaImportCad::reject()
{
    writeSettings();
    QDialog::reject();
}

// Empty when the user cancels. The preferred filter only preselects; what the user picks instead
// is not passed on.
QString DiaImportCad::chooseFile(const QString &caption, const QString &start,
    const QString &filter, const QString &preferredFilter)
{
    QString selected = preferredFilter;
    return QFileDialog::getOpenFileName(this, caption, start, filter, &selected);
}

void DiaImportCad::OnBrowseFile()
{
    const QString start = m_fileName->text().isEmpty() ? m_lastFileName : m_fileName->text();
    QStringList filters = GDALWrapper::vectorFileFilters(true, true);
    filters.append(tr("Tarvelin Area File (*.bin)"));
    const QString file
        = chooseFile(tr("Open Area File or any CAD/Vector Format as supported by GDAL/OGR"), start,
            filters.join(QStringLiteral(";;")), Util::filterForSuffix(start, filters));
    // After a cancelled dialog the path is empty and loadFile() leaves the present contents alone.
    loadFile(file);
}

void DiaImportCad::OnAskLoadLastFile()
{
    const QString path = m_fileName->text();
    // Checked again after the delay, and stricter than the constructor: a folder exists but is not
    // a file.
    if (!QFileInfo(path).isFile()) {
        m_fileName->clear();
        return;
    }
    const auto answer = QMessageBox::question(this, tr("Import CAD Data"),
        tr("Load CAD Data from last used file:\n '") + path + QStringLiteral("' ?"),
        QMessageBox::Yes | QMessageBox::No);
    if (answer == QMessageBox::Yes)
        loadFile(path);
    else
        m_fileName->clear();
}

// Replaces the contents of the plot and the list with those of the file. True only for a file read
// to the end with at least one object. The messages come last, when the list is filled and the
// readers' progress display has ended.
bool DiaImportCad::loadFile(const QString &path)
{
    if (path.isEmpty())
        return false;
    m_plot->setViewInteractions(true, true, true);
    m_plot->setMultiSelect(true);
    // Ids are taken from the number of plottables, so without this the new curves would be
    // numbered on from the old ones.
    m_plot->clearPlottables();
    m_plot->setBackgroundColor(m_backgroundColour);

    bool cancelled = false;
    QStringList conversionNotes;
    QString readError;
    // The suffix decides, not the filter chosen in the dialog, and AREA.BIN counts as bin.
    const bool read = QFileInfo(path).suffix().toLower() == QStringLiteral("bin")
        ? readAreaFile(path, cancelled, readError)
        : readCadFile(path, cancelled, conversionNotes);
    const bool ok = read && !cancelled;

    m_plot->zoomAllWithMargin(0.0);
    m_plot->replot();
    if (ok)
        m_fileName->setText(path);
    else
        m_fileName->clear();
    // Also after a failure, so the list shows just the curves the plot holds, for example those
    // drawn before the user stopped.
    refillList();
    updateCount();
    if (!conversionNotes.isEmpty())
        QMessageBox::warning(this, tr("Import CAD Data"), conversionMessage(conversionNotes));
    if (!ok)
        QMessageBox::critical(this, tr("Import CAD Data"),
            tr("Failed to read CAD file")
                + (readError.isEmpty() ? QString() : QStringLiteral("\n%1: %2").arg(path, readError)));
    return ok;
}

// Reads the drawing, converts it where needed and adds its curves. A cancel while drawing still
// returns true with cancelled set, so the caller has to look at both.
bool DiaImportCad::readCadFile(const QString &path, bool &cancelled, QStringList &conversionNotes)
{
    ProgressScope progress(tr("Reading CAD File..."));
    Util::CadObjectCollection drawing;
    drawing.objects.reserve(1000);
    GDALWrapper::CadFileReader reader(path, &drawing, m_minPoints, true);
    const bool read = reader.read(progress.get());
    // GML and KML coordinates are taken as WGS 84 and converted; other formats are drawn as the
    // reader gave them, and so are these when no target is set.
    if (read && reader.isGmlOrKml() && m_targetCrs.kind != Math::CRSDef::KindNone) {
        GDALWrapper::GeoTransform transform(Math::CRSDef::wgs84(), m_targetCrs, 1);
        conversionNotes = convertGeographicLines(drawing.objects, transform, m_minPoints);
    }
    progress.setText(tr("Fill Drawing..."));
    progress.report(0);
    const std::size_t count = drawing.objects.size();
    for (std::size_t k = 0; read && k < count; ++k) {
        const Util::CadObject &object = drawing.objects[k];
        // An object of several lines (holes, parts) is shown by its last one.
        if (!object.lines.empty())
            addCurve(object.lines.back(), object.name, object.layer);
        // With 200 objects, k 50 reports 25 percent. An empty drawing does not get here, so count
        // is not 0.
        if (progress.report(static_cast<int>(100 * k / count))) {
            cancelled = true;
            break;
        }
    }
    return read && count > 0;
}

// Unlike GML or KML, an area file is not converted here, and its curves are added with an empty
// layer, which the list then leaves out.
bool DiaImportCad::readAreaFile(const QString &path, bool &cancelled, QString &error)
{
    ProgressScope progress(tr("Reading bin File..."));
    Util::TvlGeometryCollection areas;
    areas.reserve(50);
    if (!areas.loadFromFile(path, &error))
        return false;
    progress.setText(tr("Fill Drawing..."));
    progress.report(0);
    const std::size_t count = areas.count();
    for (std::size_t k = 0; k < count; ++k) {
        const Util::GeometryEntry &entry = areas.entries()[k];
        if (!entry.line.isEmpty())
            addCurve(entry.line, entry.name, QString());
        if (progress.report(static_cast<int>(100 * k / count))) {
            cancelled = true;
            break;
        }
    }
    return count > 0;
}

void DiaImportCad::addCurve(const Math::PolyLine3D &line, const QString &name, const QString &layer)
{
    // Short lines take no id: if only the third of four is dropped, the fourth gets id 3.
    if (line.count() < static_cast<uint32_t>(m_minPoints))
        return;
    m_plot->addLine(line, name, layer, m_plot->plottableCount() + 1, m_lineColour);
}

// Shared by the list and the import, so an unnamed curve is Poly 3 at position 2 in both.
QString DiaImportCad::curveName(int position) const
{
    const QCPCurve *curve = m_plot->curveAt(position);
    const QString name = curve ? curve->name() : QString();
    return name.isEmpty() ? QString::asprintf("Poly %d", position + 1) : name;
}

void DiaImportCad::refillList()
{
    // Setting flags and check states sends itemChanged, and its handler would deselect a curve
    // whose row is not ticked yet, before the state is read from it.
    disconnect(m_objects, &QListWidget::itemChanged, this, &DiaImportCad::OnItemChanged);
    m_objects->clear();
    const QChar tab = QLatin1Char('\t');
    for (int p = 0; QCPCurve *curve = m_plot->curveAt(p); ++p) {
        const QSharedPointer<QCPCurveDataContainer> data = curve->data();
        const double x = data->isEmpty() ? 0.0 : data->constBegin()->key;
        const double y = data->isEmpty() ? 0.0 : data->constBegin()->value;
        const QString name = curveName(p);
        QString text = QString::asprintf("#%3d", p + 1) + tab
            + QString::asprintf("%5d Points", data->size()) + tab + QString::asprintf("E:%10.2f", x)
            + tab + QString::asprintf("N:%10.2f", y) + tab + tr("Name:") + name;
        // Keeps the layer column aligned after short names.
        if (name.size() < 5)
            text += QStringLiteral("   ");
        const QString layer = curve->property("TVL_Layer").toString();
        if (!layer.isEmpty())
            text += tab + tr("Layer:") + layer;
        auto *item = new QListWidgetItem(text, m_objects);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(CadPreviewPlot::isCurveSelected(curve) ? Qt::Checked : Qt::Unchecked);
        // Handlers find the curve through this position, which holds as long as no curve is added
        // or removed without a refill.
        item->setData(Qt::UserRole, p);
    }
    connect(m_objects, &QListWidget::itemChanged, this, &DiaImportCad::OnItemChanged);
}

// The list leads here: curves are selected or cleared after the check marks. Setting the selection
// by code does not raise OnSelectionChanged, so no loop arises.
void DiaImportCad::applyListToPreview()
{
    for (int i = 0; i < m_objects->count(); ++i) {
        const QListWidgetItem *item = m_objects->item(i);
        CadPreviewPlot::setCurveSelected(
            m_plot->curveAt(item->data(Qt::UserRole).toInt()), item->checkState() == Qt::Checked);
    }
    m_plot->replot();
    updateCount();
}

// Counts check marks, not selected curves, so it has to follow any change to the list. Import
// stays disabled until one is ticked.
void DiaImportCad::updateCount()
{
    int ticked = 0;
    for (int i = 0; i < m_objects->count(); ++i) {
        if (m_objects->item(i)->checkState() == Qt::Checked)
            ++ticked;
    }
    m_buttons->button(QDialogButtonBox::Ok)->setEnabled(ticked > 0);
    m_selection->setText(tr("Selected ") + QString::number(ticked) + tr(" Polylines"));
    const bool any = m_objects->count() > 0;
    m_selectAll->setEnabled(any);
    m_selectNone->setEnabled(any);
    m_namingRule->setEnabled(any);
}

void DiaImportCad::OnItemChanged(QListWidgetItem * /*item*/)
{
    applyListToPreview();
}

void DiaImportCad::OnSelectAll()
{
    // Otherwise each tick would run OnItemChanged() and redraw the whole plot, 1000 times for 1000
    // rows. With that handler silent, the curves are set here directly, followed by one redraw.
    const QSignalBlocker blocker(m_objects);
    for (int i = 0; i < m_objects->count(); ++i) {
        QListWidgetItem *item = m_objects->item(i);
        item->setCheckState(Qt::Checked);
        CadPreviewPlot::setCurveSelected(m_plot->curveAt(item->data(Qt::UserRole).toInt()), true);
    }
    m_plot->replot();
    updateCount();
}

void DiaImportCad::OnSelectNone()
{
    // Blocked as in OnSelectAll(), so unticking the rows costs one redraw.
    const QSignalBlocker blocker(m_objects);
    for (int i = 0; i < m_objects->count(); ++i) {
        QListWidgetItem *item = m_objects->item(i);
        item->setCheckState(Qt::Unchecked);
        CadPreviewPlot::setCurveSelected(m_plot->curveAt(item->data(Qt::UserRole).toInt()), false);
    }
    m_plot->replot();
    updateCount();
}

// The preview leads here: the list is rebuilt so that its ticks match the curves now selected. Ids
// start at 1, so -1 cannot be a curve.
void DiaImportCad::OnSelectionChanged(int /*nType*/, QString /*sNameObject*/, int nID)
{
    // A click on empty space keeps the choice the list holds.
    if (nID == -1) {
        applyListToPreview();
        return;
    }
    refillList();
    updateCount();
}

// Fills both lists in step, so names[i] belongs to lines[i]. Heights are 0, as the curves hold
// none.
void DiaImportCad::importObjects(std::vector<Math::PolyLine3D> &lines, QStringList &names) const
{
    // A new namer for each call starts the layer numbers afresh, so importing the same choice
    // again gives the same names.
    CadObjectNamer namer(namingRule());
    lines.clear();
    names.clear();
    for (int p = 0; const QCPCurve *curve = m_plot->curveAt(p); ++p) {
        // Left out before the namer is asked, so curves not chosen use up no number.
        if (!CadPreviewPlot::isCurveSelected(curve))
            continue;
        names.append(namer.next(curve->property("TVL_Layer").toString(), curveName(p)));
        Math::PolyLine3D line;
        for (auto it = curve->data()->constBegin(); it != curve->data()->constEnd(); ++it)
            line.addPoint(Math::Point3D(it->key, it->value, 0.0));
        lines.push_back(std::move(line));
    }
}

} // namespace Tvl::SharedWidgets
