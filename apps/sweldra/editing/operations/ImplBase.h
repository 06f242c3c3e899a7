#pragma once

#include "decode/sp/PingEditList.h"

#include <QtGlobal>

#include <memory>

class SpatialAccessor;

namespace Tvl::Data {
class PingResult;
}
namespace Tvl::Filter {
class FilterArea;
struct sFilterOptions;
struct sFilterStartResult;
struct sPatch;
} // namespace Tvl::Filter

// One stage of a filter run over the project's point store: where its pings and patches come
// from and how their edits go back, through the run's accessor.
class ImplBase
{
public:
    ImplBase(SpatialAccessor &accessor, const Tvl::Filter::FilterArea &area,
        const Tvl::Filter::sFilterOptions &options);
    virtual ~ImplBase();
    ImplBase(const ImplBase &) = delete;
    ImplBase &operator=(const ImplBase &) = delete;

    virtual void start(Tvl::Filter::sFilterStartResult &result) = 0;
    virtual void reset() = 0;
    virtual void nextPatch(std::shared_ptr<Tvl::Filter::sPatch> &patch) = 0;
    virtual void writeBackPatch(const std::shared_ptr<Tvl::Filter::sPatch> &patch) = 0;
    virtual Tvl::Data::PingResult *nextPing() = 0;
    virtual int progress() = 0;

    qint32 acceptedTotal() const { return m_accepted; }
    qint32 rejectedTotal() const { return m_rejected; }

protected:
    // Writes the list when it holds anything and adds its counts to the totals.
    void writeEdits(Tvl::Sp::PingEditList &edits);

    SpatialAccessor &m_accessor;
    const Tvl::Filter::FilterArea &m_area;
    const Tvl::Filter::sFilterOptions &m_options;
    qint32 m_accepted = 0;
    qint32 m_rejected = 0;
};
