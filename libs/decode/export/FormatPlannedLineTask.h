#pragma once

#include "decode/export/FormatTaskBase.h"
#include "decode/files/PlannedLine.h"

#include <memory>

namespace Tvl::Decode {

class ICodecOptions;

// Encodes one planned line as the output format's line record; nothing for a line without
// segments or one the codec refuses.
class FormatPlannedLineTask : public FormatTaskBase
{
public:
    FormatPlannedLineTask(const PlannedLine &line, int codecType, const ICodecOptions *options);
    ~FormatPlannedLineTask() override;

    void run(const std::atomic<bool> *cancel, Util::IOAccess *ioAccess,
        std::atomic<int> *progress) override;

private:
    std::unique_ptr<ICodecOptions> m_options;
    PlannedLine m_line;
};

} // namespace Tvl::Decode
