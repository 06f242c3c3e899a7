#pragma once

#include "editing/operations/ISpatialOperation.h"
#include "math/OrientedBox2D.h"

#include <optional>

// Sets the height shift of a file's pings back to zero, all of them or those inside an area.
class SopResetPingHeightShifts : public ISpatialOperation
{
public:
    explicit SopResetPingHeightShifts(
        int32_t fileId, const std::optional<Tvl::Math::OrientedBox2D> &area = std::nullopt);

    bool isCancellable() const override { return true; }
    int undoKind() const override;
    QString name() const override;
    OperationResult execute(SpatialAccessor &accessor, Tvl::Util::IProgress &progress) override;

private:
    int32_t m_fileId;
    std::optional<Tvl::Math::OrientedBox2D> m_area;
};
