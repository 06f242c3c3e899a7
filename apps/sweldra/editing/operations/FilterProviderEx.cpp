#include "editing/operations/FilterProviderEx.h"

#include "editing/operations/FilterRunInfoOfGrid.h"
#include "editing/operations/ImplCellByCell.h"
#include "editing/operations/ImplPingByPing.h"
#include "filter/Patch.h"
#include "project/SpatialAccessor.h"

FilterProviderEx::FilterProviderEx(SpatialAccessor &accessor)
    : m_accessor(accessor)
{ }

FilterProviderEx::~FilterProviderEx() = default;

void FilterProviderEx::prepare(Tvl::Filter::sFilterRunInfo &info)
{
    fillFilterRunInfo(info, m_accessor.getGrid(), m_accessor.getTransducerHeight());
}

void FilterProviderEx::start(Tvl::Filter::sFilterStartResult &result,
    const Tvl::Filter::FilterArea &area, const Tvl::Filter::sFilterOptions &options)
{
    m_area = area;
    m_options = options;
    m_impl.reset();
    if (options.mode == Tvl::Filter::sFilterOptions::ModeCell)
        m_impl = std::make_unique<ImplCellByCell>(m_accessor, m_area, m_options);
    else
        m_impl = std::make_unique<ImplPingByPing>(m_accessor, m_area, m_options);
    m_impl->start(result);
}

void FilterProviderEx::reset()
{
    if (m_impl)
        m_impl->reset();
}

void FilterProviderEx::nextPatch(std::shared_ptr<Tvl::Filter::sPatch> &patch)
{
    if (m_impl)
        m_impl->nextPatch(patch);
    else
        patch = std::make_shared<Tvl::Filter::sPatch>();
}

void FilterProviderEx::writeBackPatch(const std::shared_ptr<Tvl::Filter::sPatch> &patch)
{
    if (m_impl)
        m_impl->writeBackPatch(patch);
}

Tvl::Data::PingResult *FilterProviderEx::nextPing()
{
    return m_impl ? m_impl->nextPing() : nullptr;
}

int FilterProviderEx::progress()
{
    return m_impl ? m_impl->progress() : 0;
}

bool FilterProviderEx::getEditCounts(qint32 &rejected, qint32 &accepted) const
{
    if (!m_impl)
        return false;
    rejected = m_impl->rejectedTotal();
    accepted = m_impl->acceptedTotal();
    return true;
}
