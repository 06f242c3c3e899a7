/*
 * Writes grid values as text labels on a staggered lattice and makes them anew only after the view
 * has come to rest. updateViewPort records the existing labels for the new view at once and starts
 * the timer; when it expires, regenerate fills m_plot with new labels, the base class records them
 * and HasUpdate is emitted. Grid, display settings and colour maps are read from the provider
 * while its lock is held.
 */
#include "viewlayers/SoundingsLayer.h"

#include "grid/Grid.h"
#include "grid/tools/ToolCellAttributeReader.h"
#include "grid/view/ViewProperties.h"
#include "view/LayerKindRegistry.h"
#include "view/colormaps/ColorMapBuffer.h"
#include "view/colormaps/ColorMapCollection.h"
#include "viewlayers/ILayerDataProvider.h"

#include <QApplication>

#include <cfloat>

namespace Tvl::ViewLayers {

namespace {

// Holds the provider's lock for one regeneration.
class ProviderLock
{
public:
    explicit ProviderLock(ILayerDataProvider &provider)
        : m_provider(provider)
    {
        m_provider.lock();
    }
    ~ProviderLock() { m_provider.unlock(); }
    ProviderLock(const ProviderLock &) = delete;
    ProviderLock &operator=(const ProviderLock &) = delete;

private:
    ILayerDataProvider &m_provider;
};

// Picks the table entry for a value, with min at entry 0 and max at the last one. With 256 entries
// over 0 to 100, the value 50 scales to 127.5 and takes entry 127. An empty table or a range
// without extent gives the underflow colour, which also avoids dividing by zero.
QColor tableColor(const View::ColorMapBuffer &table, double value, double min, double max)
{
    const int n = static_cast<int>(table.table.size());
    if (n == 0 || !(max > min))
        return QColor::fromRgba(table.underflow);
    const double scaled = (n - 1) * (value - min) / (max - min);
    // Truncated towards zero, so less than one step below the minimum is still entry 0.
    if (scaled <= -1.0)
        return QColor::fromRgba(table.underflow);
    // Values up to one step above the maximum still get the last entry: in the example above 100.2
    // scales to 255.51 and takes entry 255.
    if (scaled >= n)
        return QColor::fromRgba(table.overflow);
    return QColor::fromRgba(table.table[static_cast<size_t>(static_cast<int>(scaled))]);
}

} // namespace

SoundingsLayer::SoundingsLayer(QObject *parent)
    : QCustomPlotLayer(parent)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(RegenerationDelayMs);
    connect(&m_timer, &QTimer::timeout, this, &SoundingsLayer::timerExpired);
    setGridVisible(false);
    View::LayerSettings record;
    record.Type = View::LayerKindSoundings;
    record.ReadOnly = true;
    record.properties = settings();
    setLayerSettings(record);
}

SoundingsLayer::~SoundingsLayer() = default;

void SoundingsLayer::setDataProvider(View::ILayerDataProviderBase *provider)
{
    // A provider of another type becomes null, and regenerate then does nothing.
    m_provider = dynamic_cast<ILayerDataProvider *>(provider);
}

bool SoundingsLayer::updateViewPort(const Util::ViewPortInfo &viewPort)
{
    m_viewPort = viewPort;
    // Starting a running timer begins its delay again, so a view that keeps moving does not
    // regenerate labels.
    m_timer.start();
    return QCustomPlotLayer::updateViewPort(viewPort);
}

void SoundingsLayer::refresh()
{
    // A pending regeneration would only repeat the work done here.
    m_timer.stop();
    regenerate();
}

void SoundingsLayer::timerExpired()
{
    regenerate();
    // Records the labels just made, so it must follow regenerate. The base version is called
    // because this class's own would start the timer again and regenerate without end.
    QCustomPlotLayer::updateViewPort(m_viewPort);
    emit HasUpdate(m_viewPort.area().boundingRect());
}

void SoundingsLayer::applySettings(const QVariantMap &map)
{
    m_options.fromVariantMap(map);
}

QVariantMap SoundingsLayer::settings() const
{
    return m_options.toVariantMap();
}

QFont SoundingsLayer::labelFont() const
{
    QFont font(QStringLiteral("Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    switch (m_options.labelHeightMode) {
    case 1:
        // Height in thousandths of a metre: 2.5 at 4000 pixels per metre gives 10 pixels. The
        // lower bound of 1 is needed because QFont takes no pixel size of zero or less.
        font.setPixelSize(std::max(1,
            static_cast<int>(m_viewPort.pixelsPerMeter() * m_options.labelHeight * 0.001)));
        break;
    case 2:
        font.setPixelSize(std::max(1, static_cast<int>(m_options.labelHeight)));
        break;
    default:
        // A percentage of the application font's size: 150 with a 9 point font gives 13.5 points.
        font.setPointSizeF(std::max(
            0.1, QApplication::font().pointSizeF() * m_options.labelHeight * 0.01));
        break;
    }
    return font;
}

void SoundingsLayer::regenerate()
{
    const Util::ViewPortInfo vp = m_viewPort;
    // Returning here keeps the old labels, whereas a missing grid further down leaves the plot
    // without labels.
    if (!m_provider || vp.area().isNull() || vp.screenSize().width() < 1
        || vp.screenSize().height() < 1)
        return;

    ProviderLock lock(*m_provider);
    m_plot.clearItems();
    Grid::Grid *grid = m_provider->grid();
    if (!grid)
        return;
    const Grid::ViewProperties display = m_provider->gridSettings();
    const int attribute = display.activeAttribute;
    const Grid::AttributeColorMap &colours = display.colorMaps.forAttribute(attribute);
    double min = 0.0;
    double max = 0.0;
    display.valueRange(attribute, min, max);
    const View::ColorMap map = m_provider->colorMaps().colorMapByName(colours.mapName);
    const auto table =
        map.createBuffer(colours.underflowColor, colours.overflowColor, colours.inverted, -1);

    const double perUnit = vp.pixelsPerUnitX();
    const double q = perUnit == 0.0 ? 0.0 : 1.0 / perUnit;
    // Lattice spacing in world units, from a distance in centimetres on screen. At 4000 pixels per
    // metre, 2 cm are 80 pixels; with 0.5 pixels per unit that makes 160 units.
    const double s = vp.pixelsPerMeter() * m_options.selectDistance * 0.01 * q;
    // Written as a negation so that NaN is refused as well; a spacing of zero would keep the loops
    // below from ending.
    if (!(s > 0.0))
        return;
    const Math::Rect2D r = vp.area().boundingRect();
    // The lattice is bounded by the screen; a spacing far below a pixel is no lattice.
    if ((r.right - r.left) / s > 1e5 || (r.top - r.bottom) / s > 1e5)
        return;

    // The text may show another attribute than the active one, with 0 standing for the active one.
    // The colour follows the active attribute in either case.
    Grid::ToolCellAttributeReader values(
        *grid, m_options.gridCellAttribute == 0 ? attribute : m_options.gridCellAttribute);
    Grid::ToolCellAttributeReader colourValues(*grid, attribute);
    const bool fixedColour = m_options.labelColor != QColor(Qt::transparent);
    const QFont font = labelFont();

    int row = 0;
    for (double y = r.top; y > r.bottom; y -= s, ++row) {
        // Odd rows start half a spacing further right: with a spacing of 160 they begin 80 units
        // from the left edge.
        for (double x = r.left + (row % 2 == 1 ? s / 2.0 : 0.0); x < r.right; x += s) {
            // The loops run over the bounding rectangle, whose corners lie outside a turned view.
            if (!vp.area().contains(x, y))
                continue;
            const double value = values.attributeAt(x, y);
            // DBL_MAX marks a point without a value.
            if (value == DBL_MAX)
                continue;
            QColor colour = m_options.labelColor;
            if (!fixedColour) {
                const double v = colourValues.attributeAt(x, y);
                colour = v == DBL_MAX || !table ? QColor(Qt::black) : tableColor(*table, v, min, max);
            }
            // The item registers itself with the plot, which owns it from then on; the next
            // clearItems deletes it.
            auto *label = new QCPItemText(&m_plot);
            label->position->setType(QCPItemPosition::ptPlotCoords);
            label->position->setCoords(x, y);
            label->setPositionAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
            label->setSelectable(false);
            label->setColor(colour);
            label->setFont(font);
            label->setText(
                QString::number(m_options.invertSign ? -value : value, 'f', m_options.labelDecimals));
        }
    }
}

} // namespace Tvl::ViewLayers
