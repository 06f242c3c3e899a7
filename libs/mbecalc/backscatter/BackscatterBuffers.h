#pragma once

#include "data/IData.h"
#include "mbecalc/backscatter/BackscatterMatch.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Tvl::SurveyConfig {
class SurveyConfiguration;
}

namespace Tvl::MbeCalc {

// Defined in BackscatterBuffer.h, which only the library's sources and tests include: its ring
// is a Boost container, kept out of the headers that programs include.
struct BackscatterBuffer;

// One backscatter ring per multibeam system that delivers its backscatter
// apart from the ping, and the look-up of a ping's backscatter item.
class BackscatterBuffers
{
public:
    // Passed as capacity: the rings keep theirs.
    static constexpr int KeepCapacity = -1;

    BackscatterBuffers();
    ~BackscatterBuffers();
    BackscatterBuffers(const BackscatterBuffers &other);
    BackscatterBuffers &operator=(const BackscatterBuffers &other);

    // A buffer for every enabled multibeam system whose backscatter source
    // type is above 1, and none for any other; kept buffers keep their
    // entries. A capacity of 0 or more is given to every ring, which keeps
    // its newest entries.
    void rebuild(
        const SurveyConfig::SurveyConfiguration &configuration, int capacity = KeepCapacity);
    // Into the buffer of the item's system (its source id); false, storing
    // nothing, when there is none or the item is null.
    bool add(const Data::IData_Ptr &item);
    BackscatterMatch find(std::int32_t systemId, std::int32_t pingNumber, double time) const;
    BackscatterMatch findByObservation(
        std::int32_t observationId, std::int32_t pingNumber, double time) const;

    bool empty() const;
    // Entries over all rings.
    std::size_t entryCount() const;
    const std::vector<BackscatterBuffer> &buffers() const { return m_buffers; }

private:
    BackscatterBuffer *bufferOfSystem(std::int32_t systemId);

    std::vector<BackscatterBuffer> m_buffers;
};

} // namespace Tvl::MbeCalc
