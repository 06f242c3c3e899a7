#include "decode/export/FormatTask.h"

#include "decode/files/ICodec.h"
#include "decode/files/ICodecOptions.h"
#include "decode/registry/CodecFactory.h"

namespace Tvl::Decode {

namespace {

int selectionFor(bool acceptedPoints, bool rejectedPoints)
{
    if (!acceptedPoints)
        return ICodec::RejectedBeams;
    return rejectedPoints ? ICodec::AcceptedBeams | ICodec::RejectedBeams : ICodec::AcceptedBeams;
}

} // namespace

FormatTask::FormatTask(const Data::PingResult &ping, int codecType, const ICodecOptions *options,
    bool acceptedPoints, bool rejectedPoints)
    : FormatTaskBase(codecType)
    , m_options(options != nullptr ? options->clone() : nullptr)
    , m_ping(ping)
    , m_selection(selectionFor(acceptedPoints, rejectedPoints))
{ }

FormatTask::~FormatTask() = default;

void FormatTask::run(
    const std::atomic<bool> * /*cancel*/, Util::IOAccess * /*ioAccess*/, std::atomic<int> *progress)
{
    if (progress != nullptr)
        *progress = 0;
    m_output.clear();
    if (std::unique_ptr<ICodec> codec = createCodec(m_codecType, m_options.get())) {
        if (m_context)
            codec->setGeoTransform(m_context);
        if (codec->textFormatQuery())
            codec->setPlannedLine(m_plannedLine);
        codec->encodePing(m_output, m_ping, m_selection);
    }
    if (progress != nullptr)
        *progress = 100;
}

} // namespace Tvl::Decode
