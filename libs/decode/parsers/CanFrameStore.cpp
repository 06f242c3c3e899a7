#include "decode/parsers/CanFrameStore.h"

namespace Tvl::Decode {

void CanFrameStore::store(qint32 identifier, qint32 index, double time, float value)
{
    m_frames[identifier][index] = { value, time };
}

bool CanFrameStore::isComplete(qint32 identifier) const
{
    const auto it = m_frames.find(identifier);
    if (it == m_frames.end())
        return false;
    const auto &frames = it->second;
    return frames.count(1) > 0 || (frames.count(2) > 0 && frames.count(3) > 0);
}

CanFrameStore::Values CanFrameStore::takeValues(qint32 identifier)
{
    Values values;
    const auto it = m_frames.find(identifier);
    if (it == m_frames.end())
        return values;
    bool timed = false;
    std::optional<double> *targets[] = { &values.p1, &values.p2, &values.p3 };
    for (qint32 index = 1; index <= 3; ++index) {
        const auto frame = it->second.find(index);
        if (frame == it->second.end())
            continue;
        *targets[index - 1] = frame->second.value;
        if (!timed || frame->second.time < values.time)
            values.time = frame->second.time;
        timed = true;
    }
    m_frames.erase(it);
    return values;
}

} // namespace Tvl::Decode
