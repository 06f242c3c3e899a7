#include "displays/pingresult/PingBlockingAddIn.h"

#include "displays/pingresult/BLPCorridor.h"
#include "displays/pingresult/BLPDepth.h"
#include "displays/pingresult/BLPRange.h"
#include "displays/pingresult/BLPSector.h"
#include "math/ScalarMath.h"
#include "view/TvlPlot.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include <cmath>

namespace Blocking {

namespace {

constexpr double hitTolerance = 5.0;
constexpr double changeThresholdPercent = 0.5;

std::unique_ptr<BlockLimitPair> makePair(int kind)
{
    switch (kind) {
    case 1:
        return std::make_unique<BLPDepth>();
    case 2:
        return std::make_unique<BLPRange>();
    case 3:
        return std::make_unique<BLPCorridor>();
    case 4:
        return std::make_unique<BLPSector>();
    default:
        return nullptr;
    }
}

QString oneDecimal(double v)
{
    return QString::number(v, 'f', 1);
}

} // namespace

PingBlockingAddIn::PingBlockingAddIn()
{
    // The signal's arguments may cross queued connections and signal spies.
    qRegisterMetaType<std::vector<int>>("std::vector<int>");
    qRegisterMetaType<Tvl::SurveyConfig::eBlockingParameter>(
        "Tvl::SurveyConfig::eBlockingParameter");
    // Key releases anywhere end Shift and Control and let Escape cancel a drag.
    qApp->installEventFilter(this);
}

PingBlockingAddIn::~PingBlockingAddIn() = default;

void PingBlockingAddIn::setBlockLimitPairs(
    const std::vector<sBlockLimitPairDef> &definitions, bool visible)
{
    if (m_plot) {
        for (const BlockLimitPair::Items &items : m_items) {
            m_plot->removeItem(items.first);
            m_plot->removeItem(items.second);
        }
    }
    m_items.clear();
    m_pairs.clear();
    for (const sBlockLimitPairDef &def : definitions) {
        std::unique_ptr<BlockLimitPair> pair = makePair(def.kind);
        if (!pair)
            continue;
        pair->min = def.min;
        pair->max = def.max;
        pair->name = def.name;
        pair->tags = def.tags;
        pair->colour = def.colour;
        m_pairs.push_back(std::move(pair));
    }
    m_visible = visible;
    refresh();
}

void PingBlockingAddIn::setReferencePoint(int tag, double x, double y, bool refreshNow)
{
    m_references[tag] = QPointF(x, y);
    if (refreshNow)
        refresh();
}

QPointF PingBlockingAddIn::referencePoint(int tag) const
{
    const auto it = m_references.find(tag);
    return it == m_references.end() ? QPointF(0.0, 0.0) : it->second;
}

void PingBlockingAddIn::setPairColors(const std::map<int, QColor> &colours)
{
    for (auto &pair : m_pairs) {
        int sameKind = 0;
        for (const auto &other : m_pairs)
            sameKind += other->parameter() == pair->parameter() ? 1 : 0;
        QColor colour = Qt::black;
        if (sameKind > 1 && !pair->tags.empty()) {
            const auto it = colours.find(pair->tags.back());
            if (it != colours.end())
                colour = it->second;
        }
        pair->colour = colour;
    }
    refresh();
}

bool PingBlockingAddIn::hovering() const
{
    return m_hoveredPair >= 0 && m_hoveredPair < int(m_pairs.size());
}

void PingBlockingAddIn::refresh()
{
    if (!m_plot)
        return;
    if (!m_label) {
        m_label = new QCPItemText(m_plot);
        m_label->setText(QString());
        m_label->setPositionAlignment(Qt::AlignRight | Qt::AlignTop);
        m_label->setTextAlignment(Qt::AlignCenter);
        m_label->position->setType(QCPItemPosition::ptAxisRectRatio);
        m_label->position->setCoords(0.99, 0.0);
        m_label->setFont(QFont(m_plot->font().family(), 12));
        m_label->setColor(Qt::black);
        m_label->setBrush(QBrush(QColor(255, 255, 255, 20)));
        m_label->setVisible(false);
        if (QCPLayer *layer = m_plot->layer(QStringLiteral("AddInLayer")))
            m_label->setLayer(layer);
    }
    if (m_items.empty()) {
        for (auto &pair : m_pairs)
            m_items.push_back(pair->createItems(m_plot, m_penWidth));
    }
    for (size_t i = 0; i < m_pairs.size(); ++i) {
        BlockLimitPair &pair = *m_pairs[i];
        const bool hot = int(i) == m_hoveredPair;
        const QPointF reference = referencePoint(pair.tags.empty() ? 0 : pair.tags.front());
        pair.updateItems(
            reference, hot && !m_hoveredUpper, hot && m_hoveredUpper, m_shift, m_ctrl, m_plot);
    }
    int selected = 0;
    for (const BlockLimitPair::Items &items : m_items)
        selected += (items.first->selected() ? 1 : 0) + (items.second->selected() ? 1 : 0);
    updateLabel(selected > 1);
    setVisible(m_visible);
}

void PingBlockingAddIn::clear()
{
    m_items.clear();
    m_label = nullptr;
    for (auto &pair : m_pairs)
        pair->forgetItems();
}

void PingBlockingAddIn::setVisible(bool visible)
{
    for (const BlockLimitPair::Items &items : m_items) {
        items.first->setVisible(visible);
        items.second->setVisible(visible);
    }
    if (m_plot)
        m_plot->replot(QCustomPlot::rpQueuedReplot);
}

void PingBlockingAddIn::updateLabel(bool both)
{
    if (!m_label)
        return;
    if (!hovering()) {
        m_label->setVisible(false);
        return;
    }
    const BlockLimitPair &pair = *m_pairs[size_t(m_hoveredPair)];
    const QString prefix = pair.name.isEmpty() ? QString() : pair.name + QStringLiteral(" - ");
    if (both) {
        m_label->setText(prefix + pair.displayName() + QLatin1Char(':') + oneDecimal(pair.min)
            + QStringLiteral(" to ") + oneDecimal(pair.max));
    } else {
        m_label->setText(prefix + (m_hoveredUpper ? QStringLiteral("Max. ") : QStringLiteral("Min. "))
            + pair.displayName() + QLatin1Char(':')
            + oneDecimal(m_hoveredUpper ? pair.max : pair.min));
    }
    m_label->setVisible(true);
}

std::pair<int, bool> PingBlockingAddIn::hitTest(const QPoint &pixel) const
{
    if (!m_visible)
        return {-1, false};
    for (size_t i = 0; i < m_items.size(); ++i) {
        QCPAbstractItem *lower = m_items[i].first;
        QCPAbstractItem *upper = m_items[i].second;
        if (lower->visible()) {
            const double d = lower->selectTest(pixel, false);
            if (d >= 0.0 && d < hitTolerance)
                return {int(i), false};
        }
        if (upper->visible()) {
            const double d = upper->selectTest(pixel, false);
            if (d >= 0.0 && d < hitTolerance)
                return {int(i), true};
        }
    }
    return {-1, false};
}

void PingBlockingAddIn::readModifiers(const QMouseEvent *event)
{
    m_shift = event->modifiers().testFlag(Qt::ShiftModifier);
    m_ctrl = event->modifiers().testFlag(Qt::ControlModifier);
}

void PingBlockingAddIn::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || m_readOnly || !m_visible || !hovering())
        return;
    m_dragging = 1;
    readModifiers(event);
    m_savedMin = m_pairs[size_t(m_hoveredPair)]->min;
    m_savedMax = m_pairs[size_t(m_hoveredPair)]->max;
    event->accept();
}

void PingBlockingAddIn::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragging && event->buttons() == Qt::NoButton && !m_shift && !m_ctrl)
        endDrag();
    readModifiers(event);
    if (m_dragging && hovering() && m_plot) {
        BlockLimitPair &pair = *m_pairs[size_t(m_hoveredPair)];
        const QPointF mouse = m_plot->pixelToCoord(QPointF(event->pos()));
        const QPointF reference = referencePoint(pair.tags.empty() ? 0 : pair.tags.front());
        pair.drag(reference, mouse, m_savedMin, m_savedMax, m_hoveredUpper, m_shift, m_ctrl);
        refresh();
    } else if (event->buttons() == Qt::NoButton) {
        const std::pair<int, bool> hit = hitTest(event->pos());
        if (hit.first != m_hoveredPair || hit.second != m_hoveredUpper) {
            if (m_hoveredPair < 0 && m_plot)
                m_rememberedCursor = m_plot->cursor().shape();
            m_hoveredPair = hit.first;
            m_hoveredUpper = hit.second;
            refresh();
            updateCursor(m_hoveredPair);
        }
    }
    if (hovering() || m_dragging)
        event->accept();
}

void PingBlockingAddIn::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && endDrag())
        event->accept();
}

void PingBlockingAddIn::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (!m_readOnly && hovering())
        event->accept();
}

bool PingBlockingAddIn::isRealChange(double saved, double current)
{
    const double percent = std::abs(saved * 100.0 / current - 100.0);
    // A limit dragged to or from 0 has no ratio; any move then counts.
    if (!std::isfinite(percent))
        return saved != current;
    return percent > changeThresholdPercent;
}

bool PingBlockingAddIn::endDrag()
{
    if (!m_dragging)
        return false;
    m_dragging = 0;
    if (hovering()) {
        BlockLimitPair &dragged = *m_pairs[size_t(m_hoveredPair)];
        const double saved = m_hoveredUpper ? m_savedMax : m_savedMin;
        const double current = m_hoveredUpper ? dragged.max : dragged.min;
        if (isRealChange(saved, current)) {
            for (auto &pair : m_pairs) {
                if (pair->min > pair->max)
                    std::swap(pair->min, pair->max);
            }
            dragged.min = Tvl::Math::roundToDecimals(dragged.min, 1);
            dragged.max = Tvl::Math::roundToDecimals(dragged.max, 1);
            if (dragged.min > dragged.max)
                std::swap(dragged.min, dragged.max);
            emit onPairMinMaxChanged(dragged.tags,
                Tvl::SurveyConfig::eBlockingParameter(dragged.parameter()), dragged.min,
                dragged.max);
        } else {
            dragged.min = m_savedMin;
            dragged.max = m_savedMax;
            refresh();
        }
    }
    updateCursor(m_hoveredPair);
    return true;
}

void PingBlockingAddIn::cancelDrag()
{
    m_dragging = 0;
    updateCursor(-1);
    if (hovering()) {
        m_pairs[size_t(m_hoveredPair)]->min = m_savedMin;
        m_pairs[size_t(m_hoveredPair)]->max = m_savedMax;
    }
    m_hoveredPair = -1;
    m_hoveredUpper = false;
    refresh();
}

void PingBlockingAddIn::updateCursor(int pair)
{
    if (m_readOnly || !m_plot)
        return;
    const bool named = pair >= 0 && pair < int(m_pairs.size());
    const Qt::CursorShape wanted = named ? m_pairs[size_t(pair)]->cursorShape() : Qt::ArrowCursor;
    if (m_plot->cursor().shape() == wanted)
        return;
    m_plot->setCursor(hovering() ? wanted : m_rememberedCursor);
}

bool PingBlockingAddIn::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (m_shift || m_ctrl) {
            if (key == Qt::Key_Shift)
                m_shift = false;
            if (key == Qt::Key_Control)
                m_ctrl = false;
        }
        if (m_dragging && key == Qt::Key_Escape)
            cancelDrag();
    }
    return Tvl::View::TvlPlotAddIn::eventFilter(watched, event);
}

} // namespace Blocking
