#include "calibration/CogSearch.h"

#include "math/PolyLine3D.h"
#include "math/ScalarMath.h"
#include "mbecalc/nav/AttitudeRecord.h"
#include "mbecalc/nav/NavManager.h"
#include "mbecalc/nav/PositionRecord.h"
#include "view/colormaps/ColorMap.h"
#include "view/colormaps/ColorMapBuffer.h"

#include <QPainter>

#include <algorithm>

namespace {

// The value's place in the range mapped onto [to0, to1]; the middle for a range of no width.
double mapped(double value, const CogSearch::Range &range, double to0, double to1)
{
    if (range.upper == range.lower)
        return (to0 + to1) / 2.0;
    return Tvl::Math::interpolateLinear(range.lower, range.upper, to0, to1, value, false);
}

} // namespace

int CogSearch::stepCount(double range, double step)
{
    const double h = range * 0.5;
    return step > 0.0 ? static_cast<int>((h + h) / step + 1.0) : 1;
}

std::vector<double> CogSearch::gridValues(const Range &range, double step)
{
    std::vector<double> values;
    if (step <= 0.0)
        return { range.lower };
    // Sums of steps, as the limits are compared with them.
    for (double v = range.lower; v <= range.upper; v += step)
        values.push_back(v);
    return values;
}

std::vector<CogSearch::Epoch> CogSearch::epochsOf(Tvl::MbeCalc::NavManager &navigation)
{
    std::vector<Epoch> epochs;
    const std::vector<Tvl::MbeCalc::PositionRecord> records = navigation.primaryPositions();
    for (const Tvl::MbeCalc::PositionRecord &record : records) {
        Tvl::MbeCalc::AttitudeRecord attitude;
        if (!navigation.interpolateAt(record.time, attitude))
            continue;
        Epoch e;
        e.position = { record.x, record.y, record.z };
        e.rotation = Tvl::Math::RotationMatrix3(attitude.pitch, attitude.roll, attitude.heading, 0);
        epochs.push_back(e);
    }
    return epochs;
}

double CogSearch::travel(const std::vector<Epoch> &epochs, const Tvl::Math::Point3D &leverArm)
{
    Tvl::Math::PolyLine3D heights;
    for (const Epoch &e : epochs) {
        double x = leverArm.x;
        double y = leverArm.y;
        double z = leverArm.z;
        e.rotation.rotateToEnu(x, y, z);
        heights.addPoint({ 0.0, 0.0, z + e.position.z });
    }
    return heights.count() > 2 ? heights.length3D() : -1.0;
}

std::vector<CogSearch::Candidate> CogSearch::search(const std::vector<Epoch> &epochs,
    const Tvl::Math::Point3D &reference, const Range &forward, const Range &starboard, double down, double step,
    const Progress &progress)
{
    std::vector<Candidate> results;
    for (double f : gridValues(forward, step)) {
        for (double s : gridValues(starboard, step)) {
            const double quality = travel(epochs, { f - reference.x, s - reference.y, down - reference.z });
            if (quality >= 0.0)
                results.push_back({ f, s, down, quality });
            if (progress && progress())
                return {};
        }
    }
    std::stable_sort(results.begin(), results.end(),
        [](const Candidate &a, const Candidate &b) { return a.quality < b.quality; });
    return results;
}

bool CogSearch::onRangeLimit(
    const Candidate &best, bool along, bool across, const Range &forward, const Range &starboard)
{
    return (along && (best.forward == forward.lower || best.forward == forward.upper))
        || (across && (best.starboard == starboard.lower || best.starboard == starboard.upper));
}

QImage CogSearch::gridImage(const std::vector<Candidate> &results, bool along, bool across, const Range &forward,
    const Range &starboard, int n)
{
    QImage image(std::max(n, 1), std::max(n, 1), QImage::Format_ARGB32);
    image.fill(Qt::black);
    if (results.empty() || (!along && !across))
        return image;
    Tvl::View::ColorMap map;
    map.setBuiltIn(0);
    const Tvl::View::ColorMapBuffer colours(map, 1000);
    double qmin = results.front().quality;
    double qmax = qmin;
    for (const Candidate &c : results) {
        qmin = std::min(qmin, c.quality);
        qmax = std::max(qmax, c.quality);
    }
    const int size = static_cast<int>(colours.table.size());
    for (const Candidate &c : results) {
        const int column = static_cast<int>(mapped(c.starboard, starboard, 0.0, n - 1) + 0.5);
        const int row = static_cast<int>(mapped(c.forward, forward, n - 1, 0.0) + 0.5);
        QRgb colour = colours.underflow;
        if (qmax > qmin) {
            const int k = static_cast<int>((size - 1) * (c.quality - qmin) / (qmax - qmin));
            colour = k < 0 ? colours.underflow : k >= size ? colours.overflow : colours.table[static_cast<std::size_t>(k)];
        }
        if (along && across) {
            image.setPixel(column, row, colour);
        } else {
            for (int k = 0; k < n; ++k)
                along ? image.setPixel(k, row, colour) : image.setPixel(column, k, colour);
        }
    }
    return image;
}

QImage CogSearch::markedImage(
    const QImage &grid, const QSize &size, const Candidate &best, const Range &forward, const Range &starboard)
{
    QImage scaled = grid.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QPainter painter(&scaled);
    painter.setPen(QPen(QBrush(Qt::white), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    const int y = static_cast<int>(mapped(best.forward, forward, scaled.height() - 1, 0.0) + 0.5);
    const int x = static_cast<int>(mapped(best.starboard, starboard, 0.0, scaled.width() - 1) + 0.5);
    painter.drawLine(0, y, scaled.width(), y);
    painter.drawLine(x, 0, x, scaled.height());
    return scaled;
}
