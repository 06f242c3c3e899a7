#include "sSbeViewProperties.h"

#include "view/colormaps/ColorMapCollection.h"

#include <QSettings>

namespace Tvl::Drelm {

namespace {

const QString group = QStringLiteral("SbeViewSettings");

QString channelKey(int n, const char *suffix)
{
    return QStringLiteral("Channel") + QString::number(n) + QLatin1String(suffix);
}

// A stored value of another type is converted; one that does not convert is invalid.
QColor colorOf(const QVariant &value)
{
    if (value.canConvert<QColor>())
        return value.value<QColor>();
    return QColor(value.toString());
}

QColor colorValue(QSettings &settings, const QString &key, const QColor &fallback)
{
    return settings.contains(key) ? colorOf(settings.value(key)) : fallback;
}

} // namespace

sSbeViewProperties::sSbeViewProperties()
    : channels(channelPositions)
{
    for (Sbe::sChannelVP &channel : channels)
        channel.systemId = noChannel;
}

bool sSbeViewProperties::load(QSettings &settings, const View::ColorMapCollection &colorMaps)
{
    *this = sSbeViewProperties();
    settings.beginGroup(group);
    showRejectedPoints = settings.value(QStringLiteral("ShowRejectedPoints"), showRejectedPoints).toBool();
    backgroundColor = colorValue(settings, QStringLiteral("BackgroundColor"), backgroundColor);
    digitizeChannelColor = colorValue(settings, QStringLiteral("DigitizeChannelColor"), digitizeChannelColor);
    showFixMarks = settings.value(QStringLiteral("ShowFixMarks"), showFixMarks).toBool();
    fixMarksColor = colorValue(settings, QStringLiteral("FixMarksColor"), fixMarksColor);
    showGeoLocators = settings.value(QStringLiteral("ShowGeoLocators"), showGeoLocators).toBool();
    geoLocMaxOfftrack = settings.value(QStringLiteral("GeoLocMaxOfftrack"), geoLocMaxOfftrack).toDouble();
    showGridReference = settings.value(QStringLiteral("ShowGridReference"), showGridReference).toBool();
    gridReferenceColor = colorValue(settings, QStringLiteral("GridReferenceColor"), gridReferenceColor);
    gridReferenceLineWidth
        = settings.value(QStringLiteral("GridReferenceLineWidth"), gridReferenceLineWidth).toInt();
    maxRefSearchRange = settings.value(QStringLiteral("MaxRefSearchRange"), maxRefSearchRange).toDouble();
    dolMethod = settings.value(QStringLiteral("DolMethod"), dolMethod).toInt();

    for (int n = 1; n <= channelPositions; ++n) {
        if (!settings.contains(channelKey(n, "-ShowBathy")))
            continue;
        Sbe::sChannelVP &c = channels[size_t(n - 1)];
        c.showBathy = settings.value(channelKey(n, "-ShowBathy")).toBool();
        c.showTrace = settings.value(channelKey(n, "-ShowTrace")).toBool();
        c.showTransducer = settings.value(channelKey(n, "-ShowTransducer")).toBool();
        c.bathyColor = colorValue(settings, channelKey(n, "-BathyColor"), QColor());
        c.transducerColor = colorValue(settings, channelKey(n, "-TransducerColor"), QColor());
        c.penWidth = settings.value(channelKey(n, "-Penwidth")).toInt();
        c.transparency = settings.value(channelKey(n, "-Transparency"), 0).toInt();
        c.mappingMode = settings.value(channelKey(n, "-Mapping-Mode")).toInt();
        c.mappingStart = settings.value(channelKey(n, "-Mapping-Start"), 0.0).toDouble();
        c.mappingEnd = settings.value(channelKey(n, "-Mapping-End"), 100.0).toDouble();
        if (const View::ColorMap *found
            = colorMaps.findColorMap(settings.value(channelKey(n, "-Mapping-Gradient")).toString()))
            c.mappingGradient = *found;
    }
    settings.endGroup();
    return true;
}

void sSbeViewProperties::save(QSettings &settings) const
{
    settings.remove(group);
    settings.beginGroup(group);
    settings.setValue(QStringLiteral("ShowRejectedPoints"), showRejectedPoints);
    settings.setValue(QStringLiteral("BackgroundColor"), backgroundColor);
    settings.setValue(QStringLiteral("DigitizeChannelColor"), digitizeChannelColor);
    settings.setValue(QStringLiteral("ShowFixMarks"), showFixMarks);
    settings.setValue(QStringLiteral("FixMarksColor"), fixMarksColor);
    settings.setValue(QStringLiteral("ShowGeoLocators"), showGeoLocators);
    settings.setValue(QStringLiteral("GeoLocMaxOfftrack"), geoLocMaxOfftrack);
    settings.setValue(QStringLiteral("ShowGridReference"), showGridReference);
    settings.setValue(QStringLiteral("GridReferenceColor"), gridReferenceColor);
    settings.setValue(QStringLiteral("GridReferenceLineWidth"), gridReferenceLineWidth);
    settings.setValue(QStringLiteral("MaxRefSearchRange"), maxRefSearchRange);
    settings.setValue(QStringLiteral("DolMethod"), dolMethod);
    settings.setValue(QStringLiteral("ChannelCount"), int(channels.size()));
    for (size_t i = 0; i < channels.size(); ++i) {
        const Sbe::sChannelVP &c = channels[i];
        const int n = int(i) + 1;
        settings.setValue(channelKey(n, "-BathyColor"), c.bathyColor);
        settings.setValue(channelKey(n, "-ShowBathy"), c.showBathy);
        settings.setValue(channelKey(n, "-ShowTrace"), c.showTrace);
        settings.setValue(channelKey(n, "-ShowTransducer"), c.showTransducer);
        settings.setValue(channelKey(n, "-TransducerColor"), c.transducerColor);
        settings.setValue(channelKey(n, "-Penwidth"), c.penWidth);
        settings.setValue(channelKey(n, "-Transparency"), c.transparency);
        settings.setValue(channelKey(n, "-Mapping-Start"), c.mappingStart);
        settings.setValue(channelKey(n, "-Mapping-End"), c.mappingEnd);
        settings.setValue(channelKey(n, "-Mapping-Gradient"), c.mappingGradient.name());
        settings.setValue(channelKey(n, "-Mapping-Mode"), c.mappingMode);
    }
    settings.endGroup();
}

bool sSbeViewProperties::operator==(const sSbeViewProperties &o) const
{
    return showRejectedPoints == o.showRejectedPoints && backgroundColor == o.backgroundColor
        && digitizeChannelColor == o.digitizeChannelColor && showFixMarks == o.showFixMarks
        && fixMarksColor == o.fixMarksColor && showGeoLocators == o.showGeoLocators
        && geoLocMaxOfftrack == o.geoLocMaxOfftrack && showGridReference == o.showGridReference
        && maxRefSearchRange == o.maxRefSearchRange && gridReferenceColor == o.gridReferenceColor
        && gridReferenceLineWidth == o.gridReferenceLineWidth && dolMethod == o.dolMethod
        && channels == o.channels;
}

} // namespace Tvl::Drelm
