#pragma once

#include <QtGlobal>

namespace Tvl::Traject {

// What opening a trajectory file tells about it.
struct FileInfo
{
    qint32 sourceFormat = 0; // format id of the data's origin
    qint32 fileFormat = 0; // format id of the opened file; 0 after opening for writing
    bool valid = false;
    bool relativeTimes = false; // times count from referenceTime
    bool geographic = true;
    double startTime = 0.0; // 0 when unknown
    double endTime = 0.0;
    double referenceTime = 0.0;
    qint64 positionCount = 0;
    qint64 motionCount = 0;
};

} // namespace Tvl::Traject
