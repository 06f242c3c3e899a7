#pragma once

#include "data/results/PingResult.h"
#include "decode/export/FormatTaskBase.h"
#include "decode/files/PlannedLine.h"
#include "math/IGeoTransform.h"

#include <memory>

namespace Tvl::Decode {

class ICodecOptions;

// Encodes one ping with a codec of its own.
class FormatTask : public FormatTaskBase
{
public:
    // The point selection follows the two flags: without accepted points 2 (rejected only),
    // with both 3, with accepted only 1.
    FormatTask(const Data::PingResult &ping, int codecType, const ICodecOptions *options,
        bool acceptedPoints, bool rejectedPoints);
    ~FormatTask() override;

    void run(const std::atomic<bool> *cancel, Util::IOAccess *ioAccess,
        std::atomic<int> *progress) override;

    // Read only by the codecs.
    void setSharedContext(const Math::IGeoTransform_Ptr &context) { m_context = context; }
    void setPlannedLine(const PlannedLine &line) { m_plannedLine = line; }
    int pointSelection() const { return m_selection; }

private:
    std::unique_ptr<ICodecOptions> m_options;
    Math::IGeoTransform_Ptr m_context;
    Data::PingResult m_ping;
    int m_selection;
    PlannedLine m_plannedLine;
};

} // namespace Tvl::Decode
