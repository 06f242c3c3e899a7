#pragma once

#include <QtGlobal>

#include <map>
#include <optional>

namespace Tvl::Decode {

// The numbered frames that CAN sensors send, kept per identifier until a set is complete.
class CanFrameStore
{
public:
    struct Values
    {
        // The earliest arrival among frames 1 to 3.
        double time = 0.0;
        std::optional<double> p1;
        std::optional<double> p2;
        std::optional<double> p3;
    };

    // Replaces an earlier frame of the same identifier and index.
    void store(qint32 identifier, qint32 index, double time, float value);
    // Frame 1 is in, or frames 2 and 3 both are.
    bool isComplete(qint32 identifier) const;
    // The values of frames 1 to 3; the identifier's frames are all dropped.
    Values takeValues(qint32 identifier);

private:
    struct Frame
    {
        float value = 0.0F;
        double time = 0.0;
    };

    std::map<qint32, std::map<qint32, Frame>> m_frames;
};

} // namespace Tvl::Decode
