#include "viewdialog/DiaViewProperties.h"

#include "surveyconfig/widgets/ClassLists.h"
#include "util/widgets/MessageBoxPrompt.h"
#include "view/LayerKindRegistry.h"
#include "view/widgets/LayerSettingsManagerWidget.h"
#include "viewdialog/IGlobalSettingsEvaluator.h"
#include "views/ChartView.h"
#include "widgets/combos/QCheckComboBox.h"
#include "widgets/combos/QColorComboBox.h"
#include "widgets/forms/WidgetModificationMonitor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

using Tvl::Widgets::QColorComboBox;

namespace {

// Layer 1 reference, 2 corrected confidence, 3 intensity.
bool gridHoldsLayer(const IGlobalSettingsEvaluator &evaluator, int layer)
{
    switch (layer) {
    case 1:
        return evaluator.hasReferenceData();
    case 2:
        return evaluator.hasCorrectedConfidenceData();
    case 3:
        return evaluator.hasIntensityData();
    default:
        return false;
    }
}
const char *const KeyGeometry = "DiaViewProperties/geometry";

// The rejection reasons' item ids.
enum { ReasonManual = 1, ReasonAuto = 2, ReasonOriginal = 3 };

QColorComboBox *colorBox(QWidget *parent)
{
    auto *box = new QColorComboBox(parent);
    box->setStandardColors(false);
    box->setMaxVisibleItems(25);
    box->setMoreEntryEnabled(false);
    return box;
}

QDoubleSpinBox *doubleBox(QWidget *parent, double min, double max)
{
    auto *box = new QDoubleSpinBox(parent);
    box->setDecimals(2);
    box->setRange(min, max);
    return box;
}
} // namespace

DiaViewProperties::DiaViewProperties(const ViewPropertiesValues &values, int startPage,
    QWidget *parent, std::shared_ptr<Tvl::Util::IUserPrompt> prompt)
    : DiaViewProperties(nullptr, values, startPage, parent, std::move(prompt))
{ }

DiaViewProperties::DiaViewProperties(ChartView *chartView, const ViewPropertiesValues &values,
    int startPage, QWidget *parent, std::shared_ptr<Tvl::Util::IUserPrompt> prompt)
    : QDialog(parent)
    , m_chart(chartView)
    , m_evaluator(dynamic_cast<const IGlobalSettingsEvaluator *>(parent))
    , m_applied(values)
    , m_prompt(prompt != nullptr ? std::move(prompt)
                                 : std::make_shared<Tvl::Util::MessageBoxPrompt>(this))
{
    buildForm();
    setupChartPage();
    m_buttons->button(QDialogButtonBox::Apply)->setDefault(true);
    m_buttons->button(QDialogButtonBox::Apply)->setEnabled(false);
    m_tabs->setCurrentIndex(startPage);
    connect(m_buttons, &QDialogButtonBox::clicked, this, &DiaViewProperties::onButton);
    connect(m_cbAutoBearing, &QCheckBox::toggled, this,
        [this](bool on) { m_spAzimuth->setEnabled(!on); });
    for (QRadioButton *b : { m_rbPointShading, m_rbTriangulation })
        connect(b, &QRadioButton::clicked, this,
            [this] { m_cbFixedSun->setEnabled(m_rbTriangulation->isChecked()); });
    for (QCheckBox *b : { m_cbShowMeanLine, m_cbShowRefLine })
        connect(b, &QCheckBox::clicked, this, &DiaViewProperties::applyLineRule);
    setValues(values);
    m_monitor = new Tvl::Widgets::WidgetModificationMonitor(this, true);
    m_monitor->setParent(this);
    m_monitor->setEnableWidget(m_buttons->button(QDialogButtonBox::Apply));
    QSettings settings;
    restoreGeometry(settings.value(QLatin1String(KeyGeometry)).toByteArray());
    applyLineRule();
}

DiaViewProperties::~DiaViewProperties() = default;

void DiaViewProperties::buildForm()
{
    setWindowTitle(tr("View Properties"));
    setWindowIcon(QIcon(QStringLiteral(":/images/view-properties.png")));
    resize(876, 1107);
    setSizeGripEnabled(true);
    auto *layout = new QVBoxLayout(this);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("tabViewProperties"));
    m_tabs->setUsesScrollButtons(true);
    m_tabs->setElideMode(Qt::ElideNone);
    m_tabs->addTab(buildColorsPage(), tr("General"));
    m_tabs->addTab(buildChartPage(), tr("Chart View"));
    m_tabs->addTab(buildSlicePage(), tr("Slice View"));
    m_tabs->addTab(build3DPage(), tr("3D View"));
    m_tabs->addTab(buildAreaPage(), tr("Inspection Area"));
    layout->addWidget(m_tabs);
    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel
            | QDialogButtonBox::Apply | QDialogButtonBox::RestoreDefaults,
        this);
    m_buttons->setObjectName(QStringLiteral("buttonBox"));
    layout->addWidget(m_buttons);
}

QWidget *DiaViewProperties::buildColorsPage()
{
    auto *page = new QWidget(m_tabs);
    auto *layout = new QVBoxLayout(page);
    auto *visibility = new QGroupBox(tr("Point Visibility"), page);
    auto *visibilityForm = new QFormLayout(visibility);
    m_cmbRejectionReasons = new Tvl::Widgets::QCheckComboBox(visibility);
    m_cmbRejectionReasons->setObjectName(QStringLiteral("cmbRejections"));
    m_cmbRejectionReasons->addItem(tr("Automatic"), int(ReasonAuto));
    m_cmbRejectionReasons->addItem(tr("Manual"), int(ReasonManual));
    m_cmbRejectionReasons->addItem(tr("Original"), int(ReasonOriginal));
    m_cmbRejectionReasons->setNoneSelectedText(tr("<None>"));
    m_cmbClassifications = new Tvl::Widgets::QCheckComboBox(visibility);
    m_cmbClassifications->setObjectName(QStringLiteral("cmbClassifications"));
    m_cmbClassifications->setEditable(false);
    Tvl::SurveyConfigWidgets::fillCheckComboBox(m_cmbClassifications, false);
    visibilityForm->addRow(tr("Rejection Reasons:"), m_cmbRejectionReasons);
    visibilityForm->addRow(tr("Classifications:"), m_cmbClassifications);
    layout->addWidget(visibility);
    auto *box = new QGroupBox(tr("Colors"), page);
    auto *form = new QFormLayout(box);
    m_cmbBackground = colorBox(box);
    m_cmbInspection = colorBox(box);
    m_cmbSelected = colorBox(box);
    m_cmbHole = colorBox(box);
    m_cmbRejections = colorBox(box);
    form->addRow(tr("Background:"), m_cmbBackground);
    form->addRow(tr("Inspection Area:"), m_cmbInspection);
    form->addRow(tr("Selected Area:"), m_cmbSelected);
    form->addRow(tr("Grid Holes:"), m_cmbHole);
    form->addRow(tr("Rejected Points:"), m_cmbRejections);
    layout->addWidget(box);
    layout->addStretch(1);
    return page;
}

QWidget *DiaViewProperties::buildChartPage()
{
    auto *page = new QWidget(m_tabs);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 10, 0, 0);
    m_layers = new Tvl::ViewLayers::LayerSettingsManagerWidget(page);
    m_layers->setObjectName(QStringLiteral("widgetChartViewLayers"));
    layout->addWidget(m_layers);
    return page;
}

void DiaViewProperties::setupChartPage()
{
    bool holds[4] = {};
    for (int layer = 1; layer <= 3; ++layer)
        holds[layer] = m_evaluator && gridHoldsLayer(*m_evaluator, layer);
    m_layers->setPageMode(2);
    // The copy the chart view draws with stands for the program's colour maps.
    Tvl::View::ColorMapCollection maps;
    if (m_chart)
        maps = m_chart->colorMaps();
    else
        maps.addBuiltInColorMaps();
    // Partition bounds and validation rectangles, and the attribute row, always.
    m_layers->showGridPage(true, holds[1], holds[2], holds[3], true, false, true, &maps);
    if (m_chart)
        m_layers->setViewExtent(m_chart->visibleRect());
}

void DiaViewProperties::setSettingsEvaluator(const IGlobalSettingsEvaluator *evaluator)
{
    m_evaluator = evaluator;
    setupChartPage();
}

void DiaViewProperties::updateProjectState(bool reload, const std::optional<Tvl::Math::CRSDef> &crs)
{
    if (crs)
        m_layers->setCrs(*crs);
    setupChartPage();
    if (reload)
        setValues(ViewPropertiesValues(m_filled));
}

QWidget *DiaViewProperties::buildSlicePage()
{
    auto *page = new QWidget(m_tabs);
    auto *form = new QFormLayout(page);
    m_cbShowMeanLine = new QCheckBox(tr("Show Grid Mean Line"), page);
    m_spMeanLineWidth = new QSpinBox(page);
    m_spMeanLineWidth->setRange(1, 20);
    m_cmbMeanLine = colorBox(page);
    m_cbShowRefLine = new QCheckBox(tr("Show Grid Reference Line"), page);
    m_spRefLineWidth = new QSpinBox(page);
    m_spRefLineWidth->setRange(1, 20);
    m_cmbRefLine = colorBox(page);
    m_cbAutoZoom = new QCheckBox(tr("Auto Zoom On Valid Points"), page);
    m_cbDistinct = new QCheckBox(tr("Use Distinct Colors (not file colors)"), page);
    m_spSlicePointSize = new QSpinBox(page);
    m_spSlicePointSize->setRange(1, 20);
    form->addRow(m_cbShowMeanLine);
    form->addRow(tr("Line Width:"), m_spMeanLineWidth);
    form->addRow(tr("Color:"), m_cmbMeanLine);
    form->addRow(m_cbShowRefLine);
    form->addRow(tr("Line Width:"), m_spRefLineWidth);
    form->addRow(tr("Color:"), m_cmbRefLine);
    form->addRow(m_cbAutoZoom);
    form->addRow(m_cbDistinct);
    form->addRow(tr("Point Size:"), m_spSlicePointSize);
    return page;
}

QWidget *DiaViewProperties::build3DPage()
{
    auto *page = new QWidget(m_tabs);
    auto *outer = new QVBoxLayout(page);
    auto *group = new QGroupBox(tr("3D View"), page);
    auto *form = new QFormLayout(group);
    m_cmbColorMode = new QComboBox(group);
    m_cmbColorMode->setObjectName(QStringLiteral("cmbColorMode"));
    const std::pair<const char *, int> modes[] = { { "Height", 0 }, { "File ID", 2 },
        { "System ID", 7 }, { "Hor. Distance", 1 }, { "Intensity", 3 }, { "Quality", 4 },
        { "Classification", 6 }, { "Original Color", 5 } };
    for (const auto &[text, value] : modes)
        m_cmbColorMode->addItem(tr(text), value);
    m_cmbColorMode->setCurrentIndex(0);
    m_sp3DPointSize = new QSpinBox(group);
    m_sp3DPointSize->setRange(1, 99);
    m_spVerticalScale = new QDoubleSpinBox(group);
    m_spVerticalScale->setRange(0.1, 20.0);
    m_spVerticalScale->setDecimals(1);
    m_cbAutoRange = new QCheckBox(tr("Auto-range colors"), group);
    m_cbSizeWidget = new QCheckBox(tr("Show Points Size Slider"), group);
    m_cbVScaleWidget = new QCheckBox(tr("Show Vertical Exaggeration Slider"), group);
    m_cbShowDisabled = new QCheckBox(tr("Show rejected points"), group);
    m_gbShading = new QGroupBox(tr("Shading"), group);
    m_gbShading->setCheckable(true);
    auto *shading = new QVBoxLayout(m_gbShading);
    m_rbPointShading = new QRadioButton(tr("Point Shading (Fastest)"), m_gbShading);
    m_rbTriangulation = new QRadioButton(tr("Triangulated Mesh (Slowest)"), m_gbShading);
    m_cbFixedSun = new QCheckBox(tr("Use Fixed Sun [Azimuth/Elev from Chart View]"), m_gbShading);
    shading->addWidget(m_rbPointShading);
    shading->addWidget(m_rbTriangulation);
    shading->addWidget(m_cbFixedSun);
    form->addRow(tr("Color Mode"), m_cmbColorMode);
    form->addRow(tr("Point Size:"), m_sp3DPointSize);
    form->addRow(tr("Vertical exaggeration:"), m_spVerticalScale);
    form->addRow(m_cbAutoRange);
    form->addRow(m_cbSizeWidget);
    form->addRow(m_cbVScaleWidget);
    form->addRow(m_cbShowDisabled);
    form->addRow(m_gbShading);
    form->addRow(
        new QLabel(tr("Note: Color map settings from Chart View/Grid Layer are used."), group));
    outer->addWidget(group);
    outer->addStretch(1);
    return page;
}

QWidget *DiaViewProperties::buildAreaPage()
{
    auto *page = new QWidget(m_tabs);
    auto *outer = new QVBoxLayout(page);
    auto *group = new QGroupBox(tr("Inspection Area"), page);
    auto *form = new QFormLayout(group);
    m_spCenterX = doubleBox(group, -10000000.0, 100000000.0);
    m_spCenterY = doubleBox(group, -1000000000.0, 1000000000.0);
    m_spWidth = doubleBox(group, 0.0, 1000.0);
    m_spLength = doubleBox(group, 0.0, 1000.0);
    m_spSlice = doubleBox(group, 0.1, 10000.0);
    m_spAzimuth = doubleBox(group, 0.0, 359.99);
    m_spAzimuth->setSingleStep(1.0);
    m_spAzimuth->setWrapping(true);
    m_cbAutoBearing = new QCheckBox(tr("Auto Bearing"), group);
    m_spMaxPoints = new QSpinBox(group);
    m_spMaxPoints->setRange(1000, 100000000);
    m_spMaxPoints->setSingleStep(1000000);
    form->addRow(tr("Center X:"), m_spCenterX);
    form->addRow(tr("Center Y:"), m_spCenterY);
    form->addRow(tr("Width:"), m_spWidth);
    form->addRow(tr("Length:"), m_spLength);
    form->addRow(tr("Slice:"), m_spSlice);
    form->addRow(tr("Bearing:"), m_spAzimuth);
    form->addRow(m_cbAutoBearing);
    form->addRow(tr("Maximum Point Count:"), m_spMaxPoints);
    outer->addWidget(group);
    outer->addStretch(1);
    return page;
}

void DiaViewProperties::applyLineRule()
{
    m_spMeanLineWidth->setEnabled(m_cbShowMeanLine->isChecked());
    m_cmbMeanLine->setEnabled(m_cbShowMeanLine->isChecked());
    m_spRefLineWidth->setEnabled(m_cbShowRefLine->isChecked());
    m_cmbRefLine->setEnabled(m_cbShowRefLine->isChecked());
}

void DiaViewProperties::fillSlice(const Tvl::AppWidgets::SliceViewSettings &s)
{
    m_cbShowMeanLine->setChecked(s.ShowGridMean);
    m_spMeanLineWidth->setValue(s.GridMeanLineWidth);
    m_cmbMeanLine->setCurrentColor(s.GridMeanColor);
    m_cbShowRefLine->setChecked(s.ShowGridRef);
    m_spRefLineWidth->setValue(s.GridRefLineWidth);
    m_cmbRefLine->setCurrentColor(s.GridRefColor);
    m_cbAutoZoom->setChecked(s.AutoZoom);
    m_cbDistinct->setChecked(s.UseDistinctColors);
    m_spSlicePointSize->setValue(s.PointSize);
    applyLineRule();
}

void DiaViewProperties::fill3D(const Tvl::VTKWidgets::View3DProperties &p)
{
    m_sp3DPointSize->setValue(p.PointSize);
    m_spVerticalScale->setValue(p.VerticalScale);
    m_cbAutoRange->setChecked(p.AutoscaleColors);
    m_cbSizeWidget->setChecked(p.ShowPointSizeWidget);
    m_cbVScaleWidget->setChecked(p.ShowZScaleWidget);
    m_cbShowDisabled->setChecked(p.ShowDisabledPoints);
    m_gbShading->setChecked(p.UsePointShading);
    (p.ShadingMode != 0 ? m_rbTriangulation : m_rbPointShading)->setChecked(true);
    m_cbFixedSun->setChecked(p.ShadingMode == 2);
    const int at = m_cmbColorMode->findData(p.ColorMode);
    m_cmbColorMode->setCurrentIndex(at >= 0 ? at : 0);
    m_cbFixedSun->setEnabled(m_rbTriangulation->isChecked());
}

void DiaViewProperties::fillColors(const Tvl::Sweldra::GlobalColorProperties &c)
{
    m_cmbBackground->setCurrentColor(c.BackgroundColor);
    m_cmbInspection->setCurrentColor(c.InspectionAreaColor);
    m_cmbSelected->setCurrentColor(c.SelectedAreaColor);
    m_cmbHole->setCurrentColor(c.HoleColor);
    m_cmbRejections->setCurrentColor(c.RejectionColor);
}

void DiaViewProperties::fillArea(const Tvl::Util::InspectionArea &a)
{
    m_spWidth->setValue(a.width());
    m_spLength->setValue(a.length());
    m_spAzimuth->setValue(a.heading());
    m_cbAutoBearing->setChecked(a.autoAzimuth());
    m_spAzimuth->setEnabled(!a.autoAzimuth());
    m_spMaxPoints->setValue(int(a.maxPointCount()));
    m_spCenterX->setValue(a.centreX());
    m_spCenterY->setValue(a.centreY());
    m_spSlice->setValue(a.sliceSpan());
    setProperty("SliceIndex", a.sliceIndex());
    setProperty("Across", a.sliceOrientation() == 1);
    setProperty("SliceFullyExpanded", a.expandFull());
}

void DiaViewProperties::fillVisibility(const Tvl::View::GlobalPointVisibility &v)
{
    std::set<int> reasons;
    if (v.showRejectAuto)
        reasons.insert(ReasonAuto);
    if (v.showRejectManual)
        reasons.insert(ReasonManual);
    if (v.showRejectOriginal)
        reasons.insert(ReasonOriginal);
    m_cmbRejectionReasons->setCheckedItemIdSet(reasons);
    // Classes the list does not offer keep their state through values().
    m_visibilityRead = v;
    m_cmbClassifications->checkAll();
    m_cmbClassifications->setUncheckedItemIdSet(v.hiddenClasses());
}

Tvl::View::GlobalPointVisibility DiaViewProperties::readVisibility() const
{
    Tvl::View::GlobalPointVisibility v = m_visibilityRead;
    const std::set<int> reasons = m_cmbRejectionReasons->checkedItemIdSet();
    v.showRejectAuto = reasons.count(ReasonAuto) > 0;
    v.showRejectManual = reasons.count(ReasonManual) > 0;
    v.showRejectOriginal = reasons.count(ReasonOriginal) > 0;
    std::set<int> hidden = m_cmbClassifications->uncheckedItemIdSet();
    const std::set<int> shown = m_cmbClassifications->checkedItemIdSet();
    for (const int cls : m_visibilityRead.hiddenClasses())
        if (!shown.count(cls))
            hidden.insert(cls);
    v.showAllClasses();
    v.setHiddenClasses(hidden);
    return v;
}

void DiaViewProperties::setValues(const ViewPropertiesValues &values)
{
    m_filled = values;
    m_layers->setLayers(m_chart ? m_chart->layerSettings() : values.layers);
    fillArea(values.area);
    fillSlice(values.slice);
    fill3D(values.view3d);
    fillColors(values.colors);
    fillVisibility(values.visibility);
}

ViewPropertiesValues DiaViewProperties::values() const
{
    ViewPropertiesValues v;
    v.view3d.PointSize = m_sp3DPointSize->value();
    v.view3d.VerticalScale = m_spVerticalScale->value();
    v.view3d.AutoscaleColors = m_cbAutoRange->isChecked();
    v.view3d.ShowPointSizeWidget = m_cbSizeWidget->isChecked();
    v.view3d.ShowZScaleWidget = m_cbVScaleWidget->isChecked();
    v.view3d.ShowDisabledPoints = m_cbShowDisabled->isChecked();
    v.view3d.UsePointShading = m_gbShading->isChecked();
    v.view3d.ShadingMode = m_rbTriangulation->isChecked() ? (m_cbFixedSun->isChecked() ? 2 : 1) : 0;
    v.view3d.ColorMode = m_cmbColorMode->currentData().toInt();

    v.slice.ShowGridMean = m_cbShowMeanLine->isChecked();
    v.slice.GridMeanLineWidth = m_spMeanLineWidth->value();
    v.slice.GridMeanColor = m_cmbMeanLine->currentColor();
    v.slice.ShowGridRef = m_cbShowRefLine->isChecked();
    v.slice.GridRefLineWidth = m_spRefLineWidth->value();
    v.slice.GridRefColor = m_cmbRefLine->currentColor();
    v.slice.AutoZoom = m_cbAutoZoom->isChecked();
    v.slice.UseDistinctColors = m_cbDistinct->isChecked();
    v.slice.PointSize = m_spSlicePointSize->value();
    v.slice.ShowRejectedPoints = false;

    v.colors.setDefaults();
    v.colors.BackgroundColor = m_cmbBackground->currentColor();
    v.colors.InspectionAreaColor = m_cmbInspection->currentColor();
    v.colors.SelectedAreaColor = m_cmbSelected->currentColor();
    v.colors.HoleColor = m_cmbHole->currentColor();
    v.colors.RejectionColor = m_cmbRejections->currentColor();

    v.visibility = readVisibility();

    v.area.setArea(m_spCenterX->value(), m_spCenterY->value(), m_spWidth->value(),
        m_spLength->value(), false, false);
    v.area.setAutoAzimuth(m_cbAutoBearing->isChecked());
    v.area.setMaxPointCount(uint32_t(m_spMaxPoints->value()));
    v.area.setHeading(m_spAzimuth->value());
    v.area.setSliceSpan(m_spSlice->value());
    v.area.setSliceOrientation(property("Across").toBool() ? 1 : 0);
    v.area.setExpandFull(property("SliceFullyExpanded").toBool());
    v.area.setSliceIndex(property("SliceIndex").toInt());

    // The page's copy takes the open page's edits first.
    v.layers = m_layers->layers();
    const int grid = v.layers.indexOfType(Tvl::View::LayerKindGrid);
    if (grid >= 0)
        v.grid.fromVariantMap(v.layers.at(grid).properties);
    return v;
}

int DiaViewProperties::currentPage() const
{
    return m_tabs->currentIndex();
}

bool DiaViewProperties::apply()
{
    QString refusal;
    if (m_cmbRejectionReasons->checkedItemIdSet().empty())
        refusal = tr("Please select at least one rejection reason.\n[General|Point Visibility]");
    else if (m_cmbClassifications->checkedItemIdSet().empty())
        refusal = tr("Please select at least one visible class.\n[General|Point Visibility]");
    if (!refusal.isEmpty()) {
        m_prompt->inform(QMessageBox::Critical, tr("View Properties"), refusal);
        return false;
    }
    const ViewPropertiesValues read = values();
    if (m_chart)
        m_chart->applyLayerSettings(read.layers, m_chart->layerSettings() != read.layers);
    m_applied = read;
    m_filled = read;
    emit settingsApplied();
    return true;
}

void DiaViewProperties::restoreDefaults()
{
    const ViewPropertiesValues read = values();
    fillSlice(Tvl::AppWidgets::SliceViewSettings());
    fill3D(Tvl::VTKWidgets::View3DProperties());
    Tvl::Sweldra::GlobalColorProperties colors;
    colors.setDefaults();
    fillColors(colors);
    Tvl::View::GlobalPointVisibility visibility;
    visibility.resetDefaults();
    fillVisibility(visibility);
    Tvl::Util::InspectionArea area;
    area.setArea(read.area.centreX(), read.area.centreY(), read.area.width(), read.area.length(),
        false, false);
    fillArea(area);
    m_buttons->button(QDialogButtonBox::Apply)->setEnabled(true);
}

void DiaViewProperties::onButton(QAbstractButton *button)
{
    switch (m_buttons->buttonRole(button)) {
    case QDialogButtonBox::AcceptRole:
        if (apply()) {
            m_buttons->button(QDialogButtonBox::Apply)->setEnabled(false);
            accept();
        }
        break;
    case QDialogButtonBox::ApplyRole:
        if (apply())
            m_buttons->button(QDialogButtonBox::Apply)->setEnabled(false);
        break;
    case QDialogButtonBox::ResetRole:
        if (m_prompt->ask(QMessageBox::Question, tr("View Properties"),
                tr("Load Default Properties for all pages?\n(except Inspection Area)"),
                QMessageBox::Yes | QMessageBox::No)
            == QMessageBox::Yes)
            restoreDefaults();
        break;
    default:
        reject();
        break;
    }
}

void DiaViewProperties::reject()
{
    QSettings settings;
    settings.setValue(QLatin1String(KeyGeometry), saveGeometry());
    QDialog::reject();
}
