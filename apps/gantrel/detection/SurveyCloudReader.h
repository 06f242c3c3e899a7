#pragma once

#include "detection/CloudPoint.h"

#include <functional>

class QString;

namespace Tvl::Gantrel {

// Reads a survey point file: the suite's point and result formats by their
// extension, anything else as a PCD file. A file that cannot be read gives
// no points. Positions stay in double: a cloud takes them relative to its origin.
class SurveyCloudReader
{
public:
    // Called after every ping, so that a long read keeps the window alive.
    explicit SurveyCloudReader(std::function<void()> onPing = {});

    SurveyPointList read(const QString &path) const;

private:
    SurveyPointList readSuiteFile(int fileType, const QString &path) const;
    static SurveyPointList readPcd(const QString &path);

    std::function<void()> m_onPing;
};

} // namespace Tvl::Gantrel
