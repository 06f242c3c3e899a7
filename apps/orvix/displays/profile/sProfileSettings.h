#pragma once

#include "displays/profile/sProfileCable.h"
#include "displays/profile/sProfileLayer.h"
#include "displays/profile/sProfileMeas.h"

#include <QVariantMap>

#include <set>
#include <vector>

namespace Display {

// Everything the user sets for one profile display, stored in the display set.
struct sProfileSettings
{
    // View points; shape lines use the same numbers, 1 being the top view.
    enum View
    {
        Top = 1,
        Aft = 2,
        Starboard = 4,
        Front = 16,
        Port = 32
    };

    int viewPoint = Starboard;
    int refBearingId = 0;
    // > 0 an offset location, < 0 minus a dredge tool (its dig point), 0 none.
    int referenceId = 0;
    std::set<int> hiddenVehicles;
    int dredgeShapeDrawMode = 2;
    bool tracking = true;
    int trackingTolerance = 25;
    bool orthoScale = true;
    bool drawDredgeBlade = false;
    std::vector<sProfileLayer> profiles;
    std::vector<sProfileCable> cables;
    std::vector<sProfileMeas> measurements;

    sProfileSettings();

    void setDefaultProfiles();
    void reset();
    // 1 same view, -1 the opposite side, -2 a top line in an aft or front view, 0 not drawn.
    int viewPointRelation(int lineView) const;
    bool isVehicleVisible(int vehicleId) const;
    void save(QVariantMap &map) const;
    // False, with the defaults, when the map holds no "ViewPoint".
    bool load(const QVariantMap &map);

    bool operator==(const sProfileSettings &o) const;
    bool operator!=(const sProfileSettings &o) const { return !(*this == o); }
};

} // namespace Display
