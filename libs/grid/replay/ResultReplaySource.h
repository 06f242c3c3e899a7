#pragma once

#include "data/IData.h"
#include "grid/replay/ReplayVehicleIndex.h"
#include "surveyconfig/SurveyConfiguration.h"

#include <QString>

#include <deque>
#include <memory>
#include <vector>

namespace Tvl::Decode {
class ReaderTvlRaw;
}

namespace Tvl::Math {
class IGeoTransform;
}

namespace Tvl::Util {
class IProgress;
}

namespace Tvl::Data {
class PingResult;
}

namespace Tvl::Grid {

// Plays a recorded result file back as vehicle positions with the positions of every offset
// location, computed with the survey configuration given at opening. Sequential mode hands
// out the converted items in file order; time-synchronised mode hands out everything up to
// a time from a buffer that reads half a window ahead and keeps half a window behind, so
// items recorded up to that far out of order still come back in time order.
class ResultReplaySource
{
public:
    static constexpr int ModeTimeSynchronised = 0;
    static constexpr int ModeSequential = 1;

    ResultReplaySource(int mode, double windowSeconds);
    ~ResultReplaySource();
    ResultReplaySource(const ResultReplaySource &) = delete;
    ResultReplaySource &operator=(const ResultReplaySource &) = delete;

    bool open(const SurveyConfig::SurveyConfiguration &configuration, const QString &path);
    bool isOpen() const;
    void close();
    // For the user, while open: names the result file and where its records end when it
    // changed while it was read; empty otherwise.
    QString readError() const;

    // Sequential mode: the next converted item; null at the end, on cancel or in the other mode.
    Data::IData_Ptr next(Util::IProgress *progress);
    // Time-synchronised mode: per item after the previous time and up to t, its conversion
    // and, for a ping, the ping itself. Nothing for the time 0 or in the other mode.
    std::vector<Data::IData_Ptr> resultsUpTo(double t);

private:
    Data::IData_Ptr convert(const Data::IData &item) const;
    Data::IData_Ptr vehiclePositionOf(const Data::PingResult &ping) const;
    // Reads records into the buffer until its last item reaches the time or the file ends.
    void fillUpTo(double time);

    SurveyConfig::SurveyConfiguration m_configuration;
    ReplayVehicleIndex m_index;
    bool m_vehiclePositionsSeen = false;
    double m_window;
    double m_lastTime = 0.0;
    std::unique_ptr<Decode::ReaderTvlRaw> m_reader;
    std::shared_ptr<Math::IGeoTransform> m_transform;
    std::deque<Data::IData_Ptr> m_buffer;
    int m_mode;
};

} // namespace Tvl::Grid
