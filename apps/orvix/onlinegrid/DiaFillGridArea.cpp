/*
 * Lets the user pick a grid layer, an area and a height, and hands the result to the opener
 * through layerIndex, area and fillHeight. The area choice is left to a GridAreaPicker, to which
 * the area getters forward. The constructor builds the widgets, fills the lists, applies the
 * stored settings and then brings the enabled states in line, in that order. Closing stores the
 * choices whether by OK or Cancel, but OK is refused while the area is empty.
 */
#include "onlinegrid/DiaFillGridArea.h"

#include "grid/widgets/ImageIcons.h"
#include "lineplanning/GeoLocatorHandling.h"
#include "onlinegrid/DiaClearGridLayers.h"
#include "onlinegrid/GridAreaPicker.h"
#include "onlinegrid/GridHandling.h"
#include "onlinegrid/GridLayerChoice.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QRadioButton>
#include <QSettings>
#include <QVBoxLayout>

#include <cfloat>

namespace {

const char *const SettingsGroup = "DiaFillGridArea";
constexpr int FillIconId = 62;

void setSpacing(QLayout *layout)
{
    layout->setSpacing(6);
    layout->setContentsMargins(11, 11, 11, 11);
}

} // namespace

// Supplies the shared grid and geo-locator instances to the constructor below.
DiaFillGridArea::DiaFillGridArea(
    const QString &chartName, const Tvl::Math::OrientedBox2D &chartArea, QWidget *parent)
    : DiaFillGridArea(
        GridHandling::instance(), GeoLocatorHandling::instance(), chartName, chartArea, parent)
{ }

DiaFillGridArea::DiaFillGridArea(GridHandling &grid, GeoLocatorHandling &geoLocators,
    const QString &chartName, const Tvl::Math::OrientedBox2D &chartArea, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("DiaFillGridArea"));
    setWindowTitle(QStringLiteral("Fill Grid Cells"));
    setWindowIcon(Tvl::Grid::layerKindIcon(FillIconId));
    resize(463, 533);
    setSizeGripEnabled(true);
    auto *layout = new QVBoxLayout(this);
    setSpacing(layout);

    m_layer = addGridLayerChoice(*layout, this);

    m_areas = new GridAreaPicker(QString(), chartName, chartArea, false, this);
    layout->addWidget(m_areas);

    auto *heightGroup = new QGroupBox(QStringLiteral("Height Input"), this);
    heightGroup->setObjectName(QStringLiteral("gbHeightInput"));
    auto *heightRows = new QGridLayout(heightGroup);
    setSpacing(heightRows);
    // Radio buttons with the same parent exclude each other, so these two form a pair of their own
    // inside heightGroup.
    m_single = new QRadioButton(QStringLiteral(" Single Value"), heightGroup);
    m_single->setObjectName(QStringLiteral("rbHeightSingleValue"));
    m_single->setChecked(true);
    m_height = new QDoubleSpinBox(heightGroup);
    m_height->setObjectName(QStringLiteral("spSingleHeight"));
    // This has to come before any value is set: a QDoubleSpinBox starts with the range 0 to 99.99
    // and would clamp the default height of -10 to 0.
    m_height->setRange(-10000000.0, 10000000.0);
    m_fromArea = new QRadioButton(QStringLiteral("Use Height From Area Vertices"), heightGroup);
    m_fromArea->setObjectName(QStringLiteral("rbHeightFromArea"));
    heightRows->addWidget(m_single, 0, 0);
    heightRows->addWidget(m_height, 0, 1);
    heightRows->addWidget(m_fromArea, 1, 0, 1, 2);
    heightRows->setColumnStretch(1, 1);
    layout->addWidget(heightGroup);
    layout->addStretch();

    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_buttons->setObjectName(QStringLiteral("buttonBox"));
    layout->addWidget(m_buttons);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &DiaFillGridArea::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &DiaFillGridArea::reject);
    // clicked is emitted for user actions but not by setChecked, so changes made in code, as in
    // readSettings, need their own call of updateState.
    for (QRadioButton *button : { m_single, m_fromArea }) {
        connect(button, &QRadioButton::clicked, this, &DiaFillGridArea::updateState);
    }
    connect(m_areas, &GridAreaPicker::choiceChanged, this, &DiaFillGridArea::updateState);

    // Both lists must be filled before readSettings, which looks for the stored layer and
    // geo-locator among their entries. updateState comes last, so that it sees the restored
    // buttons.
    grid.fillLayerComboBox(*m_layer, 0);
    m_areas->fill(geoLocators);
    readSettings();
    updateState();
}

DiaFillGridArea::~DiaFillGridArea() = default;

// The height box can be edited only while the single value is chosen; its number is kept when it
// is disabled.
void DiaFillGridArea::updateState()
{
    m_areas->updateState();
    m_height->setEnabled(m_single->isChecked());
}

// Returns the data of the chosen entry, not its row. An empty box has no data, which toInt turns
// into 0.
int DiaFillGridArea::layerIndex() const
{
    return m_layer->currentData().toInt();
}

Tvl::Math::PolyLine3D DiaFillGridArea::area() const
{
    return m_areas->area();
}

double DiaFillGridArea::height() const
{
    return m_height->value();
}

bool DiaFillGridArea::isSingleHeight() const
{
    return m_single->isChecked();
}

// DBL_MAX cannot be mistaken for an entered height, since the box stops at 10000000.
double DiaFillGridArea::fillHeight() const
{
    return isSingleHeight() ? height() : DBL_MAX;
}

// With no area the dialog stays open and stores nothing, so an opener that sees it accepted has an
// area that is not empty.
void DiaFillGridArea::accept()
{
    if (area().isEmpty()) {
        QMessageBox::critical(
            this, QStringLiteral("Fill Grid Area"), DiaClearGridLayers::noAreaText());
        return;
    }
    saveSettings();
    QDialog::accept();
}

void DiaFillGridArea::reject()
{
    saveSettings();
    QDialog::reject();
}

void DiaFillGridArea::readSettings()
{
    QSettings settings;
    settings.beginGroup(QLatin1String(SettingsGroup));
    restoreGeometry(settings.value(QStringLiteral("Geometry")).toByteArray());
    m_height->setValue(settings.value(QStringLiteral("SingleHeightValue"), -10.0).toDouble());
    GridAreaOutlines::selectByData(
        *m_layer, settings.value(QStringLiteral("SelectedLayerID"), 0).toInt());
    // With nothing stored this is true, so a first use starts with the chart area and a single
    // height.
    const bool fromChart = settings.value(QStringLiteral("AreaFromChartView"), true).toBool();
    if (fromChart) {
        m_areas->chartButton()->setChecked(true);
    } else {
        m_areas->geoLocatorButton()->setChecked(true);
    }
    // Heights from vertices go only with a geo-locator outline.
    if (settings.value(QStringLiteral("SingleHeightUsed"), true).toBool() || fromChart
        || !m_areas->hasOutlines()) {
        m_single->setChecked(true);
    } else {
        m_fromArea->setChecked(true);
    }
    // The list entry is restored even when the chart area is chosen. saveSettings writes the
    // current entry back each time, so the earlier geo-locator would otherwise be replaced by
    // whichever entry happened to be current.
    GridAreaOutlines::selectByData(*m_areas->geoLocatorBox(),
        settings.value(QStringLiteral("SelectedGeoLocatorID"), 0).toInt());
}

// Keys and value types must match those in readSettings; the height is stored even when the
// vertices supply the heights.
void DiaFillGridArea::saveSettings()
{
    QSettings settings;
    settings.beginGroup(QLatin1String(SettingsGroup));
    settings.setValue(QStringLiteral("Geometry"), saveGeometry());
    settings.setValue(QStringLiteral("AreaFromChartView"), m_areas->chartButton()->isChecked());
    settings.setValue(QStringLiteral("SelectedLayerID"), m_layer->currentData().toInt());
    settings.setValue(
        QStringLiteral("SelectedGeoLocatorID"), m_areas->geoLocatorBox()->currentData().toInt());
    settings.setValue(QStringLiteral("SingleHeightUsed"), m_single->isChecked());
    settings.setValue(QStringLiteral("SingleHeightValue"), m_height->value());
}

// The area widgets belong to the picker, so this and the next two accessors reach through it.
QRadioButton *DiaFillGridArea::chartButton() const
{
    return m_areas->chartButton();
}

QRadioButton *DiaFillGridArea::geoLocatorButton() const
{
    return m_areas->geoLocatorButton();
}

QComboBox *DiaFillGridArea::geoLocatorBox() const
{
    return m_areas->geoLocatorBox();
}
