#include "mbecalc/backscatter/BackscatterBuffers.h"

#include "mbecalc/backscatter/BackscatterBuffer.h"

#include "data/raw/RawDataMbeBs.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/systems/SystemMultibeam.h"

#include <algorithm>
#include <set>

namespace Tvl::MbeCalc {

namespace {

bool deliversSeparateBackscatter(const SurveyConfig::SystemBase &system)
{
    const auto *multibeam = dynamic_cast<const SurveyConfig::SystemMultibeam *>(&system);
    return multibeam && multibeam->isEnabled() && multibeam->getBackscatterSource().type > 1;
}

std::int32_t firstObservationId(const SurveyConfig::SystemMultibeam &system)
{
    const SurveyConfig::ObservationDefList &observations = system.getObservations();
    return observations.isEmpty() ? 0 : observations.first().getId();
}

std::int32_t pingNumberOf(const Data::IData &item)
{
    const auto *backscatter = dynamic_cast<const Data::RawDataMbeBs *>(&item);
    return backscatter ? backscatter->pingNumber() : 0;
}

template <typename Buffers, typename Key>
auto findBuffer(Buffers &buffers, Key key, std::int32_t id)
{
    return std::find_if(buffers.begin(), buffers.end(),
        [key, id](const BackscatterBuffer &buffer) { return buffer.*key == id; });
}

} // namespace

BackscatterBuffers::BackscatterBuffers() = default;
BackscatterBuffers::~BackscatterBuffers() = default;
BackscatterBuffers::BackscatterBuffers(const BackscatterBuffers &other) = default;
BackscatterBuffers &BackscatterBuffers::operator=(const BackscatterBuffers &other) = default;

bool BackscatterBuffers::empty() const
{
    return m_buffers.empty();
}

std::size_t BackscatterBuffers::entryCount() const
{
    std::size_t count = 0;
    for (const BackscatterBuffer &buffer : m_buffers)
        count += buffer.ring.size();
    return count;
}

void BackscatterBuffers::rebuild(
    const SurveyConfig::SurveyConfiguration &configuration, int capacity)
{
    std::set<std::int32_t> wanted;
    for (const SurveyConfig::SystemBase *system :
        configuration.getSystems(SurveyConfig::SystemKindMultibeam)) {
        if (!deliversSeparateBackscatter(*system))
            continue;
        wanted.insert(system->getId());
        if (!bufferOfSystem(system->getId())) {
            const auto &multibeam = static_cast<const SurveyConfig::SystemMultibeam &>(*system);
            m_buffers.emplace_back(system->getId(), firstObservationId(multibeam));
        }
    }
    m_buffers.erase(std::remove_if(m_buffers.begin(), m_buffers.end(),
                        [&wanted](const BackscatterBuffer &buffer) {
                            return wanted.count(buffer.systemId) == 0;
                        }),
        m_buffers.end());

    // Any other negative value would wrap into an impossible capacity.
    if (capacity < 0)
        return;
    for (BackscatterBuffer &buffer : m_buffers)
        buffer.ring.rset_capacity(static_cast<size_t>(capacity));
}

bool BackscatterBuffers::add(const Data::IData_Ptr &item)
{
    if (!item)
        return false;
    BackscatterBuffer *buffer = bufferOfSystem(item->getSourceId());
    if (!buffer)
        return false;
    buffer->ring.push_back(BackscatterEntry { item, pingNumberOf(*item) });
    return true;
}

BackscatterMatch BackscatterBuffers::find(
    std::int32_t systemId, std::int32_t pingNumber, double time) const
{
    const auto it = findBuffer(m_buffers, &BackscatterBuffer::systemId, systemId);
    return it == m_buffers.end() ? BackscatterMatch() : it->match(pingNumber, time);
}

BackscatterMatch BackscatterBuffers::findByObservation(
    std::int32_t observationId, std::int32_t pingNumber, double time) const
{
    const auto it = findBuffer(m_buffers, &BackscatterBuffer::observationId, observationId);
    return it == m_buffers.end() ? BackscatterMatch() : it->match(pingNumber, time);
}

BackscatterBuffer *BackscatterBuffers::bufferOfSystem(std::int32_t systemId)
{
    const auto it = findBuffer(m_buffers, &BackscatterBuffer::systemId, systemId);
    return it == m_buffers.end() ? nullptr : &*it;
}

} // namespace Tvl::MbeCalc
