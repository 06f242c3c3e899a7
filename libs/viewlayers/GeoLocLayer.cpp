#include "viewlayers/GeoLocLayer.h"

#include "planning/geolocators/GLCollectionWrapper.h"
#include "planning/geolocators/GeoLocCollection.h"
#include "util/IProgress.h"
#include "view/LayerKindRegistry.h"
#include "view/PlotRemoval.h"
#include "viewlayers/ViewLayerResources.h"

#include <QMouseEvent>

#include <cmath>
#include <optional>

namespace Tvl::ViewLayers {

namespace {

const char *const IdProperty = "GL_ID";
const QColor SelectedBackground(178, 218, 255);
const QString IconResource = QStringLiteral(":/Resources/GeoLocator.png");

int idOf(const QObject *object)
{
    return object->property(IdProperty).toInt();
}

QPixmap squareIcon(int size)
{
    if (size < 1)
        return QPixmap();
    return QPixmap(IconResource)
        .scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// Holds the collection for the scope; the wrapper announces changes once released.
class CollectionLock
{
public:
    explicit CollectionLock(GL::GLCollectionWrapper *wrapper)
        : m_wrapper(wrapper)
        , m_collection(wrapper->lockCollection(false))
    { }
    ~CollectionLock() { m_wrapper->unlockAndNotify(); }
    CollectionLock(const CollectionLock &) = delete;
    CollectionLock &operator=(const CollectionLock &) = delete;

    GL::GeoLocCollection *operator->() const { return m_collection; }

private:
    GL::GLCollectionWrapper *m_wrapper;
    GL::GeoLocCollection *m_collection;
};

} // namespace

GeoLocLayer::GeoLocLayer(QObject *parent)
    : QCustomPlotLayer(parent)
{
    registerViewLayerResources();
    m_plot.setSelectionTolerance(20);
    setGridVisible(false);
    View::LayerSettings record;
    record.ID = 0;
    record.Type = View::LayerKindGeoLocators;
    record.Visible = true;
    record.ReadOnly = true;
    m_layerSettings = record;
}

GeoLocLayer::~GeoLocLayer() = default;

int GeoLocLayer::iconPixels(double dotsPerMetre, double iconHeight)
{
    return int(std::lround(dotsPerMetre * iconHeight * 0.001));
}

int GeoLocLayer::selectedIconPixels(double dotsPerMetre, double iconHeight)
{
    return int(std::lround(dotsPerMetre * iconHeight * 0.001 * 1.2));
}

int GeoLocLayer::labelPixels(double dotsPerMetre, double textHeight)
{
    return int(dotsPerMetre * textHeight * 0.001);
}

void GeoLocLayer::updateIconsAndSetup()
{
    const double dpm = m_viewPort.pixelsPerMeter();
    const int size = iconPixels(dpm, m_iconHeight);
    if (m_icon.isNull() || m_icon.height() != size) {
        m_icon = squareIcon(size);
        m_selectedIcon = squareIcon(selectedIconPixels(dpm, m_iconHeight));
    }
    const GL::GLSetup setup = m_wrapper->getSetup();
    if (setup != m_setup) {
        m_setup = setup;
        m_metaDefinitions = m_wrapper->getMetaDefinitions();
    }
}

QPixmap GeoLocLayer::iconFor(int32_t type, bool selected) const
{
    const double dpm = m_viewPort.pixelsPerMeter();
    const int height
        = selected ? selectedIconPixels(dpm, m_iconHeight) : iconPixels(dpm, m_iconHeight);
    const QPixmap own = m_metaDefinitions.typePixmap(type, height);
    if (!own.isNull())
        return own;
    return selected ? m_selectedIcon : m_icon;
}

void GeoLocLayer::addPlotObjects(const GL::GeoLocator &g)
{
    const Math::PolyLine3D &shape = g.shape();
    const bool isPoint = shape.count() == 1;
    const Math::Point3D first = shape.count() > 0 ? shape[0] : Math::Point3D();
    const int h = iconPixels(m_viewPort.pixelsPerMeter(), m_iconHeight);

    QCPItemLine *anchor = nullptr;
    if (m_showLabels) {
        anchor = new QCPItemLine(&m_plot);
        anchor->end->setType(QCPItemPosition::ptPlotCoords);
        anchor->end->setCoords(first.x, first.y);
        anchor->start->setParentAnchor(anchor->end);
        anchor->start->setCoords(0, isPoint ? -(h / 3) * 2 : -(h / 3));
        anchor->setSelectable(false);
        anchor->setVisible(g.isVisible());
        anchor->setProperty(IdProperty, g.id());
    }

    auto *curve = new QCPCurve(m_plot.xAxis, m_plot.yAxis);
    QVector<double> xs;
    QVector<double> ys;
    for (const Math::Point3D &p : shape.points()) {
        xs.append(p.x);
        ys.append(p.y);
    }
    curve->setData(xs, ys);
    curve->setLineStyle(QCPCurve::lsLine);
    curve->setSelectable(QCP::stWhole);
    curve->setName(g.description());
    if (isPoint)
        curve->setScatterStyle(QCPScatterStyle(iconFor(g.type(), g.isSelected())));
    else
        curve->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssDisc, Qt::black, Qt::black, 6));
    curve->setPen(QPen(QBrush(Qt::black), 3, Qt::SolidLine));
    curve->selectionDecorator()->setPen(QPen(QBrush(Qt::black), 6, Qt::DashLine));
    if (g.isSelected())
        curve->setSelection(QCPDataSelection(curve->data()->dataRange()));
    curve->setVisible(g.isVisible());
    curve->setProperty(IdProperty, g.id());

    if (anchor) {
        auto *label = new QCPItemText(&m_plot);
        label->setText(g.description());
        QFont font = label->font();
        font.setPixelSize(std::max(1, labelPixels(m_viewPort.pixelsPerMeter(), m_textHeight)));
        label->setFont(font);
        label->setPositionAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        label->position->setParentAnchor(anchor->start);
        label->position->setCoords(0, 0);
        label->setSelectable(false);
        label->setPadding(QMargins(2, 2, 2, 2));
        label->setPen(QPen(QBrush(Qt::black), g.isSelected() ? 2 : 1, Qt::SolidLine));
        label->setBrush(QBrush(g.isSelected() ? SelectedBackground : QColor(Qt::white)));
        label->setVisible(g.isVisible());
        label->setProperty(IdProperty, g.id());
    }
}

void GeoLocLayer::refresh()
{
    Tvl::View::removeAllPlottables(m_plot);
    Tvl::View::removeAllItems(m_plot);
    if (m_wrapper) {
        updateIconsAndSetup();
        CollectionLock collection(m_wrapper);
        const bool onlyVisible = collection->count() > m_maxShowCount;
        int drawn = 0;
        for (const GL::GeoLocator &g : collection->items()) {
            if (drawn >= m_maxShowCount)
                break;
            if (onlyVisible && !g.isVisible())
                continue;
            addPlotObjects(g);
            ++drawn;
        }
    }
    QCustomPlotLayer::refresh();
}

void GeoLocLayer::updateState()
{
    if (!m_wrapper)
        return;
    updateIconsAndSetup();
    bool changed = false;
    {
        CollectionLock collection(m_wrapper);
        for (int i = 0; i < m_plot.plottableCount(); ++i) {
            QCPAbstractPlottable *plottable = m_plot.plottable(i);
            const GL::GeoLocator *g = collection->findById(idOf(plottable));
            if (!g)
                continue;
            if (plottable->visible() != g->isVisible()) {
                plottable->setVisible(g->isVisible());
                changed = true;
            }
            if (plottable->selectable() != QCP::stNone
                && plottable->selected() != g->isSelected()) {
                auto *curve = qobject_cast<QCPCurve *>(plottable);
                if (curve && g->shape().count() == 1)
                    curve->setScatterStyle(QCPScatterStyle(iconFor(g->type(), g->isSelected())));
                plottable->setSelection(g->isSelected()
                        ? QCPDataSelection(plottable->interface1D()->dataCount() > 0
                                ? QCPDataRange(0, plottable->interface1D()->dataCount())
                                : QCPDataRange())
                        : QCPDataSelection());
                changed = true;
            }
        }
        for (int i = 0; i < m_plot.itemCount(); ++i) {
            QCPAbstractItem *item = m_plot.item(i);
            const GL::GeoLocator *g = collection->findById(idOf(item));
            if (!g)
                continue;
            if (auto *label = qobject_cast<QCPItemText *>(item)) {
                const bool shownSelected = label->brush().color() != QColor(Qt::white);
                if (shownSelected != g->isSelected()) {
                    label->setBrush(
                        QBrush(g->isSelected() ? SelectedBackground : QColor(Qt::white)));
                    changed = true;
                }
            }
            if (item->visible() != g->isVisible()) {
                item->setVisible(g->isVisible());
                changed = true;
            }
        }
    }
    if (changed)
        QCustomPlotLayer::refresh();
}

bool GeoLocLayer::render(
    const Util::ViewPortInfo &viewPort, QPainter *painter, Util::IProgress *progress)
{
    if (!m_wrapper)
        return false;
    if (progress)
        progress->setProgress(0);
    m_viewPort = viewPort;
    refresh();
    paint(painter);
    if (progress)
        progress->setProgress(100);
    return true;
}

void GeoLocLayer::mousePressEvent(QMouseEvent *event)
{
    if (!event || event->button() != Qt::LeftButton || !m_wrapper)
        return;
    const QPointF world = pixelToCoord(event->pos());
    // Through the plot's own axes: its picture covers the view's bounding rectangle, which
    // is not the screen when the view is turned.
    const QPointF onPlot(
        m_plot.xAxis->coordToPixel(world.x()), m_plot.yAxis->coordToPixel(world.y()));
    const QObject *hit = m_plot.itemAt(onPlot, true);
    if (!hit)
        hit = m_plot.plottableAt(onPlot, true);
    if (!hit)
        return;
    const int id = idOf(hit);
    std::optional<GL::GeoLocator> found;
    {
        CollectionLock collection(m_wrapper);
        if (const GL::GeoLocator *g = collection->findById(id))
            found = *g;
    }
    if (!found || !found->isVisible())
        return;
    if (geoLocatorClicked(*found))
        event->accept();
}

bool GeoLocLayer::geoLocatorClicked(GL::GeoLocator geoLocator)
{
    Q_UNUSED(geoLocator)
    return false;
}

void GeoLocLayer::applySettings(const QVariantMap &settings)
{
    if (settings.contains(QStringLiteral("MaxShowCount")))
        m_maxShowCount = settings.value(QStringLiteral("MaxShowCount")).toInt();
    if (settings.contains(QStringLiteral("ShowLabels")))
        m_showLabels = settings.value(QStringLiteral("ShowLabels")).toBool();
    if (settings.contains(QStringLiteral("TextHeight")))
        m_textHeight = settings.value(QStringLiteral("TextHeight")).toDouble();
    if (settings.contains(QStringLiteral("IconHeight")))
        m_iconHeight = settings.value(QStringLiteral("IconHeight")).toDouble();
}

QVariantMap GeoLocLayer::settings() const
{
    return {
        { QStringLiteral("MaxShowCount"), m_maxShowCount },
        { QStringLiteral("ShowLabels"), m_showLabels },
        { QStringLiteral("TextHeight"), m_textHeight },
        { QStringLiteral("IconHeight"), m_iconHeight },
    };
}

} // namespace Tvl::ViewLayers
