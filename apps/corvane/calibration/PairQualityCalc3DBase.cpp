#include "calibration/PairQualityCalc3DBase.h"

void PairQualityCalc3DBase::reset(const CalCombi &, int)
{
    // The storage stays for the next candidate.
    m_first.clear();
    m_second.clear();
}

void PairQualityCalc3DBase::addPoint(bool onSecondLine, const Tvl::Math::Point3D &point)
{
    std::vector<double> &set = onSecondLine ? m_second : m_first;
    set.push_back(point.x);
    set.push_back(point.y);
    set.push_back(point.z);
}
