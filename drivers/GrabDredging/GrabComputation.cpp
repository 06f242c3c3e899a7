#include "GrabComputation.h"

#include "math/Point3D.h"

#include <algorithm>
#include <cmath>

namespace {

enum Position
{
    FrontWinch = 0,
    BackWinch = 1,
    TopSheave = 2,
    BackSheave = 3
};

double horizontal(
    const Tvl::Data::VehicleOffsetPosition &from, const Tvl::Data::VehicleOffsetPosition &to)
{
    return Tvl::Math::Point3D(from.easting, from.northing)
        .distanceTo(Tvl::Math::Point3D(to.easting, to.northing));
}

} // namespace

GrabComputation::GrabComputation(
    const GrabDredgingSettings &settings, const Dredging::GrabDefinition &grab)
    : m_settings(settings)
    , m_grab(grab)
{ }

bool GrabComputation::compute(const GrabCalibration &calibration, const GrabObservation &now,
    Tvl::Decode::GrabDredgingRecord &record) const
{
    const GrabCalibrationSet &cc = calibration.closed;
    const GrabCalibrationSet &co = calibration.open;
    if (!cc.isCaptured()) {
        return false;
    }
    const auto &q = cc.positions;
    const auto &p = now.positions;

    record.WireLengthFront = now.frontWireLength;
    record.WireLengthBack = now.backWireLength;
    record.BoomAngle = now.boomAngle;

    const double hf = horizontal(q[FrontWinch], q[BackSheave]);
    const double hb = horizontal(q[BackWinch], q[BackSheave]);
    const double hs = horizontal(q[BackSheave], q[TopSheave]);
    const bool openClose = m_settings.hasOpenCloseWire();
    const double drop
        = q[TopSheave].height - cc.tipDistance - cc.referenceHeight - (openClose ? m_grab.e : 0.0);
    record.WireLengthFront += hs + hf + drop - cc.frontWireLength;
    record.WireLengthBack += hs + hb + drop - cc.backWireLength;

    const QPair<double, double> correction
        = m_settings.correctionFor(now.boomAngle, cc.boomAngle, m_settings.frontSheaveDiameter);
    record.WireLengthFront += correction.first;
    record.WireLengthBack += correction.second;
    record.WireLengthCorrecionFront = correction.first;
    record.WireLengthCorrecionBack = correction.second;

    const double toTop = horizontal(p[BackSheave], p[TopSheave]);
    const double lf = record.WireLengthFront - horizontal(p[FrontWinch], p[BackSheave]) - toTop;
    const double lb = record.WireLengthBack - horizontal(p[BackWinch], p[BackSheave]) - toTop;

    const int computationCase = m_settings.computationCase();
    double grabAngle = 0.0;
    switch (computationCase) {
    case 0:
    case 1:
        record.USBZ = record.LSBZ = lf;
        record.ActHoistWire = 1;
        break;
    case 2:
        record.USBZ = record.LSBZ = lb;
        record.ActHoistWire = 2;
        break;
    case 5:
        record.USBZ = record.LSBZ = (lf + lb) * 0.5;
        record.ActHoistWire = lf > lb ? 2 : 1;
        break;
    default: {
        double s = m_grab.e;
        if (co.isCaptured()) {
            const double r = std::abs((co.backWireLength - co.frontWireLength)
                - (cc.backWireLength - cc.frontWireLength));
            const double w = computationCase == 3 ? lb - lf : lf - lb;
            if (r == 0.0) {
                s = (m_grab.e + m_grab.f) / 2.0;
            } else {
                s = m_grab.e + (m_grab.f - m_grab.e) * std::max(w, 0.0) / r;
                s = std::clamp(s, std::min(m_grab.e, m_grab.f), std::max(m_grab.e, m_grab.f));
            }
            grabAngle = m_grab.openingAngle(s);
        }
        record.USBZ = std::min(lf, lb);
        record.LSBZ = record.USBZ + s;
        record.ActHoistWire = lf > lb ? 2 : 1;
        break;
    }
    }
    record.GrabAngle = grabAngle;
    record.WireDiffUSB = lb - lf;
    record.BucketState = record.GrabAngle > m_grab.openAngleThreshold ? 1 : 0;
    record.ShellPivotFwX = m_grab.d * 0.5;
    record.ShellPivotBwX = -record.ShellPivotFwX;
    record.ShellTipFwZ = record.ShellTipBwZ = now.tipDistance + record.LSBZ;
    record.ShellTipFwX = record.ShellTipBwX = 0.0;
    return true;
}
