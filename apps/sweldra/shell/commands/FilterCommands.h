#pragma once

#include "filterwidgets/setup/WidgetFilterSetup.h"

#include <memory>
#include <set>
#include <vector>

class ICommandContext;
class IFilterViews;
class SpatialOperationRunner;

namespace Tvl::Filter {
class FilterGroup;
class FilterGroupCollection;
class FilterToolBar;
} // namespace Tvl::Filter
namespace Tvl::Math {
class PolyLine3D;
}
namespace Tvl::Util {
class IProgress;
}

// The filter menu: the current group over the project, the selected area or line, the
// inspection area or what the advanced dialog chooses; the reset of modifications; the preview
// over the inspection area and the set-up's saved groups.
class FilterCommands
{
public:
    FilterCommands(ICommandContext &context, SpatialOperationRunner &runner,
        Tvl::Filter::WidgetFilterSetup &setup, Tvl::Filter::FilterToolBar &toolBar,
        IFilterViews &views);
    ~FilterCommands();

    void filterAll();
    void filterSelectedArea();
    void filterSelectedLine();
    void filterInspectionAreaCommand();
    void filterAdvanced();
    void resetFlags();
    void previewChanged(Tvl::Filter::WidgetFilterSetup::ePreviewChange change);
    // The set-up's current group over a fresh preview copy of the inspection area's points;
    // true when cancelled.
    bool runPreview(Tvl::Util::IProgress *progress);
    void previewSave();
    // The set-up saved: the project keeps the collection and writes it to the filter folder.
    void saved(const Tvl::Filter::FilterGroupCollection &filters);

    // The current filter group after the checks every filter command makes; null when refused.
    Tvl::Filter::FilterGroup *activeGroupForRun();
    // The group as one undoable run over the project's files: the whole project without an
    // outline, the files' joint extent for files without an outline. False when refused.
    bool runGroup(const Tvl::Filter::FilterGroup &group, const Tvl::Math::PolyLine3D *outline,
        const std::set<int> *fileIds);
    // The group over the inspection area's pings in memory (the preview copy while the preview
    // is on), or over the picked footprints (positions in the area's inside footprints), then
    // written as one undo step. True when cancelled.
    bool filterInspectionArea(const Tvl::Filter::FilterGroup &group, const std::vector<int> *picked,
        Tvl::Util::IProgress *progress);

private:
    ICommandContext &m_context;
    SpatialOperationRunner &m_runner;
    Tvl::Filter::WidgetFilterSetup &m_setup;
    Tvl::Filter::FilterToolBar &m_toolBar;
    IFilterViews &m_views;
    // The area choice of the last reset of modifications: 1 survey, 2 inspection area,
    // 3 selected area, 5 selected line.
    int m_resetAreaKind = 1;
    // The group as the shown preview computed it.
    std::unique_ptr<Tvl::Filter::FilterGroup> m_previewed;
};
