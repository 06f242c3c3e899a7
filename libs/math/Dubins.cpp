#include "math/Dubins.h"

#include "math/PolyLine3D.h"
#include "math/ScalarMath.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace Tvl::Math {

namespace {

enum Piece
{
    L = 0,
    S = 1,
    R = 2
};

constexpr Piece wordPieces[6][3] = {
    { L, S, L },
    { L, S, R },
    { R, S, L },
    { R, S, R },
    { R, L, R },
    { L, R, L },
};

double fmodr(double x, double y)
{
    return x - y * std::floor(x / y);
}

double mod2pi(double theta)
{
    return fmodr(theta, TwoPi);
}

struct Intermediate
{
    double alpha = 0.0;
    double beta = 0.0;
    double d = 0.0;
    double sa = 0.0;
    double sb = 0.0;
    double ca = 0.0;
    double cb = 0.0;
    double cab = 0.0;
    double dsq = 0.0;
};

int intermediate(Intermediate &in, const double q0[3], const double q1[3], double rho)
{
    if (!(rho > 0.0))
        return DubinsBadRadius;
    const double dx = q1[0] - q0[0];
    const double dy = q1[1] - q0[1];
    const double d = std::sqrt(dx * dx + dy * dy) / rho;
    const double theta = d > 0.0 ? mod2pi(std::atan2(dy, dx)) : 0.0;
    in.alpha = mod2pi(q0[2] - theta);
    in.beta = mod2pi(q1[2] - theta);
    in.d = d;
    in.sa = std::sin(in.alpha);
    in.sb = std::sin(in.beta);
    in.ca = std::cos(in.alpha);
    in.cb = std::cos(in.beta);
    in.cab = std::cos(in.alpha - in.beta);
    in.dsq = d * d;
    return DubinsOk;
}

int wordLengths(const Intermediate &in, int32_t type, double out[3])
{
    const double d = in.d;
    switch (type) {
    case LSL: {
        const double p = 2.0 + in.dsq - 2.0 * in.cab + 2.0 * d * (in.sa - in.sb);
        if (!(p >= 0.0))
            return DubinsNoPath;
        const double phi = std::atan2(in.cb - in.ca, d + in.sa - in.sb);
        out[0] = mod2pi(phi - in.alpha);
        out[1] = std::sqrt(p);
        out[2] = mod2pi(in.beta - phi);
        return DubinsOk;
    }
    case RSR: {
        const double p = 2.0 + in.dsq - 2.0 * in.cab + 2.0 * d * (in.sb - in.sa);
        if (!(p >= 0.0))
            return DubinsNoPath;
        const double phi = std::atan2(in.ca - in.cb, d - in.sa + in.sb);
        out[0] = mod2pi(in.alpha - phi);
        out[1] = std::sqrt(p);
        out[2] = mod2pi(phi - in.beta);
        return DubinsOk;
    }
    case LSR: {
        const double p0 = -2.0 + in.dsq + 2.0 * in.cab + 2.0 * d * (in.sa + in.sb);
        if (!(p0 >= 0.0))
            return DubinsNoPath;
        const double p = std::sqrt(p0);
        const double phi = std::atan2(-in.ca - in.cb, d + in.sa + in.sb) - std::atan2(-2.0, p);
        out[0] = mod2pi(phi - in.alpha);
        out[1] = p;
        out[2] = mod2pi(phi - mod2pi(in.beta));
        return DubinsOk;
    }
    case RSL: {
        const double p0 = -2.0 + in.dsq + 2.0 * in.cab - 2.0 * d * (in.sa + in.sb);
        if (!(p0 >= 0.0))
            return DubinsNoPath;
        const double p = std::sqrt(p0);
        const double phi = std::atan2(in.ca + in.cb, d - in.sa - in.sb) - std::atan2(2.0, p);
        out[0] = mod2pi(in.alpha - phi);
        out[1] = p;
        out[2] = mod2pi(in.beta - phi);
        return DubinsOk;
    }
    case RLR: {
        const double c = (6.0 - in.dsq + 2.0 * in.cab + 2.0 * d * (in.sa - in.sb)) / 8.0;
        if (!(std::fabs(c) <= 1.0))
            return DubinsNoPath;
        const double phi = std::atan2(in.ca - in.cb, d - in.sa + in.sb);
        const double p = mod2pi(TwoPi - std::acos(c));
        const double t = mod2pi(in.alpha - phi + mod2pi(p / 2.0));
        out[0] = t;
        out[1] = p;
        out[2] = mod2pi(in.alpha - in.beta - t + mod2pi(p));
        return DubinsOk;
    }
    case LRL: {
        const double c = (6.0 - in.dsq + 2.0 * in.cab + 2.0 * d * (in.sb - in.sa)) / 8.0;
        if (!(std::fabs(c) <= 1.0))
            return DubinsNoPath;
        const double phi = std::atan2(in.ca - in.cb, d + in.sa - in.sb);
        const double p = mod2pi(TwoPi - std::acos(c));
        const double t = mod2pi(-in.alpha - phi + p / 2.0);
        out[0] = t;
        out[1] = p;
        out[2] = mod2pi(mod2pi(in.beta) - in.alpha - t + mod2pi(p));
        return DubinsOk;
    }
    default:
        return DubinsNoPath;
    }
}

void movePiece(double s, const double from[3], double to[3], Piece piece)
{
    const double theta = from[2];
    switch (piece) {
    case L:
        to[0] = from[0] + std::sin(theta + s) - std::sin(theta);
        to[1] = from[1] - std::cos(theta + s) + std::cos(theta);
        to[2] = theta + s;
        break;
    case R:
        to[0] = from[0] - std::sin(theta - s) + std::sin(theta);
        to[1] = from[1] + std::cos(theta - s) - std::cos(theta);
        to[2] = theta - s;
        break;
    case S:
        to[0] = from[0] + s * std::cos(theta);
        to[1] = from[1] + s * std::sin(theta);
        to[2] = theta;
        break;
    }
}

int appendSample(const double q[3], double, void *userData)
{
    static_cast<PolyLine3D *>(userData)->addPoint(Point3D(q[0], q[1], 0.0));
    return 0;
}

void sampleInto(PolyLine3D &line, const DubinsManoeuvre &path, double step)
{
    manoeuvreSampleEvery(path, step, &appendSample, &line);
}

} // namespace

int solveShortestManoeuvre(
    DubinsManoeuvre &path, const double start[3], const double end[3], double rho)
{
    Intermediate in;
    const int code = intermediate(in, start, end, rho);
    if (code != DubinsOk)
        return code;
    std::copy(start, start + 3, path.start);
    path.rho = rho;
    double bestCost = std::numeric_limits<double>::infinity();
    int32_t bestWord = -1;
    double bestParams[3] = { 0.0, 0.0, 0.0 };
    for (int32_t word = LSL; word <= LRL; ++word) {
        double params[3];
        if (wordLengths(in, word, params) != DubinsOk)
            continue;
        const double cost = params[0] + params[1] + params[2];
        if (cost < bestCost) {
            bestCost = cost;
            bestWord = word;
            std::copy(params, params + 3, bestParams);
        }
    }
    if (bestWord < 0)
        return DubinsNoPath;
    std::copy(bestParams, bestParams + 3, path.params);
    path.type = bestWord;
    return DubinsOk;
}

int solveManoeuvre(
    DubinsManoeuvre &path, const double start[3], const double end[3], double rho, int32_t type)
{
    Intermediate in;
    const int code = intermediate(in, start, end, rho);
    if (code != DubinsOk)
        return code;
    double params[3];
    if (wordLengths(in, type, params) != DubinsOk)
        return DubinsNoPath;
    std::copy(start, start + 3, path.start);
    std::copy(params, params + 3, path.params);
    path.rho = rho;
    path.type = type;
    return DubinsOk;
}

double manoeuvreLength(const DubinsManoeuvre &path)
{
    return (path.params[0] + path.params[1] + path.params[2]) * path.rho;
}

double manoeuvrePieceLength(const DubinsManoeuvre &path, int index)
{
    if (index < 0 || index > 2)
        return std::numeric_limits<double>::infinity();
    return path.params[index] * path.rho;
}

double manoeuvrePieceParameter(const DubinsManoeuvre &path, int index)
{
    if (index < 0 || index > 2)
        return std::numeric_limits<double>::infinity();
    return path.params[index];
}

int32_t manoeuvreWord(const DubinsManoeuvre &path)
{
    return path.type;
}

int manoeuvrePoseAt(const DubinsManoeuvre &path, double t, double configuration[3])
{
    if (t < 0.0 || t > manoeuvreLength(path))
        return DubinsOutsidePath;
    const int32_t type = path.type >= LSL && path.type <= LRL ? path.type : LSL;
    const Piece *pieces = wordPieces[type];
    const double tau = t / path.rho;
    const double origin[3] = { 0.0, 0.0, path.start[2] };
    const double p0 = path.params[0];
    const double p1 = path.params[1];
    double q1[3];
    double q2[3];
    movePiece(p0, origin, q1, pieces[0]);
    movePiece(p1, q1, q2, pieces[1]);
    double q[3];
    if (tau < p0)
        movePiece(tau, origin, q, pieces[0]);
    else if (tau < p0 + p1)
        movePiece(tau - p0, q1, q, pieces[1]);
    else
        movePiece(tau - p0 - p1, q2, q, pieces[2]);
    configuration[0] = q[0] * path.rho + path.start[0];
    configuration[1] = q[1] * path.rho + path.start[1];
    configuration[2] = mod2pi(q[2]);
    return DubinsOk;
}

int manoeuvreSampleEvery(
    const DubinsManoeuvre &path, double step, DubinsSampleCallback callback, void *userData)
{
    // A step that does not advance would never end.
    if (!(step > 0.0))
        return DubinsOutsidePath;
    const double length = manoeuvreLength(path);
    for (long n = 0;; ++n) {
        const double t = double(n) * step;
        if (!(t < length))
            break;
        double q[3];
        manoeuvrePoseAt(path, t, q);
        const int result = callback(q, t, userData);
        if (result != 0)
            return result;
    }
    return 0;
}

int manoeuvreEndPose(const DubinsManoeuvre &path, double configuration[3])
{
    return manoeuvrePoseAt(path, manoeuvreLength(path) - 1e-9, configuration);
}

int manoeuvrePrefix(const DubinsManoeuvre &path, double t, DubinsManoeuvre &prefix)
{
    if (t < 0.0 || t > manoeuvreLength(path))
        return DubinsOutsidePath;
    const double tau = t / path.rho;
    std::copy(path.start, path.start + 3, prefix.start);
    prefix.rho = path.rho;
    prefix.type = path.type;
    prefix.params[0] = std::min(path.params[0], tau);
    prefix.params[1] = std::min(path.params[1], tau - prefix.params[0]);
    prefix.params[2] = std::min(path.params[2], tau - prefix.params[0] - prefix.params[1]);
    return DubinsOk;
}

void dubinsPathLine(PolyLine3D &line, const Point3D &start, double startHeading, const Point3D &end,
    double endHeading, double radius, double step, bool tryAllWords)
{
    line.clear();
    if (!(step > 0.0))
        return;
    const double q0[3] = { start.x, start.y, (90.0 - startHeading) * DegToRad };
    const double q1[3] = { end.x, end.y, (90.0 - endHeading) * DegToRad };
    if (!tryAllWords) {
        DubinsManoeuvre path;
        if (solveShortestManoeuvre(path, q0, q1, radius) == DubinsOk)
            sampleInto(line, path, step);
    } else {
        std::vector<PolyLine3D> candidates(6);
        for (int32_t word = LSL; word <= LRL; ++word) {
            DubinsManoeuvre path;
            if (solveManoeuvre(path, q0, q1, radius, word) == DubinsOk)
                sampleInto(candidates[size_t(word)], path, step);
        }
        std::stable_sort(candidates.begin(), candidates.end(),
            [](const PolyLine3D &a, const PolyLine3D &b) { return a.length2D() < b.length2D(); });
        line.addPoint(start);
        line.addPoint(end);
        for (const PolyLine3D &candidate : candidates) {
            if (!candidate.isEmpty() && !candidate.hasSelfIntersection()) {
                line = candidate;
                break;
            }
        }
    }
    line.removeCollinearPoints(1e-10);
}

} // namespace Tvl::Math
