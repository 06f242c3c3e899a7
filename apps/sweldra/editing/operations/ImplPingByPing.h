#pragma once

#include "data/results/PingResult.h"
#include "editing/operations/ImplBase.h"

#include <vector>

namespace Tvl::Sp {
class PingResultIterator;
}

// The ping stage over the point store: the files of the area one after another, each ping
// served for the filters to change in place; a file's edits are written when the run moves on
// to the next file or ends.
class ImplPingByPing : public ImplBase
{
public:
    using ImplBase::ImplBase;
    ~ImplPingByPing() override;

    void start(Tvl::Filter::sFilterStartResult &result) override;
    void reset() override;
    void nextPatch(std::shared_ptr<Tvl::Filter::sPatch> &patch) override;
    void writeBackPatch(const std::shared_ptr<Tvl::Filter::sPatch> &) override { }
    Tvl::Data::PingResult *nextPing() override;
    int progress() override;

    const std::vector<qint32> &fileIds() const { return m_files; }

private:
    void flushServedPing();
    bool openNextFile();

    std::vector<qint32> m_files;
    size_t m_cursor = 0;
    std::shared_ptr<Tvl::Sp::PingResultIterator> m_pings;
    Tvl::Data::PingResult m_ping;
    bool m_serving = false;
    Tvl::Sp::PingEditList m_pending;
};
