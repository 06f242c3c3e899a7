/*
 * Edits the settings of a profile display in a dialog with a reference box and tabs for options,
 * layers, measurements and cables. setSettings spreads a record over the widgets and getSettings
 * builds a new one from them, so between the two calls the widgets themselves hold the state.
 * Measurements can end at a layer, so a change in the layer table emits layersMajorModified, whose
 * handler rebuilds the list of possible ends and refills the measurement table. The form and the
 * grid layer names must exist before setSettings runs. Window geometry and the last tab are kept
 * in QSettings however the dialog is closed.
 */
#include "displays/profile/DiaSetupProfileWidget.h"

#include "onlinegrid/GridHandling.h"
#include "surveyconfig/OffsetLocation.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "widgets/combos/QCheckComboBox.h"
#include "widgets/grid/GridCtrl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace Display {

namespace {

using Tvl::SurveyConfig::eVehicleType;

// The constructor reads from this group and saveState writes to it.
const QString settingsGroup = QStringLiteral("DiaSetupProfileDisplay");
// The values index the icon and name arrays in buildForm as well as m_layerButtons, so the order
// here and there must stay the same.
enum Button
{
    Add = 0,
    Remove = 1,
    Clone = 2,
    Up = 3,
    Down = 4
};

// A combo box's item with that data, or its first.
void selectData(QComboBox *box, const QVariant &data)
{
    // findData gives -1 for unknown data. A tracking tolerance of 30, for example, is not among 0,
    // 10, 25 and 40, so the first item is chosen and getSettings later returns 0. In an empty box
    // nothing gets selected, and its data reads as 0.
    const int index = box->findData(data);
    box->setCurrentIndex(index < 0 ? 0 : index);
}

struct Location
{
    int id;
    QString name;
};

// Lists the offsets vehicle by vehicle in configuration order. That order matters to fillCables,
// which falls back to the first and last entries.
std::vector<Location> offsetLocations(const Tvl::SurveyConfig::SurveyConfiguration &config)
{
    std::vector<Location> list;
    // With more than one vehicle the same offset name can occur twice, so the vehicle name goes in
    // front, as in Ship-Antenna. A single vehicle needs no prefix.
    const bool several = config.vehicles.size() > 1;
    for (const Tvl::SurveyConfig::Vehicle &vehicle : config.vehicles) {
        for (const Tvl::SurveyConfig::OffsetLocation &location : vehicle.getOffsets()) {
            const QString name = several ? vehicle.getName() + QLatin1Char('-') + location.getName()
                                         : location.getName();
            list.push_back({ location.getId(), name });
        }
    }
    return list;
}

} // namespace

// The configuration is borrowed, not copied, and may be null. It is read again whenever layers
// change or defaults are restored, so it must outlive the dialog.
DiaSetupProfileWidget::DiaSetupProfileWidget(const sProfileSettings &settings,
    const Tvl::SurveyConfig::SurveyConfiguration *configuration, QWidget *parent)
    : QDialog(parent)
    , m_configuration(configuration)
{
    buildForm();
    // The settings are read before anything is rebuilt, because refilling the measurement table
    // discards its rows. An end at a layer is stored as a row index, so after a move it names the
    // layer that now has that row.
    connect(this, &DiaSetupProfileWidget::layersMajorModified, this, [this] {
        const sProfileSettings s = getSettings();
        rebuildMeasurementEnds(s.profiles);
        fillMeasurements(s.measurements);
    });
    // The names are taken once, when the dialog opens, and a name's position in the list is the
    // sourceIndex of a grid layer. They must be there before setSettings, which builds the layer
    // choices from them.
    const Tvl::Grid::GridLayerDefinitionList layers
        = GridHandling::instance().layerDefinitions().layers;
    for (int i = 0; i < layers.size(); ++i)
        m_gridLayerNames << layers.at(i).name;
    setSettings(settings);
    updateLayerButtons();
    QSettings stored;
    stored.beginGroup(settingsGroup);
    const QByteArray geometry = stored.value(QStringLiteral("Geometry")).toByteArray();
    // On the first run nothing is stored, and the size set in buildForm stays.
    if (!geometry.isEmpty())
        restoreGeometry(geometry);
    m_tabs->setCurrentIndex(stored.value(QStringLiteral("LastTab"), 0).toInt());
}

DiaSetupProfileWidget::~DiaSetupProfileWidget() = default;

// Creates the widgets and connections but leaves the combo boxes and tables empty; setSettings
// fills them. It runs once, first in the constructor, as the other methods use the widget pointers
// without a null check.
void DiaSetupProfileWidget::buildForm()
{
    setObjectName(QStringLiteral("DiaSetupProfileWidget"));
    setWindowTitle(tr("Setup Profile Display"));
    setWindowIcon(QIcon(QStringLiteral(":/Orvix/Resources/view-properties.png")));
    resize(640, 765);
    setSizeGripEnabled(true);
    auto *outer = new QGridLayout(this);
    outer->setObjectName(QStringLiteral("gridLayout_2"));
    outer->setSpacing(6);
    outer->setContentsMargins(11, 11, 11, 11);

    // The boxes start as children of the dialog, and the layout they are added to moves them to
    // the right parent.
    auto combo = [this](const char *name) {
        auto *box = new QComboBox(this);
        box->setObjectName(QString::fromLatin1(name));
        box->setMaxVisibleItems(25);
        return box;
    };
    auto *reference = new QGroupBox(tr("Reference"), this);
    reference->setObjectName(QStringLiteral("groupBox"));
    auto *refGrid = new QGridLayout(reference);
    refGrid->setObjectName(QStringLiteral("gridLayout_4"));
    refGrid->addWidget(new QLabel(tr("Ref. Position:"), reference), 0, 0);
    m_cmbVehicleOffset = combo("cmbVehicleOffset");
    m_cmbVehicleOffset->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    refGrid->addWidget(m_cmbVehicleOffset, 0, 1);
    refGrid->addWidget(new QLabel(tr("Ref. Bearing:"), reference), 1, 0);
    m_cmbRefBearing = combo("cmbRefBearing");
    refGrid->addWidget(m_cmbRefBearing, 1, 1);
    refGrid->addWidget(new QLabel(tr("View Point:"), reference), 2, 0);
    m_cmbViewPoint = combo("cmbViewPoint");
    refGrid->addWidget(m_cmbViewPoint, 2, 1);
    outer->addWidget(reference, 0, 0, 1, 2);

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("tabWidget"));
    auto *options = new QWidget;
    options->setObjectName(QStringLiteral("tabOptions"));
    auto *optGrid = new QGridLayout(options);
    auto *shown = new QLabel(tr("Show Vehicles:"), options);
    shown->setMinimumWidth(196);
    optGrid->addWidget(shown, 0, 0);
    m_cmbVisibleVehicles = new Tvl::Widgets::QCheckComboBox(options);
    m_cmbVisibleVehicles->setObjectName(QStringLiteral("cmbVisibleVehicles"));
    m_cmbVisibleVehicles->setMaxVisibleItems(25);
    optGrid->addWidget(m_cmbVisibleVehicles, 0, 1);
    optGrid->addWidget(new QLabel(tr("Dredge Shape:"), options), 2, 0);
    m_cmbShapeOption = combo("cmbShapeOption");
    optGrid->addWidget(m_cmbShapeOption, 2, 1);
    m_cbDrawBlade = new QCheckBox(tr("Draw Dredge Blade"), options);
    m_cbDrawBlade->setObjectName(QStringLiteral("cbDrawBlade"));
    optGrid->addWidget(m_cbDrawBlade, 3, 0);
    m_cbTrueHVScale = new QCheckBox(tr("Orthogonal Scaling"), options);
    m_cbTrueHVScale->setObjectName(QStringLiteral("cbTrueHVScale"));
    m_cbTrueHVScale->setChecked(true);
    optGrid->addWidget(m_cbTrueHVScale, 4, 0);
    m_cbTracking = new QCheckBox(tr(" Track Reference"), options);
    m_cbTracking->setObjectName(QStringLiteral("cbTracking"));
    m_cbTracking->setChecked(true);
    optGrid->addWidget(m_cbTracking, 4, 1);
    auto *tolerance = new QHBoxLayout;
    tolerance->addWidget(new QLabel(tr("Tracking Tolerance:"), options));
    m_cmbTracking = combo("cmbTracking");
    tolerance->addWidget(m_cmbTracking);
    optGrid->addLayout(tolerance, 6, 1);
    optGrid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 7, 1);
    m_tabs->addTab(options, tr("Options"));

    const char *icons[] = { ":/Orvix/Resources/edit-add-2.png",
        ":/Orvix/Resources/dialog-close.png", ":/Orvix/Resources/edit-copy-5.png",
        ":/Orvix/Resources/arrow-up-3.png", ":/Orvix/Resources/arrow-down-3.png" };
    const char *names[] = { "btnAdd", "btnRemove", "btnClone", "btnUp", "btnDown" };
    const char *suffixes[] = { "", "Meas", "Cable" };
    const char *tables[] = { "tableLayers", "tableMeas", "tableCables" };
    const char *tabNames[] = { "tabLayers", "tab", "tabCables" };
    const QString titles[] = { tr("Layers"), tr("Measurments"), tr("Cables") };
    // Holds the addresses of the member pointers, as the tables don't exist yet and the loop
    // assigns them. The order layers, measurements, cables is shared by the arrays above, the loop
    // index and the table array in onRowButton.
    Tvl::Widgets::GridCtrl **tableOf[] = { &m_tableLayers, &m_tableMeas, &m_tableCables };
    for (int t = 0; t < 3; ++t) {
        auto *page = new QWidget;
        page->setObjectName(QString::fromLatin1(tabNames[t]));
        auto *grid = new QGridLayout(page);
        auto *table = new Tvl::Widgets::GridCtrl(page);
        table->setObjectName(QString::fromLatin1(tables[t]));
        table->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        table->setEditTriggers(QAbstractItemView::AllEditTriggers);
        table->setAlternatingRowColors(false);
        table->setSelectionMode(QAbstractItemView::SingleSelection);
        table->setSelectionBehavior(QAbstractItemView::SelectRows);
        table->horizontalHeader()->setMinimumSectionSize(31);
        table->horizontalHeader()->setStretchLastSection(true);
        *tableOf[t] = table;
        grid->addWidget(table, 0, 0);
        auto *column = new QVBoxLayout;
        column->setSpacing(3);
        for (int b = 0; b < 5; ++b) {
            auto *button = new QToolButton(page);
            button->setObjectName(QString::fromLatin1(names[b]) + QLatin1String(suffixes[t]));
            button->setIcon(QIcon(QString::fromLatin1(icons[b])));
            column->addWidget(button);
            // The layer buttons are kept because updateLayerButtons switches them with the
            // selection. The buttons on the other two pages stay enabled.
            if (t == Layers)
                m_layerButtons[b] = button;
            // The tab and button numbers are captured by value, as the loop variables are gone by
            // the time of a click.
            connect(button, &QToolButton::clicked, this, [this, t, b] { onRowButton(t, b); });
        }
        column->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
        grid->addLayout(column, 0, 1);
        m_tabs->addTab(page, titles[t]);
        // Connected after the page's buttons are made: updateLayerButtons uses the layer buttons
        // unchecked, and they are complete once the first pass gets here. qOverload picks the
        // selectionChanged without arguments, since item views have another of that name.
        connect(table, qOverload<>(&Tvl::Widgets::GridCtrl::selectionChanged), this,
            &DiaSetupProfileWidget::updateLayerButtons);
    }
    connect(m_tableLayers, &Tvl::Widgets::GridCtrl::cellEdited, this,
        [this](int row, int column, const QVariant &) { onLayerEdited(row, column); });
    outer->addWidget(m_tabs, 1, 0, 1, 2);

    auto *buttons = new QDialogButtonBox(
        QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::RestoreDefaults, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    outer->addWidget(buttons, 3, 0);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Restore Defaults has the reset role and raises neither accepted nor rejected, so it is
    // caught through clicked and leaves the dialog open.
    connect(buttons, &QDialogButtonBox::clicked, this, [this, buttons](QAbstractButton *button) {
        if (buttons->buttonRole(button) == QDialogButtonBox::ResetRole)
            restoreDefaults();
    });
}

QString DiaSetupProfileWidget::layerText(int type, int index, double heightOffset) const
{
    QString text;
    switch (type) {
    case sProfileLayer::GridLayer:
        return tr("Grid - ")
            + (index >= 0 && index < m_gridLayerNames.size() ? m_gridLayerNames.at(index)
                                                             : QStringLiteral("??"));
    case sProfileLayer::SafetyLine:
        text = tr("Safety Line");
        break;
    case sProfileLayer::WaterLine:
        text = tr("Water Line");
        break;
    default:
        return QStringLiteral("??");
    }
    // A safety line with an offset of 2.5 reads "Safety Line (2.50)"; with an offset of 0 the
    // bracket is left out.
    if (heightOffset != 0.0)
        text += QStringLiteral(" (") + QString::number(heightOffset, 'f', 2) + QLatin1Char(')');
    return text;
}

// Every box is cleared before it is filled, because restoreDefaults calls this again on a dialog
// already in use. Without a configuration, the boxes for positions, bearings and vehicles get no
// entries from it.
void DiaSetupProfileWidget::setSettings(const sProfileSettings &s)
{
    m_cmbTracking->clear();
    m_cmbTracking->addItem(tr("Relative Motion"), 0);
    // Only %1 is replaced and the second percent sign stays, so 25 gives "25%". The number itself
    // is the item's data.
    for (int p : { 10, 25, 40 })
        m_cmbTracking->addItem(QStringLiteral("%1%").arg(p), p);
    selectData(m_cmbTracking, s.trackingTolerance);

    m_cmbVehicleOffset->clear();
    m_cmbRefBearing->clear();
    m_cmbVisibleVehicles->clear();
    m_cmbVisibleVehicles->insertSelectAllItems();
    m_cmbVisibleVehicles->setNoneSelectedText(tr("<Hide All>"));
    m_cmbVisibleVehicles->setAllSelectedText(tr("<Show All>"));
    if (m_configuration) {
        for (const Location &l : offsetLocations(*m_configuration))
            m_cmbVehicleOffset->addItem(l.name, l.id);
        m_cmbVehicleOffset->insertSeparator(m_cmbVehicleOffset->count());
        for (const Tvl::SurveyConfig::Vehicle &vehicle : m_configuration->vehicles) {
            // A dig point shares the box with the offset locations, so it is stored as the negated
            // vehicle id: vehicle 7 becomes -7. With positive ids the sign alone tells the two
            // kinds apart.
            if (vehicle.isDredgeTool())
                m_cmbVehicleOffset->addItem(
                    tr("Dig Point - ") + vehicle.getName(), -vehicle.getId());
            m_cmbRefBearing->addItem(vehicle.getName(), vehicle.getId());
            m_cmbVisibleVehicles->addItemWithLabel(
                vehicle.getName(), vehicle.getName(), vehicle.getId());
        }
    }
    selectData(m_cmbVehicleOffset, s.referenceId);
    selectData(m_cmbRefBearing, s.refBearingId);
    // With one vehicle there is nothing to choose. The disabled box still has its current item, so
    // getSettings reads the bearing from it as usual.
    m_cmbRefBearing->setEnabled(m_cmbRefBearing->count() > 1);
    // The record lists hidden vehicles, not visible ones. Checking everything first and then
    // unchecking those listed makes a vehicle the record doesn't know start out visible.
    m_cmbVisibleVehicles->checkAll();
    std::set<int> hidden(s.hiddenVehicles.begin(), s.hiddenVehicles.end());
    m_cmbVisibleVehicles->setUncheckedItemIdSet(hidden);

    m_cmbViewPoint->clear();
    // The item data, not the position in the box, is what goes into the record, so items can be
    // reordered without changing stored settings. The first item also serves as the fallback for
    // an unknown value.
    m_cmbViewPoint->addItem(tr("Starboard"), 4);
    m_cmbViewPoint->addItem(tr("Port"), 32);
    m_cmbViewPoint->addItem(tr("Aft"), 2);
    m_cmbViewPoint->addItem(tr("Front"), 16);
    selectData(m_cmbViewPoint, s.viewPoint);
    m_cmbShapeOption->clear();
    m_cmbShapeOption->addItem(tr("Dredge Model Silhouette"), 2);
    m_cmbShapeOption->addItem(tr("View Shape(s) - Pitch-Roll Corrected"), 0);
    m_cmbShapeOption->addItem(tr("View Shape(s) - Not Corrected"), 1);
    selectData(m_cmbShapeOption, s.dredgeShapeDrawMode);
    m_cbTrueHVScale->setChecked(s.orthoScale);
    m_cbTracking->setChecked(s.tracking);
    m_cbDrawBlade->setChecked(s.drawDredgeBlade);

    fillLayers(s.profiles);
    fillCables(s.cables);
    // Has to come before fillMeasurements, which takes its choices from the lists built here.
    rebuildMeasurementEnds(s.profiles);
    fillMeasurements(s.measurements);
    updateLayerButtons();
}

void DiaSetupProfileWidget::fillLayers(const std::vector<sProfileLayer> &layers)
{
    // Blocks the table's signals until the end of the method, so that filling cells can't reach
    // onLayerEdited. Selection changes are silenced too, which is why callers run
    // updateLayerButtons afterwards.
    const QSignalBlocker blocker(m_tableLayers);
    m_tableLayers->resetTable(int(layers.size()),
        { tr("Type"), tr("Color"), tr("Fill Pattern"), tr("Line Width"), tr(" Height Offset") });
    for (size_t r = 0; r < layers.size(); ++r)
        fillLayerRow(int(r), layers[r]);
    m_tableLayers->refreshAll();
}

// Writes one layer into its row in the coded form that readLayer decodes. A change to the coding
// of a column has to be made in both.
void DiaSetupProfileWidget::fillLayerRow(int row, const sProfileLayer &layer)
{
    QStringList texts;
    std::vector<QVariant> data;
    // One number in the first column stands for both type and source. Grid layers use their
    // negated index, so the third grid is -2 and the first is 0, while the two lines below use
    // positive type values.
    for (int i = 0; i < m_gridLayerNames.size(); ++i) {
        texts << layerText(sProfileLayer::GridLayer, i, 0.0);
        data.push_back(-i);
    }
    texts << tr("Safety Line") << tr("Water Line");
    data.push_back(3);
    data.push_back(4);
    m_tableLayers->setCellComboBox(
        row, 0, layer.type != 0 ? layer.type : -layer.sourceIndex, texts, data);
    // Transparency is shown in the fill column, so the colour cell gets the colour without its
    // alpha.
    QColor opaque = layer.lineColor;
    opaque.setAlpha(255);
    m_tableLayers->setCellColorComboBox(row, 1, opaque);
    const QStringList fills = { tr("<No Fill>"), tr("Solid Fill"), tr("90% Transparent"),
        tr("75% Transparent"), tr("50% Transparent"), tr("25% Transparent"), tr("Diagonal Lines"),
        tr("Horizontal Lines"), tr("Vertical Lines"), tr("Cross"), tr("Diag. Cross") };
    // Matches the texts above by position. A negative value is the opacity in percent: -25 is 25%
    // opaque and stands beside "75% Transparent". The others are fill patterns.
    const std::vector<QVariant> fillData = { 0, 1, -10, -25, -50, -75, 13, 9, 10, 11, 14 };
    // Alpha is stored in steps, so 64 of 255 is 0.251; rounding brings it back to 25, and the cell
    // gets -25. A fully opaque colour gives 100 and the cell shows the fill pattern instead. An
    // alpha of 0 gives 0, the value of "<No Fill>".
    const int percent = int(std::lround(layer.lineColor.alphaF() * 100.0));
    m_tableLayers->setCellComboBox(
        row, 2, percent != 100 ? -percent : layer.fillPattern, fills, fillData);
    m_tableLayers->setCellInt(row, 3, layer.lineWidth, false, 1, 1, 30);
    m_tableLayers->setCellDouble(row, 4, layer.manualRef, false, 3, 1.0, -1e300, 1e300);
}

// The table gets its rows even when there are no locations to choose from; the cells are set only
// if a cable can have two ends.
void DiaSetupProfileWidget::fillCables(const std::vector<sProfileCable> &cables)
{
    const QSignalBlocker blocker(m_tableCables);
    m_tableCables->resetTable(
        int(cables.size()), { tr("From"), tr("To"), tr("Color"), tr("Line Width"), tr("Type") });
    const std::vector<Location> locations
        = m_configuration ? offsetLocations(*m_configuration) : std::vector<Location>();
    // With at least two locations, the fallbacks for the two ends are different entries: an
    // unknown start takes the first location and an unknown end the last. With fewer, the cells
    // stay unset, and getSettings checks colour, width and type for validity before it takes them.
    if (locations.size() >= 2) {
        QStringList texts;
        std::vector<QVariant> data;
        for (const Location &l : locations) {
            texts << l.name;
            data.push_back(l.id);
        }
        const auto known = [&](int id) {
            return std::any_of(
                locations.begin(), locations.end(), [id](const Location &l) { return l.id == id; });
        };
        for (size_t r = 0; r < cables.size(); ++r) {
            const sProfileCable &c = cables[r];
            const int row = int(r);
            m_tableCables->setCellComboBox(row, 0,
                known(c.fromLocationId) ? c.fromLocationId : locations.front().id, texts, data);
            m_tableCables->setCellComboBox(
                row, 1, known(c.toLocationId) ? c.toLocationId : locations.back().id, texts, data);
            m_tableCables->setCellColorComboBox(row, 2, c.fillColor);
            m_tableCables->setCellInt(row, 3, c.lineWidth, false, 1, 1, 30);
            m_tableCables->setCellComboBox(row, 4, c.type, { tr("Straight Line") }, { 1 });
        }
    }
    m_tableCables->refreshAll();
}

// Builds two parallel lists, one of texts and one of data, so an entry must be added to both. An
// end is packed into a QPoint with the type in x and the id in y, which lets one combo box offer
// locations, vehicles and layers together. The layers come as an argument so that the caller
// decides which state of the table is used.
void DiaSetupProfileWidget::rebuildMeasurementEnds(const std::vector<sProfileLayer> &layers)
{
    m_endData.clear();
    m_endTexts.clear();
    if (m_configuration) {
        for (const Location &l : offsetLocations(*m_configuration)) {
            m_endData.push_back(QPoint(sProfileMeas::Location, l.id));
            m_endTexts << tr("Location - ") + l.name;
        }
        // The type is the outer loop, so the dig points of the dredge tools come first and their
        // closest points follow as a second group.
        for (const int type : { int(sProfileMeas::DigPoint), int(sProfileMeas::ClosestPoint) }) {
            for (const Tvl::SurveyConfig::Vehicle &vehicle : m_configuration->vehicles) {
                if (!vehicle.isDredgeTool())
                    continue;
                m_endData.push_back(QPoint(type, vehicle.getId()));
                m_endTexts << (type == sProfileMeas::DigPoint ? tr("Dig Point - ")
                                                              : tr("Closest Point - "))
                        + vehicle.getName();
            }
        }
    }
    for (size_t i = 0; i < layers.size(); ++i) {
        // The data holds the row index from 0, while the text counts from 1: the first layer is
        // stored as 0 and shown as "Layer 1".
        m_endData.push_back(QPoint(sProfileMeas::Layer, int(i)));
        m_endTexts << tr("Layer ") + QString::number(i + 1) + QStringLiteral(" - ")
                + layerText(layers[i].type, layers[i].sourceIndex, layers[i].manualRef);
    }
}

// Needs m_endTexts and m_endData to be up to date, so rebuildMeasurementEnds has to run first
// whenever layers have changed.
void DiaSetupProfileWidget::fillMeasurements(const std::vector<sProfileMeas> &measurements)
{
    const QSignalBlocker blocker(m_tableMeas);
    m_tableMeas->resetTable(int(measurements.size()),
        { tr("Item"), tr("Reference"), tr("Font Size"), tr("Line Width"), tr("H Pix Offset"),
            tr("V Pix Offset") });
    // Finds the entry for a stored end. If it is gone, say layer index 2 when two layers are left,
    // the item column takes the first entry and the reference column the last, which keeps the
    // ends apart when the list has more than one entry. An empty list gives an invalid variant,
    // which getSettings recognises.
    const auto choice = [this](const QPoint &p, bool last) -> QVariant {
        for (const QVariant &v : m_endData) {
            if (v.toPoint() == p)
                return v;
        }
        if (m_endData.empty())
            return QVariant();
        return last ? m_endData.back() : m_endData.front();
    };
    for (size_t r = 0; r < measurements.size(); ++r) {
        const sProfileMeas &m = measurements[r];
        const int row = int(r);
        m_tableMeas->setCellComboBox(
            row, 0, choice(QPoint(m.fromType, m.fromId), false), m_endTexts, m_endData);
        m_tableMeas->setCellComboBox(
            row, 1, choice(QPoint(m.toType, m.toId), true), m_endTexts, m_endData);
        m_tableMeas->setCellInt(row, 2, m.fontSize, false, 1, 5, 99);
        m_tableMeas->setCellInt(row, 3, m.lineWidth, false, 1, 1, 30);
        // The cell holds whole pixels, so the cast drops any fraction of the stored offset.
        m_tableMeas->setCellInt(row, 4, int(m.offsetHor), false, 10, -99999, 99999);
        m_tableMeas->setCellInt(row, 5, int(m.offsetVer), false, 10, -99999, 99999);
    }
    m_tableMeas->refreshAll();
}

// Turns a row back into a layer, reversing the codes of fillLayerRow.
sProfileLayer DiaSetupProfileWidget::readLayer(int row) const
{
    sProfileLayer layer;
    const int v = m_tableLayers->cellData(row, 0).toInt();
    // A positive value is a line type and has no source. Zero or less is a grid: -2 gives type 0
    // and sourceIndex 2.
    layer.type = v > 0 ? v : 0;
    layer.sourceIndex = v > 0 ? 0 : -v;
    layer.lineColor = m_tableLayers->cellData(row, 1).value<QColor>();
    layer.fillColor = layer.lineColor;
    const int u = m_tableLayers->cellData(row, 2).toInt();
    // A cell of -25 sets alpha to 0.25 and the solid pattern. The fill colour is copied again
    // because the alpha was put on the line colour after the first copy.
    if (u < 0) {
        layer.lineColor.setAlphaF(-u / 100.0);
        layer.fillColor = layer.lineColor;
        layer.fillPattern = 1;
    } else {
        layer.fillPattern = u;
    }
    layer.lineWidth = m_tableLayers->cellData(row, 3).toInt();
    layer.manualRef = m_tableLayers->cellData(row, 4).toDouble();
    return layer;
}

// Builds the record from the widgets as they stand, including edits not yet confirmed. Besides
// giving the result, it serves within the dialog as the way to read the tables before they are
// refilled.
sProfileSettings DiaSetupProfileWidget::getSettings() const
{
    sProfileSettings s;
    s.referenceId = m_cmbVehicleOffset->currentData().toInt();
    s.refBearingId = m_cmbRefBearing->currentData().toInt();
    s.viewPoint = m_cmbViewPoint->currentData().toInt();
    s.dredgeShapeDrawMode = m_cmbShapeOption->currentData().toInt();
    s.trackingTolerance = m_cmbTracking->currentData().toInt();
    const std::set<int> hidden = m_cmbVisibleVehicles->uncheckedItemIdSet();
    s.hiddenVehicles = std::set<int>(hidden.begin(), hidden.end());
    s.orthoScale = m_cbTrueHVScale->isChecked();
    s.tracking = m_cbTracking->isChecked();
    s.drawDredgeBlade = m_cbDrawBlade->isChecked();
    // The table rows replace whatever profiles a new record starts with, instead of being added to
    // them.
    s.profiles.clear();
    for (int r = 0; r < m_tableLayers->rowCount(); ++r)
        s.profiles.push_back(readLayer(r));
    for (int r = 0; r < m_tableCables->rowCount(); ++r) {
        sProfileCable c;
        c.fromLocationId = m_tableCables->cellData(r, 0).toInt();
        c.toLocationId = m_tableCables->cellData(r, 1).toInt();
        const QVariant colour = m_tableCables->cellData(r, 2);
        // The table shows one colour per cable, so line and fill both take it. A cell that was not
        // set leaves the default of the record, as with the width and type below.
        if (colour.isValid())
            c.lineColor = c.fillColor = colour.value<QColor>();
        if (m_tableCables->cellData(r, 3).isValid())
            c.lineWidth = m_tableCables->cellData(r, 3).toInt();
        if (m_tableCables->cellData(r, 4).isValid())
            c.type = m_tableCables->cellData(r, 4).toInt();
        s.cables.push_back(c);
    }
    for (int r = 0; r < m_tableMeas->rowCount(); ++r) {
        sProfileMeas m;
        const QPoint from = m_tableMeas->cellData(r, 0).toPoint();
        const QPoint to = m_tableMeas->cellData(r, 1).toPoint();
        // An invalid variant converts to the point (0, 0), which would look like a real type and
        // id. The check keeps the record's default ends in that case.
        if (m_tableMeas->cellData(r, 0).isValid()) {
            m.fromType = from.x();
            m.fromId = from.y();
        }
        if (m_tableMeas->cellData(r, 1).isValid()) {
            m.toType = to.x();
            m.toId = to.y();
        }
        m.fontSize = m_tableMeas->cellData(r, 2).toInt();
        m.lineWidth = m_tableMeas->cellData(r, 3).toInt();
        m.offsetHor = m_tableMeas->cellData(r, 4).toInt();
        m.offsetVer = m_tableMeas->cellData(r, 5).toInt();
        s.measurements.push_back(m);
    }
    return s;
}

// A selected row of -1 means no selection. With three rows, row 0 can move down but not up and row
// 2 up but not down. Add stays enabled without a selection, because onRowButton then appends a
// row.
void DiaSetupProfileWidget::updateLayerButtons()
{
    const int r = m_tableLayers->selectedRow();
    const int n = m_tableLayers->rowCount();
    m_layerButtons[Up]->setEnabled(r > 0);
    m_layerButtons[Down]->setEnabled(r != -1 && r < n - 1);
    m_layerButtons[Remove]->setEnabled(r != -1);
    m_layerButtons[Clone]->setEnabled(r != -1);
    m_layerButtons[Add]->setEnabled(true);
}

// Handles the five buttons of the three tables. Remove, Clone and the moves are left to the table,
// as is Add when a row is selected, where it does the same as Clone.
void DiaSetupProfileWidget::onRowButton(int tab, int button)
{
    Tvl::Widgets::GridCtrl *tables[] = { m_tableLayers, m_tableMeas, m_tableCables };
    Tvl::Widgets::GridCtrl *table = tables[tab];
    // With no row selected there is nothing to duplicate, so the new entry is made in the record
    // and the table refilled. It copies the last entry, or takes a default one if the list is
    // empty. Going through getSettings keeps edits already made in the other rows.
    if (button == Add && table->selectedRow() < 0) {
        sProfileSettings s = getSettings();
        if (tab == Layers) {
            s.profiles.push_back(s.profiles.empty() ? sProfileLayer() : s.profiles.back());
            fillLayers(s.profiles);
        } else if (tab == Measurements) {
            s.measurements.push_back(
                s.measurements.empty() ? sProfileMeas() : s.measurements.back());
            fillMeasurements(s.measurements);
        } else {
            s.cables.push_back(s.cables.empty() ? sProfileCable() : s.cables.back());
            fillCables(s.cables);
        }
    } else {
        switch (button) {
        case Add:
        case Clone:
            table->duplicateSelectedRow();
            break;
        case Remove:
            table->removeSelectedRow();
            break;
        case Up:
            table->moveSelectedRowUp();
            break;
        case Down:
            table->moveSelectedRowDown();
            break;
        default:
            break;
        }
    }
    // Called directly because the refill above runs with the table's signals blocked, and the row
    // count may have changed without a new selection.
    updateLayerButtons();
    // Layers are possible ends of measurements, so their number and order matter there. Rows of
    // the other two tables are not referred to elsewhere in the dialog.
    if (tab == Layers)
        emit layersMajorModified();
}

// Reacts to the first column, where a layer's type and source are chosen and with them its name in
// the measurement table.
void DiaSetupProfileWidget::onLayerEdited(int row, int column)
{
    if (column != 0)
        return;
    sProfileLayer layer = readLayer(row);
    // Rewriting the row from inside its own edit handler could otherwise raise cellEdited again.
    // The block covers the table alone, so the dialog's own signal below still goes out.
    const QSignalBlocker blocker(m_tableLayers);
    fillLayerRow(row, layer);
    m_tableLayers->refreshRow(row);
    emit layersMajorModified();
}

// After a yes, the default record replaces the contents of the whole dialog, not just the current
// tab. It changes the widgets and nothing outside them.
void DiaSetupProfileWidget::restoreDefaults()
{
    if (!askRestoreDefaults())
        return;
    sProfileSettings defaults;
    defaults.setDefaultProfiles();
    setSettings(defaults);
}

// Any answer but Yes, including closing the box, leaves the settings alone.
bool DiaSetupProfileWidget::askRestoreDefaults()
{
    return QMessageBox::question(
               this, QString(), tr("Load Default Setup?"), QMessageBox::Yes | QMessageBox::No)
        == QMessageBox::Yes;
}

// Stores the look of the dialog, not the profile settings, so it is done on Cancel as well. The
// keys must match those read in the constructor.
void DiaSetupProfileWidget::saveState()
{
    QSettings stored;
    stored.beginGroup(settingsGroup);
    stored.setValue(QStringLiteral("Geometry"), saveGeometry());
    stored.setValue(QStringLiteral("LastTab"), m_tabs->currentIndex());
}

// The state is saved while the window is still open; the base call then hides it and ends the
// dialog.
void DiaSetupProfileWidget::accept()
{
    saveState();
    QDialog::accept();
}

// QDialog also comes here for the Escape key and the window's close button, so those ways out save
// the state too.
void DiaSetupProfileWidget::reject()
{
    saveState();
    QDialog::reject();
}

} // namespace Display
