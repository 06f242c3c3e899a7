#include "sbe/SbeViewSettings.h"

#include "view/colormaps/ColorMapCollection.h"

#include <algorithm>

namespace Tvl::Sbe {

namespace {

QColor colorOf(const QVariant &v)
{
    if (v.userType() == QMetaType::QColor)
        return v.value<QColor>();
    return v.isValid() ? QColor(v.toString()) : QColor();
}

QColor colorOr(const QVariantMap &map, const char *key, const QColor &fallback)
{
    const auto it = map.find(QLatin1String(key));
    return it == map.end() ? fallback : colorOf(*it);
}

QString channelKey(int n, const char *suffix)
{
    return QStringLiteral("Channel%1").arg(n) + QLatin1String(suffix);
}

} // namespace

SbeViewSettings::SbeViewSettings()
    : channels(2)
{
    channels[1].bathyColor = Qt::darkGreen;
}

int SbeViewSettings::toVariantMap(QVariantMap &map) const
{
    map[QStringLiteral("ShowRejectedPoints")] = ShowRejectedPoints;
    map[QStringLiteral("BackgroundColor")] = BackgroundColor;
    map[QStringLiteral("DigitizeChannelColor")] = DigitizeChannelColor;
    map[QStringLiteral("DolMethod")] = DolMethod;
    map[QStringLiteral("ShowFixMarks")] = ShowFixMarks;
    map[QStringLiteral("FixMarksColor")] = FixMarksColor;
    map[QStringLiteral("ShowGridReference")] = ShowGridReference;
    map[QStringLiteral("GridReferenceColor")] = GridReferenceColor;
    map[QStringLiteral("GridReferenceLineType")] = GridReferenceLineType;
    map[QStringLiteral("GridReferencePenWidth")] = GridReferencePenWidth;
    map[QStringLiteral("ChannelCount")] = quint64(channels.size());
    for (size_t i = 0; i < channels.size(); ++i) {
        const sChannelVP &c = channels[i];
        const int n = int(i) + 1;
        map[channelKey(n, "-SystemID")] = c.systemId;
        map[channelKey(n, "-BathyColor")] = c.bathyColor;
        map[channelKey(n, "-ShowBathy")] = c.showBathy;
        map[channelKey(n, "-ShowTrace")] = c.showTrace;
        map[channelKey(n, "-ShowTransducer")] = c.showTransducer;
        map[channelKey(n, "-TransducerColor")] = c.transducerColor;
        map[channelKey(n, "-Penwidth")] = c.penWidth;
        map[channelKey(n, "-Transparency")] = c.transparency;
        map[channelKey(n, "-Mapping-Start")] = c.mappingStart;
        map[channelKey(n, "-Mapping-End")] = c.mappingEnd;
        map[channelKey(n, "-Mapping-Gradient")] = c.mappingGradient.name();
        map[channelKey(n, "-Mapping-Mode")] = c.mappingMode;
    }
    return int(channels.size());
}

bool SbeViewSettings::fromVariantMap(const QVariantMap &map, const View::ColorMapCollection &colorMaps)
{
    *this = SbeViewSettings();
    if (map.isEmpty())
        return false;
    ShowRejectedPoints = map.value(QStringLiteral("ShowRejectedPoints"), ShowRejectedPoints).toBool();
    BackgroundColor = colorOr(map, "BackgroundColor", BackgroundColor);
    DigitizeChannelColor = colorOr(map, "DigitizeChannelColor", DigitizeChannelColor);
    DolMethod = map.value(QStringLiteral("DolMethod"), DolMethod).toInt();
    ShowFixMarks = map.value(QStringLiteral("ShowFixMarks"), ShowFixMarks).toBool();
    FixMarksColor = colorOr(map, "FixMarksColor", FixMarksColor);
    ShowGridReference = map.value(QStringLiteral("ShowGridReference"), ShowGridReference).toBool();
    GridReferenceColor = colorOr(map, "GridReferenceColor", GridReferenceColor);
    GridReferenceLineType
        = map.value(QStringLiteral("GridReferenceLineType"), GridReferenceLineType).toInt();
    GridReferencePenWidth
        = map.value(QStringLiteral("GridReferencePenWidth"), GridReferencePenWidth).toInt();
    const qint64 count = std::clamp<qint64>(
        map.value(QStringLiteral("ChannelCount")).toLongLong(), 0, 2);
    channels.resize(size_t(count));
    for (size_t i = 0; i < channels.size(); ++i) {
        sChannelVP &c = channels[i];
        const int n = int(i) + 1;
        c.systemId = map.value(channelKey(n, "-SystemID")).toInt();
        c.bathyColor = colorOf(map.value(channelKey(n, "-BathyColor")));
        c.showBathy = map.value(channelKey(n, "-ShowBathy")).toBool();
        c.showTrace = map.value(channelKey(n, "-ShowTrace")).toBool();
        c.showTransducer = map.value(channelKey(n, "-ShowTransducer")).toBool();
        c.transducerColor = colorOf(map.value(channelKey(n, "-TransducerColor")));
        c.penWidth = map.value(channelKey(n, "-Penwidth")).toInt();
        c.transparency = map.value(channelKey(n, "-Transparency"), 0).toInt();
        c.mappingStart = map.value(channelKey(n, "-Mapping-Start")).toDouble();
        c.mappingEnd = map.value(channelKey(n, "-Mapping-End")).toDouble();
        if (const View::ColorMap *found
            = colorMaps.findColorMap(map.value(channelKey(n, "-Mapping-Gradient")).toString()))
            c.mappingGradient = *found;
        c.mappingMode = map.value(channelKey(n, "-Mapping-Mode")).toInt();
    }
    return true;
}

bool SbeViewSettings::operator==(const SbeViewSettings &o) const
{
    return ShowRejectedPoints == o.ShowRejectedPoints && BackgroundColor == o.BackgroundColor
        && DigitizeChannelColor == o.DigitizeChannelColor && ShowFixMarks == o.ShowFixMarks
        && FixMarksColor == o.FixMarksColor && ShowGridReference == o.ShowGridReference
        && GridReferenceColor == o.GridReferenceColor
        && GridReferenceLineType == o.GridReferenceLineType
        && GridReferencePenWidth == o.GridReferencePenWidth && DolMethod == o.DolMethod
        && channels == o.channels;
}

} // namespace Tvl::Sbe
