#pragma once

#include "data/traject/ITrajectoryIO.h"
#include "data/traject/Trajectory.h"
#include "testing/CutAtFirstProgress.h"

#include <QString>

#include <gtest/gtest.h>

namespace Tvl::Testing {

// Opens the file with the reader and reads it whole while another program cuts it to cut at
// the first progress: the read must fail. What it stored.
inline Traject::Trajectory readCutAtFirstProgress(
    Traject::ITrajectoryIO &io, const QString &path, qint64 cut)
{
    Traject::Trajectory trajectory;
    if (!io.open(path, true).valid) {
        ADD_FAILURE() << "cannot open " << path.toStdString();
        return trajectory;
    }
    CutAtFirstProgress progress(path, cut);
    EXPECT_FALSE(io.read(trajectory, 0.0, 0.0, &progress));
    return trajectory;
}

} // namespace Tvl::Testing
