#pragma once

#include "chartview/TargetDrawSettings.h"
#include "math/OrientedBox2D.h"
#include "math/PolyLine3D.h"
#include "modules/targets/AisTargetList.h"

#include <QRectF>
#include <QString>

#include <utility>
#include <vector>

class QImage;
class QPainter;
class TargetAccess;

namespace Tvl::Util {
class ViewPortInfo;
}

// A target's symbol in its own frame (x forward, y to starboard, metres).
struct TargetSymbol
{
    Tvl::Math::PolyLine3D outline;
    bool toScale = false;
};

// Paints the AIS targets of a store into images for one view port; holds copies only, so
// it runs on any thread.
class TargetPainter
{
public:
    struct Result
    {
        bool targetsRendered = false;
        bool infoRendered = false;
        bool selectedHidden = false;
        QRectF infoRect;
    };

    TargetPainter(const TargetDrawSettings &settings, int selectedMmsi, double clockTime);

    Result render(TargetAccess &store, QImage &targets, QImage &info,
        const Tvl::Util::ViewPortInfo &viewPort) const;
    // Returns whether the selected target was old enough to hide.
    bool paintTargets(QPainter &painter, const AisTargetList::Map &targets,
        const Tvl::Util::ViewPortInfo &viewPort) const;
    // False when the target was not drawn for its age.
    bool paintTarget(
        QPainter &painter, const AisTarget &target, const Tvl::Util::ViewPortInfo &viewPort) const;
    QRectF paintInfoPanel(QPainter &painter, const AisTarget &target) const;
    // The report's (label, value) rows, "Age:" measured against now.
    using ReportRows = std::vector<std::pair<QString, QString>>;
    static ReportRows reportRows(const AisTarget &target, double now);

    double ageOf(const AisTarget &target) const;

    // Heading, else course over ground, else 0.
    static double symbolHeading(const AisTarget &target);
    static bool hasPosition(const AisTarget &target);
    // World units per screen pixel along the screen's vertical; 0 without a valid size.
    static double metresPerPixelY(const Tvl::Util::ViewPortInfo &viewPort);
    // Named, 0.5 < width < 200 and 0.5 < length < 750 metres.
    static bool hasUsableDimensions(const AisTarget &target);
    // Named, both offsets known and inside the hull's length and width.
    static bool hasValidAntennaOffsets(const AisTarget &target);
    static TargetSymbol targetSymbolOutline(
        const Tvl::Util::ViewPortInfo &viewPort, const AisTarget &target);
    static Tvl::Math::OrientedBox2D targetSymbolBox(
        const AisTarget &target, const Tvl::Math::PolyLine3D &outline);

private:
    void paintStatus(QPainter &painter, const AisTarget &target, const TargetSymbol &symbol,
        const Tvl::Util::ViewPortInfo &viewPort) const;

    TargetDrawSettings m_settings;
    int m_selected;
    double m_time;
};
