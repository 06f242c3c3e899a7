#include "plots/ProfileEditPlot.h"

#include "math/PointInPolygon.h"
#include "plots/Serie.h"
#include "view/QCustomPlotMarker.h"
#include "widgets/colors/ColorHelpers.h"

#include <QDebug>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <numeric>

namespace Tvl::PEP {

namespace {

constexpr int RejectedTag = 1000;
constexpr int NormalTag = 2000;

} // namespace

ProfileEditPlot::ProfileEditPlot(QWidget *parent)
    : TvlProfilePlot(parent)
    , m_acrossMarker(new Tvl::View::QCustomPlotMarker(this))
    , m_vertexMarker(new Tvl::View::QCustomPlotMarker(this))
{
    m_settings.ShowRejectedPoints = true;
    m_settings.BackgroundColor = Qt::gray;
    m_settings.PointSize = 4;
    m_acrossMarker->setType(Tvl::View::QCustomPlotMarker::VerticalLine, 0);
    m_vertexMarker->setType(Tvl::View::QCustomPlotMarker::Cross, 15);

    connect(this, &TvlProfilePlot::OnMouseMove, this, &ProfileEditPlot::OnMouseMovePlot);
    connect(this, &TvlProfilePlot::OnSelectionStarted, this,
        &ProfileEditPlot::HandleSelectionStarted);
    connect(this, &TvlProfilePlot::OnSelected, this, &ProfileEditPlot::OnPointsSelected);
    m_vertexTimer.setSingleShot(true);
    connect(&m_vertexTimer, &QTimer::timeout, this, &ProfileEditPlot::onSelectVertex);

    setCursorMode(CursorPan, Tvl::View::SelectionTool::ePolygon);
    QCustomPlot::addLayer(QStringLiteral("TopLayer"), nullptr, QCustomPlot::limAbove);
    QCustomPlot::addLayer(QStringLiteral("BottomLayer"), nullptr, QCustomPlot::limBelow);
    applySettings();
}

ProfileEditPlot::~ProfileEditPlot() = default;

int ProfileEditPlot::pointSize() const
{
    return m_settings.PointSize;
}

void ProfileEditPlot::setSettings(
    const Tvl::AppWidgets::SliceViewSettings &settings, const Tvl::View::ColorMap &colorMap)
{
    m_settings = settings;
    m_colorMap = colorMap;
    applySettings();
}

void ProfileEditPlot::applySettings()
{
    setBackgroundColor(m_settings.BackgroundColor);
    setBackground(QBrush(m_settings.BackgroundColor));
    const QColor inverse = Tvl::Colors::invertedColor(m_settings.BackgroundColor);
    const QPen markerPen(inverse, 4, Qt::SolidLine);
    m_acrossMarker->setPen(markerPen);
    m_vertexMarker->setPen(markerPen);
    setAxisColor(inverse);
    for (Serie *serie : m_rejected)
        serie->setVisible(m_settings.ShowRejectedPoints);
    replot();
    if (m_leftLabel) {
        m_leftLabel->setColor(inverse);
        m_rightLabel->setColor(inverse);
        replot();
    }
}

void ProfileEditPlot::setShowRejected(bool bShow)
{
    m_settings.ShowRejectedPoints = bShow;
    applySettings();
}

void ProfileEditPlot::replot()
{
    QCustomPlot::replot(QCustomPlot::rpRefreshHint);
}

void ProfileEditPlot::clearAll()
{
    m_leftLabel = nullptr;
    m_rightLabel = nullptr;
    m_normal.clear();
    m_rejected.clear();
    clearItems();
    clearPlottables();
    replot();
    m_acrossMarker->hideMarker();
    m_vertexMarker->hideMarker();
}

void ProfileEditPlot::addSerie(Serie *serie, bool bRejected, bool bRePlot)
{
    m_acrossMarker->hideMarker();
    m_vertexMarker->hideMarker();
    emit mouseMoveOverPoint(nullptr, DBL_MAX, DBL_MAX);
    serie->setProperty("TAG", bRejected ? RejectedTag : NormalTag);
    (bRejected ? m_rejected : m_normal).append(serie);
    // The plottable was made on this plot's axes and belongs to it already.
    if (bRePlot)
        replot();
}

void ProfileEditPlot::ShowAcrossMarker(QPointF) { }

void ProfileEditPlot::ShowSideLabels(const QString &sLeft, const QString &sRight, bool bShow)
{
    const auto makeLabel = [this](double x, Qt::Alignment alignment) {
        auto *label = new QCPItemText(this);
        label->position->setType(QCPItemPosition::ptAxisRectRatio);
        label->position->setCoords(x, 0);
        label->setPositionAlignment(alignment);
        label->setFont(QFont(font().family(), 16));
        label->setText(QStringLiteral("FILTER PREVIEW"));
        label->setVisible(false);
        return label;
    };
    if (!m_leftLabel) {
        m_leftLabel = makeLabel(0.99, Qt::AlignRight | Qt::AlignTop);
        m_rightLabel = makeLabel(0.01, Qt::AlignLeft | Qt::AlignTop);
    }
    const QColor inverse = Tvl::Colors::invertedColor(m_settings.BackgroundColor);
    for (QCPItemText *label : { m_leftLabel, m_rightLabel }) {
        label->setVisible(bShow);
        label->setColor(inverse);
    }
    if (m_leftLabel->text() != sLeft)
        m_leftLabel->setText(sLeft);
    if (m_rightLabel->text() != sRight)
        m_rightLabel->setText(sRight);
    replot();
}

void ProfileEditPlot::setChangeHeightSerieID(int nID)
{
    m_changeHeightSerieId = nID;
}

void ProfileEditPlot::setCursorMode(int mode, Tvl::View::SelectionTool::eMode selectionMode)
{
    m_cursorMode = mode;
    m_selectionMode = selectionMode;
    QColor penColour;
    switch (mode) {
    case CursorPan:
        setCursor(Qt::ArrowCursor);
        setInteractionMode(Tvl::View::SelectionTool::eNone);
        return;
    case CursorAccept:
        penColour = Qt::green;
        break;
    case CursorReject:
        penColour = Qt::red;
        break;
    case CursorInterpolate:
        penColour = Qt::yellow;
        break;
    case CursorWaterline:
        penColour = Qt::blue;
        break;
    default:
        return;
    }
    setSelectionPen(QPen(penColour, 2));
    setCursor(Qt::CrossCursor);
    setInteractionMode(selectionMode);
}

void ProfileEditPlot::EnableControls() { }

void ProfileEditPlot::OnMouseMovePlot(QPointF pos)
{
    m_cursorX = pos.x();
    m_cursorY = pos.y();
    m_acrossMarker->hideMarker();
    m_vertexMarker->hideMarker();
    emit mouseMoveOverPoint(nullptr, m_cursorX, m_cursorY);
    m_vertexTimer.start(100);
}

void ProfileEditPlot::HandleSelectionStarted()
{
    m_vertexTimer.stop();
}

QList<Serie *> ProfileEditPlot::visibleSeries(bool normal, bool rejected) const
{
    QList<Serie *> list;
    if (normal)
        for (Serie *serie : m_normal)
            if (serie->visible())
                list.append(serie);
    if (rejected)
        for (Serie *serie : m_rejected)
            if (serie->visible())
                list.append(serie);
    return list;
}

void ProfileEditPlot::onSelectVertex()
{
    if (!isEnabled())
        return;
    sSeriePointID result;
    double best = DBL_MAX;
    double tolerance = 10.0;
    const QCPRange xr = xAxis->range();
    const QCPRange yr = yAxis->range();
    if (xr.contains(m_cursorX) && yr.contains(m_cursorY)) {
        for (Serie *serie : visibleSeries(true, m_settings.ShowRejectedPoints)) {
            const QCPRange kr = serie->keyAxis()->range();
            const QCPRange vr = serie->valueAxis()->range();
            const QRect area = axisRect()->rect();
            if (area.width() <= 0 || area.height() <= 0)
                continue;
            const double ux = kr.size() / area.width();
            const double uy = vr.size() / area.height();
            bool found = false;
            double fdx = 0.0;
            double fdy = 0.0;
            const QVector<QPointF> &points = serie->data();
            for (int i = 0; i < points.size(); ++i) {
                const QPointF &p = points[i];
                if (!kr.contains(p.x()) || !vr.contains(p.y()))
                    continue;
                const double dx = p.x() - m_cursorX;
                const double dy = p.y() - m_cursorY;
                if (std::abs(dx) >= tolerance * ux || std::abs(dy) >= tolerance * uy)
                    continue;
                const double distance = std::hypot(dx, dy);
                if (distance < best) {
                    best = distance;
                    result.serieId = serie->sectionOrdinal;
                    result.pointIndex = serie->pointIndex(i);
                    result.x = p.x();
                    result.y = p.y();
                    found = true;
                    fdx = dx;
                    fdy = dy;
                }
            }
            if (found)
                tolerance = std::hypot(fdx / ux, fdy / uy);
        }
    }
    if (result.serieId != INT_MIN) {
        m_vertexMarker->setPosition(true, result.x, result.y);
    } else {
        m_vertexMarker->hideMarker();
    }
    emit mouseMoveOverPoint(&result, m_cursorX, m_cursorY);
    qDebug() << "OnSelectVertex()";
    m_vertexTimer.stop();
}

void ProfileEditPlot::OnPointsSelected(
    Tvl::Math::PolyLine3D selection, Tvl::View::SelectionTool::eMode)
{
    sSelectionSet set = selectionFor(selection);
    if (set.ranges.empty())
        return;
    emit modification(set);
}

sSelectionSet ProfileEditPlot::selectionFor(const Tvl::Math::PolyLine3D &selection) const
{
    sSelectionSet set;
    if (selection.count() < 3)
        return set;
    const Tvl::Math::PointInPolygon polygon(selection);
    const auto eachPoint = [&](const QList<Serie *> &series) {
        for (Serie *serie : series) {
            if (!serie->hasIndices())
                continue;
            const QVector<QPointF> &points = serie->data();
            for (int i = 0; i < points.size(); ++i)
                if (polygon.contains(points[i].x(), points[i].y()))
                    set.ranges.emplace_back(serie->pointIndex(i), serie->pointIndex(i));
        }
    };
    switch (m_cursorMode) {
    case CursorAccept:
        set.mode = sSelectionSet::Accept;
        eachPoint(visibleSeries(true, true));
        break;
    case CursorReject:
        set.mode = sSelectionSet::Reject;
        eachPoint(visibleSeries(true, false));
        break;
    case CursorInterpolate:
    case CursorWaterline:
        set.mode = m_cursorMode == CursorInterpolate ? sSelectionSet::Interpolate
                                                     : sSelectionSet::Waterline;
        for (Serie *serie : visibleSeries(true, true)) {
            const QVector<QPointF> &points = serie->data();
            if (!serie->hasIndices() || points.size() < 3)
                continue;
            int runStart = -1;
            for (int i = 0; i < points.size(); ++i) {
                const bool in = polygon.contains(points[i].x(), points[i].y());
                if (in && runStart < 0)
                    runStart = i;
                if (!in && runStart >= 0) {
                    set.ranges.emplace_back(serie->pointIndex(runStart), serie->pointIndex(i - 1));
                    runStart = -1;
                }
            }
            // A run that reaches the end needs a second point to be an interval.
            const int last = points.size() - 1;
            if (runStart >= 0 && last - runStart >= 1)
                set.ranges.emplace_back(serie->pointIndex(runStart), serie->pointIndex(last));
        }
        break;
    default:
        break;
    }
    normaliseRanges(set.ranges);
    return set;
}

void ProfileEditPlot::normaliseRanges(std::vector<std::pair<int64_t, int64_t>> &ranges)
{
    for (auto &range : ranges)
        if (range.first > range.second)
            std::swap(range.first, range.second);
    // Ranges that overlap or touch, directly or through others, become one; each merged range
    // keeps the place of the earliest range it took in, as the list was given.
    std::vector<size_t> order(ranges.size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::sort(order.begin(), order.end(), [&ranges](size_t a, size_t b) {
        return ranges[a].first < ranges[b].first;
    });
    struct Merged
    {
        size_t place;
        std::pair<int64_t, int64_t> range;
    };
    std::vector<Merged> merged;
    for (const size_t i : order) {
        const auto &r = ranges[i];
        // Touching: one's last + 1 is the other's first.
        if (!merged.empty() && r.first <= merged.back().range.second + 1) {
            Merged &m = merged.back();
            m.range.second = std::max(m.range.second, r.second);
            m.place = std::min(m.place, i);
        } else {
            merged.push_back({ i, r });
        }
    }
    std::sort(merged.begin(), merged.end(),
        [](const Merged &a, const Merged &b) { return a.place < b.place; });
    ranges.clear();
    for (const Merged &m : merged)
        ranges.push_back(m.range);
}

void ProfileEditPlot::ZoomAll(bool bIncludeRejectedCurve)
{
    QList<Serie *> hidden;
    if (!bIncludeRejectedCurve)
        for (Serie *serie : m_rejected)
            if (serie->visible()) {
                serie->setVisible(false);
                hidden.append(serie);
            }
    rescaleAxes(true);
    for (Serie *serie : hidden)
        serie->setVisible(true);
    const double d = std::abs(yAxis->pixelToCoord(7) - yAxis->pixelToCoord(0));
    yAxis->setRange(yAxis->range().lower - d, yAxis->range().upper + d);
    replot();
}

void ProfileEditPlot::showCursorMarkers(double x, double y, bool withAcross)
{
    if (x == DBL_MAX || y == DBL_MAX) {
        m_vertexMarker->hideMarker();
        m_acrossMarker->hideMarker();
        return;
    }
    m_vertexMarker->setPosition(true, x, y);
    if (withAcross)
        m_acrossMarker->setPosition(true, x, y);
}

} // namespace Tvl::PEP
