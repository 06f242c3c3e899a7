/*
 * Draws a curve through points in their stored order and answers the plot's questions about its
 * extent and its distance from the mouse. The points live in mData, while colours and validity
 * flags sit in separate vectors matched to them by index. draw first converts all points to pixels
 * in mPixelData, which the line, the fill, the symbols and isDrawable then share. Ranges and hit
 * tests work from mData instead, so they do not depend on an earlier draw.
 */
#include "view/QCPCurveEx.h"

#include <QDebug>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Projects p onto the line through a and b and clamps the foot to the segment. For a (0,0), b
// (10,0) and p (13,4), t is 1.3, clamped to 1, and the distance from b is 5. When a and b
// coincide, t stays 0 and the distance is that from a.
double segmentDistance(const QPointF &p, const QPointF &a, const QPointF &b)
{
    const QPointF ab = b - a;
    const double length2 = QPointF::dotProduct(ab, ab);
    double t = length2 > 0.0 ? QPointF::dotProduct(p - a, ab) / length2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    const QPointF d = p - (a + t * ab);
    return std::hypot(d.x(), d.y());
}

// Zero belongs to neither signed domain, as a logarithmic axis needs.
bool counts(double v, QCP::SignDomain domain)
{
    return domain == QCP::sdBoth || (domain == QCP::sdNegative && v < 0.0)
        || (domain == QCP::sdPositive && v > 0.0);
}

bool visiblePen(const QPen &pen)
{
    return pen.style() != Qt::NoPen && pen.color().alpha() > 0;
}

} // namespace

QCPCurveEx::QCPCurveEx(QCPAxis *keyAxis, QCPAxis *valueAxis)
    : QCPAbstractPlottable(keyAxis, valueAxis)
    , mData(std::make_unique<QVector<QPointF>>())
{
    setPen(QPen(Qt::blue, 0));
    setBrush(QBrush(Qt::blue, Qt::NoBrush));
    mSelectedPen = pen();
    mSelectedPen.setColor(QColor(80, 80, 255));
    mSelectedPen.setWidthF(0);
    mSelectedBrush = brush();
}

QCPCurveEx::~QCPCurveEx() = default;

// Surplus entries of the longer vector are dropped: five keys and three values give three points.
// Colours and flags from earlier calls stay in place and apply to the new points by index.
void QCPCurveEx::setData(const QVector<double> &keys, const QVector<double> &values)
{
    mData->clear();
    const int n = std::min(keys.size(), values.size());
    for (int i = 0; i < n; ++i)
        mData->append(QPointF(keys[i], values[i]));
}

void QCPCurveEx::setData(const std::vector<double> &keys, const std::vector<double> &values)
{
    mData->clear();
    const size_t n = std::min(keys.size(), values.size());
    for (size_t i = 0; i < n; ++i)
        mData->append(QPointF(keys[i], values[i]));
}

void QCPCurveEx::setData(
    const std::vector<double> &keys, const std::vector<double> &values, double invalidValue)
{
    setData(keys, values);
    mValid.assign(static_cast<size_t>(mData->size()), 1);
    // The comparison is exact. Values 5, -999, 7 with invalidValue -999 give the flags 1, 0, 1. A
    // NaN invalidValue matches nothing, but isDrawable hides points with NaN pixels anyway.
    for (int i = 0; i < mData->size(); ++i)
        if ((*mData)[i].y() == invalidValue)
            mValid[static_cast<size_t>(i)] = 0;
}

// Null leaves the data unchanged. Without copy, the old vector is deleted and the new one will be
// deleted by the curve, so it must come from new and the caller must not delete it.
void QCPCurveEx::setData(QVector<QPointF> *points, bool copy)
{
    if (!points)
        return;
    if (copy)
        *mData = *points;
    else
        mData.reset(points);
}

void QCPCurveEx::addData(const QVector<QPointF> &points) { *mData += points; }
void QCPCurveEx::addData(const QPointF &point) { mData->append(point); }
void QCPCurveEx::addData(double key, double value) { mData->append(QPointF(key, value)); }
void QCPCurveEx::clearData() { mData->clear(); }

void QCPCurveEx::sortData()
{
    // Sorting moves only the points, so colours or flags matched by index would end up on the
    // wrong ones.
    if (!mPointColors.isEmpty() || !mValid.empty() || !mSortBlockers.empty())
        return;
    std::stable_sort(mData->begin(), mData->end(),
        [](const QPointF &a, const QPointF &b) { return a.x() < b.x(); });
}

bool QCPCurveEx::isDrawable(int index) const
{
    // Flags shorter than the points leave the rest drawable.
    if (!mValid.empty() && static_cast<size_t>(index) < mValid.size()
        && mValid[static_cast<size_t>(index)] == 0)
        return false;
    // mPixelData is filled by draw; an index beyond it is judged by its flag alone.
    if (index < mPixelData.size()) {
        const QPointF &p = mPixelData[index];
        return !std::isnan(p.x()) && !std::isnan(p.y());
    }
    return true;
}

QPen QCPCurveEx::currentPen() const
{
    return selected() ? mSelectedPen : pen();
}

QBrush QCPCurveEx::currentBrush() const
{
    return selected() ? mSelectedBrush : brush();
}

void QCPCurveEx::draw(QCPPainter *painter)
{
    if (mData->isEmpty() || !keyAxis() || !valueAxis())
        return;
    QCPAxis *k = keyAxis();
    QCPAxis *v = valueAxis();
    // Kept index for index with mData, hidden points included, so that flags and colours still
    // match.
    mPixelData.resize(mData->size());
    for (int i = 0; i < mData->size(); ++i)
        mPixelData[i] = QPointF(k->coordToPixel((*mData)[i].x()), v->coordToPixel((*mData)[i].y()));

    const QBrush fill = currentBrush();
    // The fill takes all points as one closed polygon; the validity flags cut only the line and
    // the symbols.
    if (fill.style() != Qt::NoBrush && fill.color().alpha() > 0) {
        applyFillAntialiasingHint(painter);
        painter->setPen(Qt::NoPen);
        painter->setBrush(fill);
        painter->drawPolygon(mPixelData.constData(), mPixelData.size(), Qt::OddEvenFill);
    }

    const QPen line = currentPen();
    if (mLineStyle == lsLine && visiblePen(line)) {
        applyDefaultAntialiasingHint(painter);
        painter->setPen(line);
        painter->setBrush(Qt::NoBrush);
        // Separate segments suit solid pens only, because a dash pattern would start afresh at
        // each one. Vector output and uncached painting get whole polylines.
        const bool fast = mParentPlot && mParentPlot->plottingHints().testFlag(QCP::phFastPolylines)
            && line.style() == Qt::SolidLine
            && !painter->modes().testFlag(QCPPainter::pmVectorized)
            && !painter->modes().testFlag(QCPPainter::pmNoCaching);
        if (fast) {
            for (int i = 1; i < mPixelData.size(); ++i) {
                if (!isDrawable(i)) {
                    // With point 2 of 0 to 4 hidden, i goes from 2 to 4, so only 0-1 and 3-4 are
                    // drawn. If point 3 is hidden as well, the check of i - 1 below drops 3-4.
                    ++i; // the segment leaving the hidden point goes too
                    continue;
                }
                if (isDrawable(i - 1))
                    painter->drawLine(mPixelData[i - 1], mPixelData[i]);
            }
        } else {
            // Collects neighbouring drawable points and draws them as one polyline when a hidden
            // point ends the run. A run of one point has no line to draw.
            QVector<QPointF> run;
            for (int i = 0; i < mPixelData.size(); ++i) {
                if (isDrawable(i)) {
                    run.append(mPixelData[i]);
                    continue;
                }
                if (run.size() > 1)
                    painter->drawPolyline(run.constData(), run.size());
                run.clear();
            }
            // The last run has no hidden point after it to trigger its drawing.
            if (run.size() > 1)
                painter->drawPolyline(run.constData(), run.size());
        }
    }

    if (mScatterStyle.shape() != QCPScatterStyle::ssNone)
        drawScatterPlot(painter, mPixelData);
}

void QCPCurveEx::drawScatterPlot(QPainter *painter, const QVector<QPointF> &pixelPoints)
{
    // The cast is unchecked, so callers must pass a QCPPainter, as draw does.
    auto *qcp = static_cast<QCPPainter *>(painter);
    QCPScatterStyle style = mScatterStyle;
    // Symbols are drawn one smaller than set, so size 6 becomes 5; a size of 1 or less would reach
    // zero and becomes a dot instead.
    if (style.size() <= 1.0)
        style.setShape(QCPScatterStyle::ssDot);
    else
        style.setSize(style.size() - 1.0);
    applyScattersAntialiasingHint(qcp);
    const bool coloured = !mPointColors.isEmpty();
    // Without point colours, one pen and brush serve all symbols, so they are set once before the
    // loop.
    if (!coloured)
        style.applyTo(qcp, currentPen());
    for (int i = 0; i < pixelPoints.size(); ++i) {
        if (!isDrawable(i))
            continue;
        if (coloured) {
            // Colours shorter than the points leave the rest in the curve's pen.
            const QColor c = i < mPointColors.size() ? mPointColors[i] : currentPen().color();
            QPen pen = currentPen();
            pen.setColor(c);
            // A copy per point keeps one point's colour from carrying over to the next.
            QCPScatterStyle own = style;
            own.setPen(pen);
            own.setBrush(QBrush(c));
            own.applyTo(qcp, pen);
            own.drawShape(qcp, pixelPoints[i]);
        } else {
            style.drawShape(qcp, pixelPoints[i]);
        }
    }
}

// Uses the normal pen and brush even while the curve is selected. The fill is a band from
// mid-height down over a third of the height: for a top of 0 and a height of 18, from 9 to 15.
void QCPCurveEx::drawLegendIcon(QCPPainter *painter, const QRectF &rect) const
{
    if (brush().style() != Qt::NoBrush) {
        applyFillAntialiasingHint(painter);
        painter->fillRect(
            QRectF(rect.left(), rect.top() + rect.height() / 2.0, rect.width(), rect.height() / 3.0),
            brush());
    }
    if (mLineStyle == lsLine) {
        applyDefaultAntialiasingHint(painter);
        painter->setPen(pen());
        painter->drawLine(QLineF(rect.left(), rect.top() + rect.height() / 2.0, rect.right() + 5,
            rect.top() + rect.height() / 2.0));
    }
    if (mScatterStyle.shape() != QCPScatterStyle::ssNone) {
        applyScattersAntialiasingHint(painter);
        QCPScatterStyle style = mScatterStyle;
        // Only a pixmap larger than the icon is scaled; smaller ones keep their size.
        if (style.shape() == QCPScatterStyle::ssPixmap
            && (style.pixmap().width() > rect.width() || style.pixmap().height() > rect.height()))
            style.setPixmap(style.pixmap().scaled(
                rect.size().toSize(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
        style.applyTo(painter, pen());
        style.drawShape(painter, rect.center());
    }
}

QCPRange QCPCurveEx::getKeyRange(bool &foundRange, QCP::SignDomain inSignDomain) const
{
    return coordinateRange(&QPointF::x, foundRange, inSignDomain);
}

// The key range passed in is ignored, so the result covers points outside it too.
QCPRange QCPCurveEx::getValueRange(
    bool &foundRange, QCP::SignDomain inSignDomain, const QCPRange &) const
{
    return coordinateRange(&QPointF::y, foundRange, inSignDomain);
}

QCPRange QCPCurveEx::coordinateRange(
    qreal (QPointF::*coordinate)() const, bool &foundRange, QCP::SignDomain inSignDomain) const
{
    // QCPRange orders its bounds, so the running extremes live apart.
    double lower = std::numeric_limits<double>::max();
    double upper = std::numeric_limits<double>::lowest();
    foundRange = false;
    // Flags count only when there is exactly one per point; otherwise no point is left out on
    // their account.
    const bool flags = mValid.size() == static_cast<size_t>(mData->size());
    for (int i = 0; i < mData->size(); ++i) {
        if (flags && mValid[static_cast<size_t>(i)] == 0)
            continue;
        // The member pointer picks x or y, so both ranges share this loop. Values 3, -2, 5 in the
        // positive domain give 3 to 5.
        const double v = ((*mData)[i].*coordinate)();
        if (!counts(v, inSignDomain))
            continue;
        lower = std::min(lower, v);
        upper = std::max(upper, v);
        foundRange = true;
    }
    return foundRange ? QCPRange(lower, upper) : QCPRange();
}

// Returns the distance in pixels, or -1 for no hit, which includes positions outside the axis
// rectangle. The details argument is not filled in.
double QCPCurveEx::selectTest(const QPointF &pos, bool onlySelectable, QVariant *) const
{
    if ((onlySelectable && !selectable()) || mData->isEmpty())
        return -1;
    if (!keyAxis() || !valueAxis()) {
        qDebug() << Q_FUNC_INFO << "invalid key or value axis";
        return -1;
    }
    if (!keyAxis()->axisRect()->rect().contains(pos.toPoint()))
        return -1;
    return pointDistance(pos);
}

// Both axes must exist, since toPixel uses them unchecked; selectTest makes sure of that first.
// Flags are not consulted, so segments at hidden points count as well.
double QCPCurveEx::pointDistance(const QPointF &pixelPoint) const
{
    if (mData->isEmpty()) {
        qDebug() << "requested point distance on curve" << name() << "without data";
        return 500;
    }
    const auto toPixel = [this](const QPointF &p) {
        return QPointF(keyAxis()->coordToPixel(p.x()), valueAxis()->coordToPixel(p.y()));
    };
    if (mData->size() == 1) {
        const QPointF d = pixelPoint - toPixel(mData->first());
        return std::hypot(d.x(), d.y());
    }
    double best = std::numeric_limits<double>::max();
    for (int i = 1; i < mData->size(); ++i)
        best = std::min(best, segmentDistance(pixelPoint, toPixel((*mData)[i - 1]), toPixel((*mData)[i])));
    return best;
}
