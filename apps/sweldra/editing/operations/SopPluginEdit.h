#pragma once

#include "editing/operations/ISpatialOperation.h"

#include <vector>

namespace Tvl::Data {
class PingResult;
}

// Writes the pings a plug-in changed (changed marker, footprints flagged 0x20). The pings stay
// the plug-in's. Records that could not be written are counted by the accessor; what was
// written stays one undo step.
class SopPluginEdit : public ISpatialOperation
{
public:
    SopPluginEdit(const QString &text, const std::vector<Tvl::Data::PingResult> &pings,
        bool updateGrid, bool showProgress);

    bool isCancellable() const override { return false; }
    int undoKind() const override;
    bool showsProgress() const override { return m_showProgress; }
    bool updatesGrid() const override { return m_updateGrid; }
    QString name() const override { return m_text; }
    OperationResult execute(SpatialAccessor &accessor, Tvl::Util::IProgress &progress) override;

private:
    QString m_text;
    const std::vector<Tvl::Data::PingResult> &m_pings;
    bool m_updateGrid;
    bool m_showProgress;
};
