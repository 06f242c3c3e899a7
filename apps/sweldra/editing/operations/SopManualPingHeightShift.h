#pragma once

#include "editing/operations/ISpatialOperation.h"
#include "math/OrientedBox2D.h"

#include <optional>
#include <vector>

// Adds a height shift to the pings of point files (all of a file, or those inside an area).
// The single file id -1 stands for every enabled file.
class SopManualPingHeightShift : public ISpatialOperation
{
public:
    SopManualPingHeightShift(int32_t fileId, double shift,
        const std::optional<Tvl::Math::OrientedBox2D> &area = std::nullopt);
    SopManualPingHeightShift(const std::vector<int32_t> &fileIds, const std::vector<double> &shifts);

    bool isCancellable() const override { return true; }
    int undoKind() const override;
    QString name() const override;
    OperationResult execute(SpatialAccessor &accessor, Tvl::Util::IProgress &progress) override;

    const std::vector<int32_t> &fileIds() const { return m_fileIds; }
    const std::vector<double> &shifts() const { return m_shifts; }

private:
    std::vector<int32_t> m_fileIds;
    std::vector<double> m_shifts;
    std::optional<Tvl::Math::OrientedBox2D> m_area;
};
