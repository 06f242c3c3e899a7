#include "decode/export/FormatPlannedLineTask.h"

#include "decode/files/ICodec.h"
#include "decode/files/ICodecOptions.h"
#include "decode/registry/CodecFactory.h"

namespace Tvl::Decode {

FormatPlannedLineTask::FormatPlannedLineTask(
    const PlannedLine &line, int codecType, const ICodecOptions *options)
    : FormatTaskBase(codecType)
    , m_options(options != nullptr ? options->clone() : nullptr)
    , m_line(line)
{ }

FormatPlannedLineTask::~FormatPlannedLineTask() = default;

void FormatPlannedLineTask::run(
    const std::atomic<bool> * /*cancel*/, Util::IOAccess * /*ioAccess*/, std::atomic<int> *progress)
{
    if (progress != nullptr)
        *progress = 0;
    m_output.clear();
    std::unique_ptr<ICodec> codec = createCodec(m_codecType, m_options.get());
    if (codec && !m_line.isEmpty() && !codec->encodeLineRecord(m_output, 0.0, m_line))
        m_output.clear();
    if (progress != nullptr)
        *progress = 100;
}

} // namespace Tvl::Decode
