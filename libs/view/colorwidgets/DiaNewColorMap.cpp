/*
 * Turns the choices in the dialog's controls into a list of colour stops. The constructor loads
 * the colour-map collection once; it feeds the clone entries, the box of maps to take colours
 * from, and the lookups in colorStops() and applyColors(). Changes of the creation method and
 * clicks on the colour buttons run updateControls(), which enables the inputs that fit. The stops
 * aren't stored: colorStops() works them out from the current control values, first the levels and
 * then, for the two level layouts, the colours.
 */
#include "view/colorwidgets/DiaNewColorMap.h"

#include "math/ScalarMath.h"
#include "ui_DiaNewColorMap.h"
#include "util/FilePaths.h"
#include "util/widgets/AppStartup.h"
#include "view/colorwidgets/ColorWidgetResources.h"
#include "widgets/colors/ColorHelpers.h"
#include "widgets/colors/NamedColors.h"

#include <QSettings>
#include <QSignalBlocker>

#include <algorithm>
#include <cmath>

namespace Tvl::View {

namespace {

const QString kSettingsGroup = QStringLiteral("DiaNewColorMap");

std::pair<double, double> valueSpan(const ColorStopList &stops)
{
    return stops.valueRange();
}

} // namespace

DiaNewColorMap::DiaNewColorMap(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::DiaNewColorMap>())
{
    registerColorWidgetResources();
    ui->setupUi(this);
    connect(ui->buttonBox, &QDialogButtonBox::accepted, this, &DiaNewColorMap::accept);
    connect(ui->buttonBox, &QDialogButtonBox::rejected, this, &DiaNewColorMap::reject);
    connect(ui->cmbCreationMethod, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
        &DiaNewColorMap::updateControls);
    for (QRadioButton *button : {ui->rbVGA, ui->rbHSV, ui->rbGradient, ui->rbColorMap})
        connect(button, &QRadioButton::clicked, this, &DiaNewColorMap::updateControls);

    m_colorMaps.loadFolder(
        Util::joinPath(AppUtil::appSettingsFolder(true), QStringLiteral("ColorScales")), true);

    {
        QComboBox *box = ui->cmbCreationMethod;
        // Adding the first entry moves the index from -1 to 0, which would run updateControls() on
        // a half-filled dialog. The blocker holds that back, and the call at the end of the
        // constructor makes up for it.
        const QSignalBlocker blocker(box);
        box->addItem(tr("Empty Color Map"), static_cast<int>(Empty));
        box->addItem(tr("By Number of Levels"), static_cast<int>(ByLevelCount));
        box->addItem(tr("By Level Interval"), static_cast<int>(ByLevelInterval));
        box->insertSeparator(box->count());
        const int h = static_cast<int>(0.6 * box->height());
        const int w = std::min(3 * h, box->width() / 2);
        box->setIconSize(QSize(w, h));
        // The map's name goes in as a string, the fixed entries above carry an int;
        // creationMethod() tells them apart by that type alone.
        for (auto it = m_colorMaps.maps().cbegin(); it != m_colorMaps.maps().cend(); ++it) {
            box->addItem(QIcon(QPixmap::fromImage(it.value().gradientImage(w, h))),
                tr(" Clone From '") + it.key() + QLatin1Char('\''), it.key());
        }
        box->setCurrentIndex(1);
    }
    ui->cmbColorMapForColors->fillFromCollection(m_colorMaps);
    ui->cmbGradientStart->setStandardColors(false);
    ui->cmbGradientEnd->setStandardColors(false);
    ui->cmbGradientStart->setCurrentColor(Qt::red);
    ui->cmbGradientEnd->setCurrentColor(Qt::green);

    QSettings settings;
    // On the first run the value is empty, and restoreGeometry() then leaves the default size and
    // position.
    restoreGeometry(settings.value(kSettingsGroup + QStringLiteral("/geometry")).toByteArray());
    updateControls();
}

DiaNewColorMap::~DiaNewColorMap() = default;

int DiaNewColorMap::creationMethod(QString *cloneName) const
{
    // A string marks a clone entry and is the map's name. An empty selection gives an invalid
    // variant, so toInt() returns 0, which matches no method and makes colorStops() return an
    // empty list.
    const QVariant data = ui->cmbCreationMethod->currentData();
    if (data.type() == QVariant::String) {
        if (cloneName)
            *cloneName = data.toString();
        return Clone;
    }
    return data.toInt();
}

int DiaNewColorMap::colorMethod() const
{
    if (ui->rbVGA->isChecked())
        return Vga;
    if (ui->rbHSV->isChecked())
        return Hsv;
    if (ui->rbGradient->isChecked())
        return Gradient;
    if (ui->rbColorMap->isChecked())
        return CopyFromMap;
    return Vga;
}

void DiaNewColorMap::updateControls()
{
    QString name;
    const int m = creationMethod(&name);
    // A clone shows its source in the other controls: its number of stops and its name as colour
    // source. setChecked() doesn't emit clicked(), so this can't call updateControls() again.
    if (m == Clone) {
        if (const ColorMap *map = m_colorMaps.findColorMap(name))
            ui->spCount->setValue(static_cast<int>(map->stops.size()));
        ui->cmbColorMapForColors->setCurrentName(name);
        ui->rbColorMap->setChecked(true);
    }
    // Read only now, because the clone branch above may have switched the radio button.
    const int c = colorMethod();
    ui->spCount->setEnabled(m == ByLevelCount);
    ui->spStepSize->setEnabled(m == ByLevelInterval);
    ui->spMaxHeight->setEnabled(m != Empty);
    ui->spMinHeight->setEnabled(m != Empty);
    ui->tabColors->setEnabled(m == ByLevelCount || m == ByLevelInterval);
    ui->cmbGradientStart->setEnabled(c == Gradient);
    ui->cmbGradientEnd->setEnabled(c == Gradient);
    ui->cmbColorMapForColors->setEnabled(c == CopyFromMap);
}

ColorStopList DiaNewColorMap::colorStops() const
{
    ColorStopList stops;
    QString name;
    const int m = creationMethod(&name);
    const int n = ui->spCount->value();
    // The two heights may be entered in either order; the larger one becomes the first stop.
    const double top = std::max(ui->spMaxHeight->value(), ui->spMinHeight->value());
    const double bottom = std::min(ui->spMaxHeight->value(), ui->spMinHeight->value());
    const double range = top - bottom;
    const double step = ui->spStepSize->value();
    switch (m) {
    case ByLevelCount: {
        // Both ends are levels, so n levels have n - 1 gaps: 100 to 0 with n = 5 gives d = 25 and
        // 100, 75, 50, 25, 0. A single level has no gap and would divide by zero. With equal
        // heights d would be 0 and the levels would coincide, so the step size spaces them
        // instead.
        double d = n == 1 ? range : range / (n - 1);
        if (d == 0.0)
            d = step;
        for (int i = 0; i < n; ++i)
            stops.push_back(ColorStop(top - i * d, Qt::green, true));
        break;
    }
    case ByLevelInterval: {
        // Rounding up makes the levels reach the lower height or pass it: 10 to 0 by 3 gives k = 4
        // + 1 = 5 and 10, 7, 4, 1, -2. The green is a placeholder that applyColors() replaces.
        const int k = static_cast<int>(std::ceil(range / step)) + 1;
        for (int i = 0; i < k; ++i)
            stops.push_back(ColorStop(top - i * step, Qt::green, true));
        break;
    }
    case Clone:
        if (const ColorMap *source = m_colorMaps.findColorMap(name)) {
            int j = 0;
            // Colours and blend flags come from the source; the values are laid out anew, going
            // down from the top by the step size.
            for (const ColorStop &s : source->stops)
                stops.push_back(ColorStop(top - (j++) * step, s.color, s.blendToNext));
        }
        break;
    default:
        break;
    }
    if (m == ByLevelCount || m == ByLevelInterval)
        applyColors(stops);
    return stops;
}

void DiaNewColorMap::applyColors(ColorStopList &stops) const
{
    const int n = static_cast<int>(stops.size());
    if (n == 0)
        return;
    const auto [lo, hi] = valueSpan(stops);
    switch (colorMethod()) {
    case Vga: {
        // Few levels are spread over the 16 basic colours: n = 4 gives f = 4 and the numbers 0, 4,
        // 8, 12. From 16 levels on f stays 1 and the modulo starts over, so level 16 gets number 0
        // again.
        const double f = std::max(1.0, 16.0 / n);
        for (int k = 0; k < n; ++k) {
            const int number = static_cast<int>(Math::roundToDecimals(k * f, 0)) % 16;
            stops[k].color = Colors::cycleBasicColor(number);
        }
        break;
    }
    case Hsv: {
        // Integer division keeps the hue below 360: n = 7 gives steps of 51 and a last hue of 306.
        // Above 360 levels the step is 0 and all get hue 0.
        const int h = 360 / n;
        for (int k = 0; k < n; ++k)
            stops[k].color = QColor::fromHsv(k * h, 255, 255, 255);
        break;
    }
    case Gradient: {
        const QColor start = ui->cmbGradientStart->currentColor();
        const QColor end = ui->cmbGradientEnd->currentColor();
        for (ColorStop &s : stops) {
            const double t = Math::interpolateLinear(lo, hi, 0.0, 1.0, s.value, false);
            s.color = Colors::blendColors(start, end, t, 1.0 - t);
        }
        break;
    }
    case CopyFromMap: {
        const ColorMap source =
            m_colorMaps.colorMapByName(ui->cmbColorMapForColors->currentName()).normalizedCopy();
        const auto buffer = source.createBuffer();
        const int size = static_cast<int>(buffer->table.size());
        for (ColorStop &s : stops) {
            // With one distinct value there is no span to divide by, so the stops take the
            // underflow colour.
            if (!(hi > lo)) {
                s.color = QColor::fromRgba(buffer->underflow);
                continue;
            }
            // The lowest value maps to index 0 and the highest to 999; with lo = 0 and hi = 100,
            // the value 25 gives 249. The checks below keep a table of another size from being
            // read past its end.
            const auto index = static_cast<int>(std::trunc((s.value - lo) / (hi - lo) * 999.0));
            if (index < 0)
                s.color = QColor::fromRgba(buffer->underflow);
            else if (index >= size)
                s.color = QColor::fromRgba(buffer->overflow);
            else
                s.color = QColor::fromRgba(buffer->table[index]);
        }
        break;
    }
    default:
        break;
    }
}

void DiaNewColorMap::storeGeometry()
{
    QSettings settings;
    settings.setValue(kSettingsGroup + QStringLiteral("/geometry"), saveGeometry());
}

void DiaNewColorMap::accept()
{
    storeGeometry();
    QDialog::accept();
}

// Escape and the window's close button end up here too, so the geometry is also kept when the
// dialog is cancelled.
void DiaNewColorMap::reject()
{
    storeGeometry();
    QDialog::reject();
}

} // namespace Tvl::View
