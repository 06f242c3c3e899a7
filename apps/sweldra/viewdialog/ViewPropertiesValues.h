#pragma once

#include "appwidgets/SliceViewSettings.h"
#include "grid/view/ViewProperties.h"
#include "util/InspectionArea.h"
#include "view/GlobalPointVisibility.h"
#include "view/LayerSettingsList.h"
#include "view3d/view/View3DProperties.h"
#include "viewsettings/GlobalColorProperties.h"

// The display records the view properties dialog edits and hands back in one apply.
struct ViewPropertiesValues
{
    Tvl::VTKWidgets::View3DProperties view3d;
    Tvl::AppWidgets::SliceViewSettings slice;
    Tvl::Sweldra::GlobalColorProperties colors;
    Tvl::Util::InspectionArea area;
    Tvl::View::GlobalPointVisibility visibility;
    // The chart view's layers, and the grid layer's display read from them.
    Tvl::View::LayerSettingsList layers;
    Tvl::Grid::ViewProperties grid;
};
