/*
 * Lets the user edit a set of ping result display settings. The constructor builds the widgets,
 * loads the given settings into them and restores the last window geometry and tab; settings()
 * reads the widgets back into a new struct. buildForm must run before fill, which writes to the
 * widgets, and updateEnabled must follow fill so that the greyed state matches the loaded values.
 * Geometry and tab go to QSettings on OK and on Cancel alike, apart from the edited settings.
 */
#include "displays/pingresult/DiaSetupPingResultWidget.h"

#include "onlinegrid/GridHandling.h"
#include "widgets/combos/QColorComboBox.h"
#include "widgets/forms/FormHelpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QRadioButton>
#include <QSettings>
#include <QSpacerItem>
#include <QSpinBox>
#include <QTabWidget>

namespace Display {

namespace {

// Shared by the constructor, which reads the window state, and saveState, which writes it; both
// must use the same group.
const QString settingsGroup = QStringLiteral("DiaSetupPingResultDisplay");

using Tvl::Widgets::newNamed;

// Works for any widget class with setText, here radio buttons, check boxes and labels. An empty
// tip leaves the tool tip unset.
template <class T>
T *withText(QWidget *parent, const char *name, const QString &text, const QString &tip = {})
{
    auto *widget = newNamed<T>(parent, name);
    widget->setText(text);
    if (!tip.isEmpty())
        widget->setToolTip(tip);
    return widget;
}

QGridLayout *grid(QWidget *widget)
{
    return Tvl::Widgets::formGrid(widget);
}

QComboBox *list(QWidget *parent, const char *name)
{
    auto *box = newNamed<QComboBox>(parent, name);
    box->setMaxVisibleItems(25);
    return box;
}

Tvl::Widgets::QColorComboBox *colours(QWidget *parent, const char *name)
{
    auto *box = newNamed<Tvl::Widgets::QColorComboBox>(parent, name);
    box->setMaxVisibleItems(25);
    return box;
}

// A value that is not in the list falls back to the first entry, and an empty list to no
// selection. A stored layer 7 with three layers selects layer 0, and settings() then returns 0.
void selectData(QComboBox *box, const QVariant &value)
{
    const int index = box->findData(value);
    box->setCurrentIndex(index >= 0 ? index : (box->count() > 0 ? 0 : -1));
}

// No selection reads as 0, which is also the data of the first grid layer and of precision 0.
int dataOf(const QComboBox *box)
{
    return box->currentIndex() < 0 ? 0 : box->currentData().toInt();
}

} // namespace

// Takes the grid layers from the shared GridHandling instance; the other constructor accepts any
// list and does not touch that instance.
DiaSetupPingResultWidget::DiaSetupPingResultWidget(const sPingResultSettings &settings,
    const std::vector<int> &systemIds, const QStringList &systemNames, bool tpuEnabled, QWidget *parent)
    : DiaSetupPingResultWidget(settings, systemIds, systemNames, tpuEnabled,
        GridHandling::instance().layerDefinitions().layers, parent)
{
}

DiaSetupPingResultWidget::DiaSetupPingResultWidget(const sPingResultSettings &settings,
    const std::vector<int> &systemIds, const QStringList &systemNames, bool tpuEnabled,
    const Tvl::Grid::GridLayerDefinitionList &layers, QWidget *parent)
    : QDialog(parent)
{
    buildForm();
    // The clicked signal comes from user action and not from setChecked, so fill does not trigger
    // updateEnabled and the constructor has to call it once itself.
    for (QCheckBox *box : {m_cbGridMean, m_cbGridRef, m_cbShowBlocking, m_cbShowAltitude})
        connect(box, &QCheckBox::clicked, this, &DiaSetupPingResultWidget::updateEnabled);
    fill(settings, systemIds, systemNames, tpuEnabled, layers);
    updateEnabled();
    QSettings stored;
    stored.beginGroup(settingsGroup);
    // Before the first save nothing is stored, and the size set in buildForm stays.
    const QByteArray geometry = stored.value(QStringLiteral("Geometry")).toByteArray();
    if (!geometry.isEmpty())
        restoreGeometry(geometry);
    m_tabWidget->setCurrentIndex(stored.value(QStringLiteral("LastTab"), 0).toInt());
}

DiaSetupPingResultWidget::~DiaSetupPingResultWidget() = default;

// Creates every widget and layout with the dialog or one of its pages as parent, so Qt deletes
// them with the dialog. The values set here are starting values that fill replaces, but the ranges
// stay in force.
void DiaSetupPingResultWidget::buildForm()
{
    setObjectName(QStringLiteral("DiaSetupPingResultWidget"));
    setWindowTitle(tr("Setup Ping Result Display"));
    setWindowIcon(QIcon(QStringLiteral(":/Orvix/Resources/view-properties.png")));
    resize(610, 623);
    setSizeGripEnabled(true);
    QGridLayout *outer = grid(this);

    auto *mode = newNamed<QGroupBox>(this, "groupBox");
    mode->setTitle(tr("View Mode"));
    QGridLayout *modeGrid = grid(mode);
    // Both radio buttons share the group box as parent, which makes them exclude each other
    // without a button group.
    m_rbTop = withText<QRadioButton>(mode, "rbTop", tr("Top View"));
    m_rbAft = withText<QRadioButton>(mode, "rbAft", tr("Aft View"));
    m_cbRelative = withText<QCheckBox>(mode, "cbRelative", tr("Relative to Vehicle Center"));
    modeGrid->addWidget(m_rbTop, 0, 0);
    modeGrid->addWidget(m_rbAft, 0, 1);
    modeGrid->addWidget(m_cbRelative, 1, 0, 1, 2);

    m_tabWidget = newNamed<QTabWidget>(this, "tabWidget");
    auto *options = newNamed<QWidget>(m_tabWidget, "tab");
    QGridLayout *opt = grid(options);
    const char *colourNames[] = {"cmbPointColor1", "cmbPointColor2", "cmbPointColor3", "cmbPointColor4"};
    // The index serves as array position and grid row, while the label counts from 1. Rows 0 to 3
    // are thus taken and the point size follows in row 4.
    for (int i = 0; i < 4; ++i) {
        m_pointColors[i] = colours(options, colourNames[i]);
        opt->addWidget(new QLabel(tr("Point Color %1:").arg(i + 1), options), i, 0);
        opt->addWidget(m_pointColors[i], i, 1, 1, 2);
    }
    m_spPointSize = newNamed<QSpinBox>(options, "spPointSize");
    // The spin box clamps what fill puts in: a stored size of 0 shows as 1 and is returned as 1 by
    // settings().
    m_spPointSize->setRange(1, 99999);
    m_spPointSize->setValue(4);
    opt->addWidget(new QLabel(tr("Point Size:"), options), 4, 0);
    opt->addWidget(m_spPointSize, 4, 1, 1, 2);
    m_cbDrawRejected = withText<QCheckBox>(options, "cbDrawRejected", tr("Show Rejected Beams"),
        tr("Show the beams that were flagged as 'rejected'"));
    m_cbDrawRejected->setChecked(true);
    m_cbTrackData = withText<QCheckBox>(options, "cbTrackData", tr("Track Data"));
    m_cbDrawTpu = withText<QCheckBox>(options, "cbDrawTpu", tr("Show TPU"),
        tr("Show Tpu (Total Propagated Uncertainty)"));
    m_cbDrawTpu->setChecked(true);
    opt->addWidget(m_cbDrawRejected, 5, 0, 1, 2);
    opt->addWidget(m_cbTrackData, 5, 2);
    opt->addWidget(m_cbDrawTpu, 6, 0, 1, 2);
    // The expanding spacer in the last row takes up the spare height and keeps the rows above it
    // together at the top. The other pages end the same way.
    opt->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 7, 0);
    m_tabWidget->addTab(options, tr("Options"));

    auto *gridTab = newNamed<QWidget>(m_tabWidget, "tab_2");
    QGridLayout *g = grid(gridTab);
    // Builds one row of the grid page and hands the widgets back through the pointer references,
    // which are the dialog's members. Both layers therefore get the same layout and limits, and
    // fill and settings() can use the members afterwards.
    const auto layerRow = [&](int row, const char *check, const QString &text, const char *layer,
                              const char *colour, const char *size, QCheckBox *&box, QComboBox *&layerBox,
                              Tvl::Widgets::QColorComboBox *&colourBox, QSpinBox *&sizeBox) {
        box = withText<QCheckBox>(gridTab, check, text);
        box->setChecked(true);
        layerBox = list(gridTab, layer);
        colourBox = colours(gridTab, colour);
        sizeBox = newNamed<QSpinBox>(gridTab, size);
        // Only the minimum is set, so Qt's default maximum of 99 applies: a stored line size of
        // 150 would show as 99.
        sizeBox->setMinimum(1);
        sizeBox->setValue(2);
        // The colour box and the size box share the third column in a ratio of 4 to 1.
        auto *row2 = new QHBoxLayout;
        row2->addWidget(colourBox, 4);
        row2->addWidget(sizeBox, 1);
        g->addWidget(box, row, 0);
        g->addWidget(layerBox, row, 1);
        g->addLayout(row2, row, 2);
    };
    layerRow(0, "cbGridMean", tr("Layer 1:"), "cmbGridLayer1", "cmbGridMeanColor", "spGridMeanLineSize",
        m_cbGridMean, m_cmbGridLayer1, m_cmbGridMeanColor, m_spGridMeanLineSize);
    layerRow(1, "cbGridRef", tr("Layer 2:"), "cmbGridLayer2", "cmbGridRefColor", "spGridRefLineSize",
        m_cbGridRef, m_cmbGridLayer2, m_cmbGridRefColor, m_spGridRefLineSize);
    g->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 2, 0);
    m_tabWidget->addTab(gridTab, tr("Grid Layer"));

    auto *blocking = newNamed<QWidget>(m_tabWidget, "tab_3");
    QGridLayout *b = grid(blocking);
    m_cbShowBlocking = withText<QCheckBox>(blocking, "cbShowBlocking", tr("Show  Blocking Limits"));
    // Has an effect only together with the box above: updateEnabled greys it and settings()
    // returns false for it while the limits are not shown.
    m_cbEditBlocking = withText<QCheckBox>(blocking, "cbEditBlocking", tr("Edit Blocking Limits By Mouse"));
    b->addWidget(m_cbShowBlocking, 0, 0);
    b->addWidget(m_cbEditBlocking, 1, 0);
    b->addItem(new QSpacerItem(20, 20, QSizePolicy::Minimum, QSizePolicy::Fixed), 2, 0);
    b->addWidget(withText<QLabel>(blocking, "label_7", tr("Note: Changes are applied immediately.")), 3, 0);
    b->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 4, 0);
    m_tabWidget->addTab(blocking, tr("Blocking"));

    auto *altitude = newNamed<QWidget>(m_tabWidget, "tab_4");
    QGridLayout *a = grid(altitude);
    m_cbShowAltitude = withText<QCheckBox>(altitude, "cbShowAltitude", tr("Show Altitude Label"));
    m_cbShowAltitude->setChecked(true);
    m_cmbAltitudeSystem = list(altitude, "cmbAltitudeSystem");
    m_cmbPlacement = list(altitude, "cmbPlacement");
    m_spAltFontSize = newNamed<QSpinBox>(altitude, "spAltFontSize");
    m_spAltFontSize->setRange(5, 9999);
    // The arrows move in steps of two, from 16 to 18, but an odd height can still be typed.
    m_spAltFontSize->setSingleStep(2);
    m_spAltFontSize->setValue(16);
    m_cmbAltitudeColor = colours(altitude, "cmbAltitudeColor");
    m_cmbLabelPrecision = list(altitude, "cmbLabelPrecision");
    a->addWidget(m_cbShowAltitude, 0, 0, 1, 2);
    a->addWidget(new QLabel(tr("From E/S System:"), altitude), 1, 0);
    a->addWidget(m_cmbAltitudeSystem, 1, 1);
    a->addWidget(new QLabel(tr("Placement:"), altitude), 2, 0);
    a->addWidget(m_cmbPlacement, 2, 1);
    a->addWidget(new QLabel(tr("Label Height:"), altitude), 3, 0);
    a->addWidget(m_spAltFontSize, 3, 1);
    a->addWidget(new QLabel(tr("Label Color:"), altitude), 4, 0);
    a->addWidget(m_cmbAltitudeColor, 4, 1);
    a->addWidget(new QLabel(tr("Label Precision:"), altitude), 5, 0);
    a->addWidget(m_cmbLabelPrecision, 5, 1);
    auto *note = withText<QLabel>(altitude, "label_11",
        tr("Note: Altitude is the vertical distance between transducer and bottom."));
    // Without wrapping, the long note would set the minimum width of the page.
    note->setWordWrap(true);
    a->addWidget(note, 6, 0, 1, 2);
    a->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 7, 0);
    m_tabWidget->addTab(altitude, tr("Altitude"));

    auto *buttons = newNamed<QDialogButtonBox>(this, "buttonBox");
    buttons->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    // Both buttons lead to this class's own accept and reject, which save the window state before
    // closing.
    connect(buttons, &QDialogButtonBox::accepted, this, &DiaSetupPingResultWidget::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &DiaSetupPingResultWidget::reject);

    outer->addWidget(mode, 0, 0);
    outer->addWidget(m_tabWidget, 1, 0);
    outer->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Expanding), 2, 0);
    outer->addWidget(buttons, 3, 0);
    m_tabWidget->setCurrentIndex(0);

    // The keyboard order of the whole dialog. The tab widget stands before the controls of its
    // pages, so the tab bar gets the focus first. A new control has to be added at its place here
    // to be reached in sequence.
    QWidget *order[] = {m_rbTop, m_rbAft, m_cbRelative, m_tabWidget, m_pointColors[0],
        m_pointColors[1], m_pointColors[2], m_pointColors[3], m_spPointSize, m_cbDrawRejected,
        m_cbTrackData, m_cbDrawTpu, m_cbGridMean, m_cmbGridLayer1, m_cmbGridMeanColor,
        m_spGridMeanLineSize, m_cbGridRef, m_cmbGridLayer2, m_cmbGridRefColor, m_spGridRefLineSize,
        m_cbShowBlocking, m_cbEditBlocking, m_cbShowAltitude, m_cmbAltitudeSystem, m_cmbPlacement,
        m_spAltFontSize, m_cmbAltitudeColor, m_cmbLabelPrecision};
    // Each call only places one widget after another, so the pairs must be linked from front to
    // back to form a chain.
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

// Loads the settings into widgets that buildForm has created. Lists are filled before an entry is
// selected, because selectData can only find entries that are already there. It appends to the
// lists without clearing them, so it is meant to run once per dialog.
void DiaSetupPingResultWidget::fill(const sPingResultSettings &s, const std::vector<int> &systemIds,
    const QStringList &systemNames, bool tpuEnabled, const Tvl::Grid::GridLayerDefinitionList &layers)
{
    for (Tvl::Widgets::QColorComboBox *box : {m_pointColors[0], m_pointColors[1], m_pointColors[2],
             m_pointColors[3], m_cmbGridMeanColor, m_cmbGridRefColor, m_cmbAltitudeColor})
        box->setStandardColors(false);
    m_cmbAltitudeColor->setMoreEntryEnabled(true);

    m_cbRelative->setChecked(s.relative);
    // Another stored mode leaves both unchecked; it reads back as aft.
    m_rbTop->setChecked(s.viewMode == 0);
    m_rbAft->setChecked(s.viewMode == 1);
    const QColor points[] = {s.fpColor1, s.fpColor2, s.fpColor3, s.fpColor4};
    for (int i = 0; i < 4; ++i)
        m_pointColors[i]->setCurrentColor(points[i]);
    m_spPointSize->setValue(s.fpPointSize);
    m_cbDrawRejected->setChecked(s.drawRejectedBeams);
    m_cbTrackData->setChecked(s.trackData);
    m_cbDrawTpu->setChecked(s.drawTpu);
    m_cbDrawTpu->setVisible(tpuEnabled);
    // Without TPU the box may still be checked from the stored settings; settings() relies on the
    // disabled state to return false for it.
    m_cbDrawTpu->setEnabled(tpuEnabled);

    // The data of an entry is its position in the layer list, so gridLayerId1 and gridLayerId2 are
    // positions too. Layers without partitions are marked but not skipped.
    for (int i = 0; i < layers.size(); ++i) {
        const Tvl::Grid::GridLayerDefinition &layer = layers.at(i);
        const QString text = layer.partitionCount > 0 ? layer.name : layer.name + QStringLiteral(" <Empty>");
        m_cmbGridLayer1->addItem(text, i);
        m_cmbGridLayer2->addItem(text, i);
    }
    selectData(m_cmbGridLayer1, s.gridLayerId1);
    selectData(m_cmbGridLayer2, s.gridLayerId2);

    m_cbGridMean->setChecked(s.drawGridMean);
    m_cmbGridMeanColor->setCurrentColor(s.gridMeanColor);
    m_spGridMeanLineSize->setValue(s.gridMeanLineSize);
    m_cbGridRef->setChecked(s.drawGridRef);
    m_cmbGridRefColor->setCurrentColor(s.gridRefColor);
    m_spGridRefLineSize->setValue(s.gridRefLineSize);
    m_cbShowBlocking->setChecked(s.showBlockingLimits);
    m_cbEditBlocking->setChecked(s.editBlockingLimits);
    m_cbShowAltitude->setChecked(s.altitudeLabelShow);
    m_spAltFontSize->setValue(s.altitudeLabelFontSize);

    // A system without a matching name still gets an entry, with blank text and its id as data.
    // Ids 3 and 7 with one name give a named entry for 3 and a blank one for 7. Surplus names are
    // ignored.
    for (size_t i = 0; i < systemIds.size(); ++i)
        m_cmbAltitudeSystem->addItem(int(i) < systemNames.size() ? systemNames.at(int(i)) : QString(), systemIds[i]);
    // The number is what gets stored and looked up, so the translated text plays no part in the
    // selection. The first entry is also the fallback for an unknown stored number, so the order
    // matters.
    const std::pair<const char *, int> placements[] = {{"Top Left Corner", 33}, {"Top Center", 36},
        {"Top Right Corner", 34}, {"Bottom Left Corner", 65}, {"Bottom Center", 68},
        {"Bottom Right Corner", 66}, {"Centered", 132}};
    for (const auto &[text, data] : placements)
        m_cmbPlacement->addItem(tr(text), data);
    // Offers 0 to 3 with the number itself as data; a stored precision of 5 falls back to 0.
    for (int i = 0; i <= 3; ++i)
        m_cmbLabelPrecision->addItem(QString::number(i), i);
    selectData(m_cmbAltitudeSystem, s.altitudeLabelSystemId);
    selectData(m_cmbPlacement, int(s.altitudeLabelPlacement));
    selectData(m_cmbLabelPrecision, s.altitudeLabelPrecision);
    m_cmbAltitudeColor->setCurrentColor(s.altitudeColor);
}

// Greys the controls that depend on a check box but leaves their values alone. A colour chosen for
// a layer that is then switched off is still returned by settings() and is there again when the
// layer is switched back on.
void DiaSetupPingResultWidget::updateEnabled()
{
    const bool mean = m_cbGridMean->isChecked();
    m_cmbGridMeanColor->setEnabled(mean);
    m_spGridMeanLineSize->setEnabled(mean);
    m_cmbGridLayer1->setEnabled(mean);
    const bool ref = m_cbGridRef->isChecked();
    m_cmbGridRefColor->setEnabled(ref);
    m_spGridRefLineSize->setEnabled(ref);
    m_cmbGridLayer2->setEnabled(ref);
    m_cbEditBlocking->setEnabled(m_cbShowBlocking->isChecked());
    const bool altitude = m_cbShowAltitude->isChecked();
    // The explicit list type is needed because the pointers are of different widget classes and no
    // common type could be deduced.
    for (QWidget *w : std::initializer_list<QWidget *>{m_cmbAltitudeSystem, m_cmbPlacement,
             m_spAltFontSize, m_cmbAltitudeColor, m_cmbLabelPrecision})
        w->setEnabled(altitude);
}

// Reads the current state of the widgets and changes nothing, so it can be called at any time
// after construction. Clamped sizes and fallback selections made by fill show up here even if the
// user has edited nothing.
sPingResultSettings DiaSetupPingResultWidget::settings() const
{
    sPingResultSettings s;
    s.relative = m_cbRelative->isChecked();
    s.viewMode = m_rbTop->isChecked() ? 0 : 1;
    s.fpColor1 = m_pointColors[0]->currentColor();
    s.fpColor2 = m_pointColors[1]->currentColor();
    s.fpColor3 = m_pointColors[2]->currentColor();
    s.fpColor4 = m_pointColors[3]->currentColor();
    s.gridMeanColor = m_cmbGridMeanColor->currentColor();
    s.gridRefColor = m_cmbGridRefColor->currentColor();
    s.altitudeColor = m_cmbAltitudeColor->currentColor();
    s.fpPointSize = m_spPointSize->value();
    s.gridMeanLineSize = m_spGridMeanLineSize->value();
    s.gridRefLineSize = m_spGridRefLineSize->value();
    s.altitudeLabelFontSize = m_spAltFontSize->value();
    s.drawRejectedBeams = m_cbDrawRejected->isChecked();
    s.trackData = m_cbTrackData->isChecked();
    s.drawGridMean = m_cbGridMean->isChecked();
    s.drawGridRef = m_cbGridRef->isChecked();
    s.showBlockingLimits = m_cbShowBlocking->isChecked();
    s.altitudeLabelShow = m_cbShowAltitude->isChecked();
    // Tests the enabled state as well, since a box disabled by fill keeps its check mark.
    s.drawTpu = m_cbDrawTpu->isEnabled() && m_cbDrawTpu->isChecked();
    // The edit box keeps its check mark while greyed, so both are tested: edit checked with show
    // unchecked gives false.
    s.editBlockingLimits = m_cbShowBlocking->isChecked() && m_cbEditBlocking->isChecked();
    s.gridLayerId1 = dataOf(m_cmbGridLayer1);
    s.gridLayerId2 = dataOf(m_cmbGridLayer2);
    s.altitudeLabelSystemId = dataOf(m_cmbAltitudeSystem);
    s.altitudeLabelPrecision = dataOf(m_cmbLabelPrecision);
    // Read directly instead of through dataOf because the placement is unsigned; no selection
    // gives 0.
    s.altitudeLabelPlacement = m_cmbPlacement->currentIndex() < 0 ? 0u : m_cmbPlacement->currentData().toUInt();
    return s;
}

// Stores only the window geometry and the open tab, never the edited settings. The keys must match
// those read in the constructor.
void DiaSetupPingResultWidget::saveState()
{
    QSettings stored;
    stored.beginGroup(settingsGroup);
    stored.setValue(QStringLiteral("Geometry"), saveGeometry());
    stored.setValue(QStringLiteral("LastTab"), m_tabWidget->currentIndex());
}

void DiaSetupPingResultWidget::accept()
{
    // Saved before the base class hides the dialog, so the geometry is that of the window as the
    // user left it.
    saveState();
    QDialog::accept();
}

// Qt also comes here for the Escape key and the window's close button, so the window state is
// saved on these paths too.
void DiaSetupPingResultWidget::reject()
{
    saveState();
    QDialog::reject();
}

} // namespace Display
