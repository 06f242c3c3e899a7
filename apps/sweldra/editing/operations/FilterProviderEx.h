#pragma once

#include "filter/FilterArea.h"
#include "filter/FilterOptions.h"
#include "filter/IFilterProvider.h"

#include <QtGlobal>

#include <memory>

class ImplBase;
class SpatialAccessor;

// The filter provider of a committed run over the project's point store: the ping stage file by
// file, the cell stage partition by partition, every result written through the accessor (and
// so into its undo step) while the run goes on.
class FilterProviderEx : public Tvl::Filter::IFilterProvider
{
public:
    explicit FilterProviderEx(SpatialAccessor &accessor);
    ~FilterProviderEx() override;

    void prepare(Tvl::Filter::sFilterRunInfo &info) override;
    void start(Tvl::Filter::sFilterStartResult &result, const Tvl::Filter::FilterArea &area,
        const Tvl::Filter::sFilterOptions &options) override;
    void reset() override;
    void nextPatch(std::shared_ptr<Tvl::Filter::sPatch> &patch) override;
    void writeBackPatch(const std::shared_ptr<Tvl::Filter::sPatch> &patch) override;
    Tvl::Data::PingResult *nextPing() override;
    int progress() override;
    void finish() override { }

    // The totals of the stage started last; false (nothing given) before any start.
    bool getEditCounts(qint32 &rejected, qint32 &accepted) const;

private:
    SpatialAccessor &m_accessor;
    Tvl::Filter::FilterArea m_area;
    Tvl::Filter::sFilterOptions m_options;
    std::unique_ptr<ImplBase> m_impl;
};
