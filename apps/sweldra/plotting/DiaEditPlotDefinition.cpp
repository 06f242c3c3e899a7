/*
 * Lets the user create or edit one plot definition: name, scale, DPI, boundary and layers. The
 * widgets hold the working state: showDefinition writes a definition into them and definition()
 * reads it back, and the size hint, the checks and the imports all start from that reading. An
 * import therefore changes only the boundary and shows the result again, which keeps the user's
 * other edits. The caller fills the form with setDefinition. On OK, accept checks the input and
 * asks before a name clash is allowed to overwrite.
 */
#include "plotting/DiaEditPlotDefinition.h"

#include "appwidgets/DiaImportSelArea.h"
#include "decode/widgets/cad/DiaImportCad.h"
#include "plotting/PlotDefCollection.h"
#include "plotting/PlotGenerator.h"
#include "util/TextUtils.h"
#include "util/areas/TvlGeometryCollection.h"
#include "util/widgets/AppStartup.h"
#include "view/colormaps/ColorMapCollection.h"
#include "util/widgets/MessageBoxPrompt.h"
#include "util/widgets/WidgetUtils.h"
#include "view/widgets/LayerSettingsManagerWidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>

namespace Tvl::Plotting {

namespace {

constexpr double Pi = 3.14159265358979323846;

// Moves a point by d along a bearing in degrees clockwise from grid north.
Math::Point3D moved(const Math::Point3D &p, double bearing, double d)
{
    // Bearings count from north, so sine gives the easting part and cosine the northing part:
    // bearing 90 with d = 10 adds 10 to x and nothing to y. A negative d moves the opposite way.
    const double r = bearing * Pi / 180.0;
    return Math::Point3D(p.x + d * std::sin(r), p.y + d * std::cos(r), 0.0);
}

// Values are kept to two decimals and clamped to the range, so a boundary shown in the form comes
// back rounded to 0.01. The box has no parent yet; the layout it is added to gives it one.
QDoubleSpinBox *spin(const char *name, double minimum, double maximum)
{
    auto *box = new QDoubleSpinBox;
    box->setObjectName(QString::fromLatin1(name));
    box->setDecimals(2);
    box->setRange(minimum, maximum);
    return box;
}

} // namespace

double DiaEditPlotDefinition::numberFromText(const QString &text)
{
    // "1:2500" names the scale 2500: the "1" of the ratio is not part of it.
    QString digits = text;
    const int ratio = text.indexOf(QLatin1Char(':'));
    if (ratio >= 0)
        digits = text.mid(ratio + 1);
    Util::keepDigits(digits);
    // Text without a digit gives 0, which inputProblem refuses for both scale and DPI.
    return digits.isEmpty() ? 0.0 : digits.toDouble();
}

// definitions and selectedAreas may be null: the parent list then stays empty and the
// selected-area import is disabled. Without a prompt from the caller, questions go to message
// boxes on top of this dialog; passing one in lets other code answer them.
DiaEditPlotDefinition::DiaEditPlotDefinition(const PlotDefCollection *definitions,
    Util::TvlGeometryCollection *selectedAreas, const Math::OrientedBox2D &viewArea,
    const QString &lastCadFile, QWidget *parent, std::shared_ptr<Util::IUserPrompt> prompt)
    : QDialog(parent)
    , m_definitions(definitions)
    , m_selectedAreas(selectedAreas)
    , m_viewArea(viewArea)
    , m_lastCadFile(lastCadFile)
    , m_prompt(
          prompt != nullptr ? std::move(prompt) : std::make_shared<Util::MessageBoxPrompt>(this))
    , m_colorMaps(std::make_unique<View::ColorMapCollection>())
{
    // Has to come before buildForm, which hands the colour maps to the grid page of the layer
    // widget.
    m_colorMaps->loadFolder(
        QDir::cleanPath(AppUtil::appSettingsFolder(false) + QStringLiteral("/ColorScales")), false);
    buildForm();
    QSettings settings;
    // Comes after buildForm so that a saved size replaces the default one set there. On first use
    // the value is empty, restoreGeometry does nothing and the default stays.
    restoreGeometry(settings.value(QStringLiteral("DiaEditPlotDefinition/geometry")).toByteArray());
}

// Destroying the unique_ptr to ColorMapCollection needs the complete type, which this file
// includes.
DiaEditPlotDefinition::~DiaEditPlotDefinition() = default;

// Creates the widgets and connects them at the end. The values stay at their defaults until
// setDefinition is called.
void DiaEditPlotDefinition::buildForm()
{
    setObjectName(QStringLiteral("DiaEditPlotDefinition"));
    setWindowTitle(QStringLiteral("Create/Edit Plot Definition"));
    setSizeGripEnabled(true);
    resize(634, 650);
    auto *layout = new QVBoxLayout(this);
    auto *tabs = new QTabWidget;
    tabs->setObjectName(QStringLiteral("tabWidget"));
    layout->addWidget(tabs, 1);

    auto *general = new QWidget;
    general->setObjectName(QStringLiteral("tabGeneral"));
    auto *generalLayout = new QVBoxLayout(general);
    auto *properties = new QGroupBox(QStringLiteral("General Plot Properties"));
    properties->setObjectName(QStringLiteral("groupBox_3"));
    auto *form = new QGridLayout(properties);
    m_name = new QLineEdit;
    m_name->setObjectName(QStringLiteral("edtPlotName"));
    m_name->setToolTip(QStringLiteral("Enter Plot name. Also used for the filename to save."));
    Util::setFileNameValidator(m_name, true);
    form->addWidget(new QLabel(QStringLiteral("Plot Name:")), 0, 0);
    form->addWidget(m_name, 0, 1, 1, 2);
    m_scale = new QComboBox;
    m_scale->setObjectName(QStringLiteral("cmbPlotScale"));
    m_scale->setEditable(true);
    m_scale->setMaxVisibleItems(25);
    for (int scale : { 100, 200, 250, 500, 1000, 2000, 2500, 5000, 10000, 20000, 25000, 50000,
             100000, 200000, 250000, 500000 })
        m_scale->addItem(QString::number(scale), scale);
    form->addWidget(new QLabel(QStringLiteral("Plot Scale:")), 1, 0);
    form->addWidget(new QLabel(QStringLiteral("1:")), 1, 1);
    form->addWidget(m_scale, 1, 2);
    m_quality = new QComboBox;
    m_quality->setObjectName(QStringLiteral("cmbQuality"));
    m_quality->setEditable(true);
    m_quality->setMaxVisibleItems(24);
    for (int dpi : { 50, 60, 100, 200, 300, 400, 500, 600, 700, 800, 900, 1000 })
        m_quality->addItem(QString::number(dpi) + QStringLiteral(" DPI"), dpi);
    form->addWidget(new QLabel(QStringLiteral("DPI (Quality):")), 2, 0);
    form->addWidget(m_quality, 2, 2);
    m_cbParent = new QCheckBox(QStringLiteral("Use layers from:"));
    m_cbParent->setObjectName(QStringLiteral("cbLayerParent"));
    m_parent = new QComboBox;
    m_parent->setObjectName(QStringLiteral("cmbLayerParent"));
    form->addWidget(m_cbParent, 3, 0);
    form->addWidget(m_parent, 3, 2);
    generalLayout->addWidget(properties);

    auto *boundary = new QGroupBox(QStringLiteral("Data Boundary"));
    boundary->setObjectName(QStringLiteral("groupBox"));
    auto *grid = new QGridLayout(boundary);
    m_rbCenter = new QRadioButton(QStringLiteral("By Center"));
    m_rbCenter->setObjectName(QStringLiteral("rbCenter"));
    m_rbCenter->setChecked(true);
    m_rbTopLeft = new QRadioButton(QStringLiteral("By Top Left"));
    m_rbTopLeft->setObjectName(QStringLiteral("rbTopLeft"));
    grid->addWidget(m_rbCenter, 0, 0);
    grid->addWidget(m_rbTopLeft, 0, 1);
    m_lbX = new QLabel(QStringLiteral("Center X:"));
    m_lbX->setObjectName(QStringLiteral("lbX"));
    m_lbY = new QLabel(QStringLiteral("Center Y:"));
    m_lbY->setObjectName(QStringLiteral("lbY"));
    m_x = spin("spX", -100000000.0, 1000000000.0);
    m_y = spin("spY", -100000000.0, 1000000000.0);
    m_width = spin("spWidth", 0.1, 100000000000.0);
    m_width->setValue(1000.0);
    m_height = spin("spHeight", 0.1, 10000000000.0);
    m_height->setValue(1000.0);
    m_orient = spin("spOrient", -360.0, 360.0);
    grid->addWidget(m_lbX, 1, 0);
    grid->addWidget(m_x, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Width:")), 1, 2);
    grid->addWidget(m_width, 1, 3);
    grid->addWidget(m_lbY, 2, 0);
    grid->addWidget(m_y, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("Height:")), 2, 2);
    grid->addWidget(m_height, 2, 3);
    grid->addWidget(new QLabel(QStringLiteral("Orientation:")), 3, 0);
    grid->addWidget(m_orient, 3, 1);
    auto *buttons = new QHBoxLayout;
    auto *importCad = new QPushButton(QStringLiteral("Import CAD..."));
    importCad->setObjectName(QStringLiteral("btnImportCAD"));
    m_importSelectedArea = new QPushButton(QStringLiteral("Import Sel. Area..."));
    m_importSelectedArea->setObjectName(QStringLiteral("btnImportSelectedArea"));
    // Decided once, when the form is built; areas added while the dialog is open do not enable the
    // button.
    m_importSelectedArea->setEnabled(m_selectedAreas && m_selectedAreas->count() > 0);
    auto *fromChart = new QPushButton(QStringLiteral("From Chart View..."));
    fromChart->setObjectName(QStringLiteral("btnFromChartView"));
    buttons->addWidget(importCad);
    buttons->addWidget(m_importSelectedArea);
    buttons->addWidget(fromChart);
    grid->addLayout(buttons, 4, 0, 1, 4);
    generalLayout->addWidget(boundary);
    auto *hint = new QHBoxLayout;
    auto *hintHeader = new QLabel(QStringLiteral("Size Hint: "));
    hintHeader->setObjectName(QStringLiteral("lbSizeHdr"));
    m_sizeHint = new QLabel;
    m_sizeHint->setObjectName(QStringLiteral("lbSizeHint"));
    QFont italic = m_sizeHint->font();
    italic.setItalic(true);
    hintHeader->setFont(italic);
    m_sizeHint->setFont(italic);
    hint->addWidget(hintHeader);
    hint->addWidget(m_sizeHint, 1);
    generalLayout->addLayout(hint);
    generalLayout->addStretch();
    tabs->addTab(general, QStringLiteral("General"));

    auto *layersTab = new QWidget;
    layersTab->setObjectName(QStringLiteral("tabLayers"));
    auto *layersLayout = new QVBoxLayout(layersTab);
    m_layerHint = new QLabel;
    m_layerHint->setObjectName(QStringLiteral("lbLayerHint"));
    m_layerHint->setAlignment(Qt::AlignCenter);
    m_layerHint->setWordWrap(true);
    layersLayout->addWidget(m_layerHint);
    m_layers = new ViewLayers::LayerSettingsManagerWidget;
    m_layers->setObjectName(QStringLiteral("widget"));
    // Grid pages offer the difference attributes, intensity and the cell-size and attribute rows.
    m_layers->showGridPage(true, true, false, true, false, true, true, m_colorMaps.get());
    m_layers->setPageMode(1);
    // Limits the layers a user can add to the kinds the plot generator can draw.
    m_layers->setAddableKinds(PlotGenerator::plottableLayerKinds());
    layersLayout->addWidget(m_layers, 1);
    tabs->addTab(layersTab, QStringLiteral("Layers"));

    auto *box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    box->setObjectName(QStringLiteral("buttonBox"));
    layout->addWidget(box);

    connect(box, &QDialogButtonBox::accepted, this, &DiaEditPlotDefinition::accept);
    connect(box, &QDialogButtonBox::rejected, this, &DiaEditPlotDefinition::reject);
    // Connected only now because updateSizeHint reads the whole form through definition(),
    // including the layer widget. An earlier connection would let the start values of width and
    // height call it while some members are not yet set. Both combo signals are needed, since the
    // user may pick an entry or type a number.
    for (QComboBox *combo : { m_scale, m_quality }) {
        connect(combo, qOverload<int>(&QComboBox::currentIndexChanged), this, &DiaEditPlotDefinition::updateSizeHint);
        connect(combo, &QComboBox::editTextChanged, this, &DiaEditPlotDefinition::updateSizeHint);
    }
    connect(m_width, qOverload<double>(&QDoubleSpinBox::valueChanged), this, &DiaEditPlotDefinition::updateSizeHint);
    connect(m_height, qOverload<double>(&QDoubleSpinBox::valueChanged), this, &DiaEditPlotDefinition::updateSizeHint);
    connect(m_parent, qOverload<int>(&QComboBox::currentIndexChanged), this, &DiaEditPlotDefinition::updateParentState);
    // clicked fires for the user's clicks and not for setChecked, so code that sets the box must
    // call updateParentState itself, as showDefinition does.
    connect(m_cbParent, &QCheckBox::clicked, this, &DiaEditPlotDefinition::updateParentState);
    connect(m_rbCenter, &QRadioButton::clicked, this, &DiaEditPlotDefinition::OnBoundaryModeChanged);
    connect(m_rbTopLeft, &QRadioButton::clicked, this, &DiaEditPlotDefinition::OnBoundaryModeChanged);
    connect(importCad, &QPushButton::clicked, this, &DiaEditPlotDefinition::OnImportCad);
    connect(m_importSelectedArea, &QPushButton::clicked, this,
        &DiaEditPlotDefinition::OnImportSelectedArea);
    connect(fromChart, &QPushButton::clicked, this, &DiaEditPlotDefinition::OnFromChartView);
}

// Starts an editing session: fills the parent list, notes the name and whether the definition is
// new, then shows it. The list has to be filled first because showDefinition looks the parent up
// in it.
void DiaEditPlotDefinition::setDefinition(const PlotDef &definition)
{
    {
        // Clearing and refilling changes the current entry several times; updateParentState need
        // not run for those, as showDefinition calls it at the end.
        const QSignalBlocker block(m_parent);
        m_parent->clear();
        if (m_definitions) {
            for (const PlotDef &candidate : m_definitions->definitions()) {
                // Only definitions without a parent of their own are offered, so layers are
                // borrowed over one level at most and a definition cannot pick itself.
                if (candidate.parentName.isEmpty() && candidate.name != definition.name)
                    m_parent->addItem(candidate.name, candidate.name);
            }
        }
    }
    m_startName = definition.name;
    // A definition without a boundary counts as new. This decides the title here and the overwrite
    // question in isNameClash.
    m_isNew = !definition.hasBoundary();
    setWindowTitle(m_isNew ? QStringLiteral("Create New Plot Definition")
                           : QStringLiteral("Edit Plot Definition -  ") + definition.name);
    showDefinition(definition);
}

// Writes a definition into the widgets without touching m_startName or m_isNew, so the imports can
// call it in the middle of a session and the name check still compares with the starting name.
void DiaEditPlotDefinition::showDefinition(const PlotDef &definition)
{
    m_name->setText(definition.name);
    m_cbParent->setChecked(!definition.parentName.isEmpty());
    const int parent = m_parent->findData(definition.parentName);
    m_parent->setCurrentIndex(parent < 0 ? 0 : parent);
    const int scale = m_scale->findData(int(definition.scale));
    // The entry is selected only when the scale is exactly that whole number. Other values, such
    // as 1500, go into the edit field as text without decimals; definition() reads the text, so
    // both ways work.
    if (scale >= 0 && double(int(definition.scale)) == definition.scale)
        m_scale->setCurrentIndex(scale);
    else
        m_scale->setEditText(QString::number(definition.scale, 'f', 0));
    const int dpi = m_quality->findData(int(definition.dpi));
    if (dpi >= 0 && double(int(definition.dpi)) == definition.dpi)
        m_quality->setCurrentIndex(dpi);
    else
        m_quality->setEditText(QString::number(definition.dpi, 'f', 0));
    // Keeps the boundary mode the user has chosen, whatever definition is shown.
    showBoundary(definition.boundary, m_rbCenter->isChecked());
    m_layers->setLayers(definition.layers);
    updateParentState();
    // The fields above changed one by one and may have produced hints from half-updated values;
    // this call leaves the right one.
    updateSizeHint();
}

// Shows the box by its centre or by its top left corner. Width, height and orientation are the
// same in both modes; only X, Y and their labels differ.
void DiaEditPlotDefinition::showBoundary(const Math::OrientedBox2D &box, bool byCentre)
{
    const Math::Point3D centre = box.center();
    // From the centre, half the width to the left of the heading, then half the length along it.
    // For centre (1000, 2000), width 100 and length 60, heading 0 gives (950, 2030) and heading 90
    // gives (1030, 2050).
    const Math::Point3D corner
        = moved(moved(centre, box.heading() + 90.0, -box.width() / 2.0), box.heading(), box.length() / 2.0);
    const Math::Point3D shown = byCentre ? centre : corner;
    m_x->setValue(shown.x);
    m_y->setValue(shown.y);
    m_width->setValue(box.width());
    m_height->setValue(box.length());
    m_orient->setValue(box.heading());
    m_lbX->setText(byCentre ? QStringLiteral("Center X:") : QStringLiteral("Top Left X:"));
    m_lbY->setText(byCentre ? QStringLiteral("Center Y:") : QStringLiteral("Top Left Y:"));
    // Records what X and Y now mean. It can differ from the radio buttons for a moment: after a
    // click they show the new mode while the fields still hold the old one.
    m_shownByCentre = byCentre;
}

// The reverse of showBoundary. byCentre must match the way the fields were filled, or the box
// shifts by half its size.
Math::OrientedBox2D DiaEditPlotDefinition::boundaryFromFields(bool byCentre) const
{
    const double width = m_width->value();
    const double height = m_height->value();
    const double heading = m_orient->value();
    Math::Point3D centre(m_x->value(), m_y->value(), 0.0);
    // Goes from the corner half the width to the right and half the height back: with heading 0,
    // width 100 and height 60, (950, 2030) returns to (1000, 2000).
    if (!byCentre)
        centre = moved(moved(centre, heading + 90.0, width / 2.0), heading + 180.0, height / 2.0);
    return Math::OrientedBox2D(centre, width, height, heading);
}

// Builds a new definition from the widgets on each call, without checking it; inputProblem does
// that.
PlotDef DiaEditPlotDefinition::definition() const
{
    PlotDef def;
    def.setName(m_name->text());
    const QString parent = m_parent->currentData().toString();
    // The name is compared again because the user may since have typed the name of the chosen
    // parent, which would make the definition its own parent.
    if (m_cbParent->isChecked() && !parent.isEmpty() && parent != def.name)
        def.parentName = parent;
    // Uses the mode the fields were filled in and not the radio buttons, which may already show
    // the next one.
    def.boundary = boundaryFromFields(m_shownByCentre);
    // Reads the text and not the entry's data, since both lists accept typed values. A DPI entry
    // such as "300 DPI" gives 300.
    def.scale = numberFromText(m_scale->currentText());
    def.dpi = numberFromText(m_quality->currentText());
    // The layers are taken along even when a parent is used and their widget is hidden, so
    // clearing the check box brings them back.
    def.layers = m_layers->layers();
    return def;
}

void DiaEditPlotDefinition::OnBoundaryModeChanged()
{
    const bool byCentre = m_rbCenter->isChecked();
    // clicked also fires on a button that is already on; then there is nothing to convert.
    if (byCentre == m_shownByCentre)
        return;
    // Reads in the old mode and writes in the new one, so the box stays in place while X and Y
    // change, for example from (1000, 2000) to (950, 2030).
    showBoundary(boundaryFromFields(m_shownByCentre), byCentre);
}

void DiaEditPlotDefinition::updateSizeHint()
{
    const QSize size = definition().pixelSize();
    m_sizeHint->setText(QStringLiteral("Width %1 pix, Height %2 pix.").arg(size.width()).arg(size.height()));
}

// Shows either the layer widget or a line naming the parent whose layers are used, and locks the
// check box when no parent is on offer.
void DiaEditPlotDefinition::updateParentState()
{
    m_cbParent->setEnabled(m_parent->count() > 0);
    const bool useParent = m_cbParent->isChecked();
    m_parent->setEnabled(useParent);
    m_layerHint->setVisible(useParent);
    m_layers->setVisible(!useParent);
    m_layerHint->setText(QStringLiteral("<Layers Used From:") + m_parent->currentText() + QLatin1Char('>'));
}

void DiaEditPlotDefinition::OnImportCad()
{
    SharedWidgets::DiaImportCad dialog(m_lastCadFile, Math::CRSDef(), 3, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Remembered as soon as the dialog is accepted, even if no object comes out of it, so the next
    // import starts with this file.
    m_lastCadFile = dialog.fileName();
    std::vector<Math::PolyLine3D> lines;
    QStringList names;
    dialog.importObjects(lines, names);
    if (lines.empty())
        return;
    if (lines.size() > 1)
        tell(QStringLiteral("Multiple CAD objects were selected, using the first from the selection"));
    // Reads the form again so that edits not yet saved survive; only the boundary is replaced.
    PlotDef def = definition();
    def.boundary = Math::OrientedBox2D(lines.front(), true);
    showDefinition(def);
}

void DiaEditPlotDefinition::OnImportSelectedArea()
{
    if (!m_selectedAreas)
        return;
    AppWidgets::DiaImportSelArea dialog(*m_selectedAreas, -1, this);
    dialog.setObjectName(QStringLiteral("DiaImportSelArea"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The dialog returns an id and not the area itself, so the area is looked up again and the
    // import stops quietly if it is not found.
    const Util::GeometryEntry *area = m_selectedAreas->findById(dialog.selectedAreaId());
    if (!area)
        return;
    PlotDef def = definition();
    def.boundary = Math::OrientedBox2D(area->line, dialog.preferLandscape());
    showDefinition(def);
}

// Asks first, showing the chart view's centre and size, because the answer Yes replaces the
// boundary in the form.
void DiaEditPlotDefinition::OnFromChartView()
{
    const Math::Point3D c = m_viewArea.center();
    const QString text = QStringLiteral("Load Data Boundary from Chart View?\n[")
        + QString::asprintf("Center: E %.2f, N %.2f, Width = %.0f, Height = %.0f", c.x, c.y,
            m_viewArea.width(), m_viewArea.length())
        + QLatin1Char(']');
    if (!ask(text))
        return;
    PlotDef def = definition();
    def.boundary = m_viewArea;
    showDefinition(def);
}

// Anything but Yes counts as a refusal, including a closed message box.
bool DiaEditPlotDefinition::ask(const QString &text)
{
    return m_prompt->ask(QMessageBox::Question, QString(), text, QMessageBox::Yes | QMessageBox::No)
        == QMessageBox::Yes;
}

void DiaEditPlotDefinition::tell(const QString &text)
{
    m_prompt->inform(QMessageBox::Critical, QString(), text);
}

// Returns the text for the first problem found, or an empty string when the input can be accepted.
// The order of the checks decides which message the user sees first.
QString DiaEditPlotDefinition::inputProblem() const
{
    const PlotDef def = definition();
    if (def.name.isEmpty())
        return QStringLiteral("The name of the plot should be filled.");
    // Also catches an empty field or one without digits, since numberFromText turns both into 0.
    if (def.scale == 0.0)
        return QStringLiteral("Zero Scale is not allowed, please fill in a valid scale value.");
    if (def.dpi == 0.0)
        return QStringLiteral("Zero DPI is not allowed, please fill in a valid DPI value.");
    if (def.isImageTooLarge()) {
        return QStringLiteral("Output Image too large. With the current settings the output plot "
                              "image will have a height or width exceeding 23000 pixels.\nThis is "
                              "not possible due to software limitations.\nPlease lower the Quality (DPI).");
    }
    return QString();
}

// A new definition clashes with any existing one of that name. An edited one may keep its starting
// name, but clashes when it is renamed to another that exists.
bool DiaEditPlotDefinition::isNameClash() const
{
    const QString name = definition().name;
    if (!m_definitions || !m_definitions->findByName(name))
        return false;
    return m_isNew || name != m_startName;
}

// Input problems block closing, while a name clash only needs a Yes. On either early return the
// dialog stays open with its fields unchanged.
void DiaEditPlotDefinition::accept()
{
    const QString problem = inputProblem();
    if (!problem.isEmpty()) {
        tell(problem);
        return;
    }
    if (isNameClash() && !ask(QStringLiteral("An existing plot definition was found with the same name, overwrite it?")))
        return;
    // Saved here and in reject, so the window's size and place are kept however the dialog is
    // closed.
    QSettings().setValue(QStringLiteral("DiaEditPlotDefinition/geometry"), saveGeometry());
    QDialog::accept();
}

// Escape and the window's close button also arrive here through QDialog.
void DiaEditPlotDefinition::reject()
{
    QSettings().setValue(QStringLiteral("DiaEditPlotDefinition/geometry"), saveGeometry());
    QDialog::reject();
}

} // namespace Tvl::Plotting
