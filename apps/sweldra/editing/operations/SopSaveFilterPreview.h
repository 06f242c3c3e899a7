#pragma once

#include "editing/operations/ISpatialOperation.h"

#include <vector>

namespace Tvl::Data {
class PingResult;
}

// Writes what a filter preview changed in the preview pings; the pings stay the caller's and
// are not changed.
class SopSaveFilterPreview : public ISpatialOperation
{
public:
    explicit SopSaveFilterPreview(const std::vector<Tvl::Data::PingResult> &previewPings);

    bool isCancellable() const override { return false; }
    int undoKind() const override;
    QString name() const override { return QStringLiteral("Save Filter Preview"); }
    OperationResult execute(SpatialAccessor &accessor, Tvl::Util::IProgress &progress) override;

private:
    const std::vector<Tvl::Data::PingResult> &m_pings;
};
