#pragma once

#include "sbe/sChannelVP.h"

#include <QColor>

#include <vector>

class QSettings;

namespace Tvl::View {
class ColorMapCollection;
} // namespace Tvl::View

namespace Tvl::Drelm {

// How the editor's plot draws: colours, fix marks, geo-locators, the grid reference, the
// horizontal axis kind and the six channel positions (group "SbeViewSettings"). A channel
// entry's systemId is the id of the channel shown at that position, -999 for none.
struct sSbeViewProperties
{
    static constexpr int channelPositions = 6;
    static constexpr int noChannel = -999;

    sSbeViewProperties();

    std::vector<Sbe::sChannelVP> channels;
    bool showRejectedPoints = false;
    QColor backgroundColor = Qt::gray;
    QColor digitizeChannelColor = Qt::blue;
    bool showFixMarks = true;
    QColor fixMarksColor = Qt::black;
    bool showGeoLocators = true;
    double geoLocMaxOfftrack = 3.0; // metres
    bool showGridReference = false;
    QColor gridReferenceColor = Qt::yellow;
    int gridReferenceLineWidth = 2;
    double maxRefSearchRange = 5.0; // metres; 0 switches the range off
    int dolMethod = 2; // the axis kind

    // Resets to the defaults first.
    bool load(QSettings &settings, const View::ColorMapCollection &colorMaps);
    void save(QSettings &settings) const;

    bool operator==(const sSbeViewProperties &other) const;
    bool operator!=(const sSbeViewProperties &other) const { return !(*this == other); }
};

} // namespace Tvl::Drelm
