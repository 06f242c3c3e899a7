/*
 * Holds the channel counts of the known models, works out the value for an output channel, and
 * converts the settings to and from a variant map. A channel code is a group in thousands plus an
 * index, so integer division recovers the group wherever a code is interpreted. Reading and
 * writing build their keys through channelKey(), which keeps the two directions in step.
 */
#include "drivers/MoxaIoLogik/MoxaIoLogikSettings.h"
#include "util/IniSettings.h"

#include <algorithm>
#include <cmath>

namespace {

// channelKey(3, "ID") gives "Channel3ID", while the suffix "ChannelID" gives "Channel3ChannelID".
QString channelKey(int n, const char *suffix)
{
    return QStringLiteral("Channel") + QString::number(n) + QLatin1String(suffix);
}

// codes(3000, 4) gives 3000 to 3003; a count of 0 adds nothing.
QList<int> codes(int group, int count)
{
    QList<int> list;
    for (int i = 0; i < count; ++i)
        list << group + i;
    return list;
}

} // namespace

MoxaModel MoxaModel::of(int modelNumber)
{
    // The values follow the field order: analog in, digital in, analog out, digital out, relays.
    // The E1242 thus has 4 analog inputs, 4 digital inputs and 4 digital outputs.
    switch (modelNumber) {
    case 1210:
        return { 0, 16, 0, 0, 0 };
    case 1211:
        return { 0, 0, 0, 16, 0 };
    case 1212:
    case 1213:
        return { 0, 8, 0, 8, 0 };
    case 1214:
        return { 0, 6, 0, 0, 6 };
    case 1240:
        return { 8, 0, 0, 0, 0 };
    case 1241:
        return { 0, 0, 4, 0, 0 };
    case 1242:
        return { 4, 4, 0, 4, 0 };
    default:
        return {};
    }
}

QList<int> MoxaModel::knownModels()
{
    // Keep in step with the cases in of(): a number listed only here would be offered without any
    // channels.
    return { 1210, 1211, 1212, 1213, 1214, 1240, 1241, 1242 };
}

// The order of the groups here is also the row order of the setup table.
QList<int> moxaOutputChannels(int modelNumber)
{
    const MoxaModel model = MoxaModel::of(modelNumber);
    return codes(MoxaChannel::analogOut, model.analogOutputs)
        + codes(MoxaChannel::digitalOut, model.digitalOutputs)
        + codes(MoxaChannel::relay, model.relays);
}

QString moxaChannelLabel(int code)
{
    // Integer division drops the index: 4003 becomes 4000, and 4003 - 4000 leaves channel 3.
    const int group = code / 1000 * 1000;
    const char *name = nullptr;
    switch (group) {
    case MoxaChannel::analogIn:
        name = "Ana In Ch";
        break;
    case MoxaChannel::digitalIn:
        name = "Dig In Ch";
        break;
    case MoxaChannel::analogOut:
        name = "Ana Out Ch";
        break;
    case MoxaChannel::digitalOut:
        name = "Dig Out Ch";
        break;
    case MoxaChannel::relay:
        name = "Relay Ch";
        break;
    default:
        return QStringLiteral("??");
    }
    return QLatin1String(name) + QString::number(code - group);
}

// Analog outputs are clamped, so 12.5 gives 10 and -3 gives 0, and inverted is ignored. A switch
// is active within the range, both ends included: with 1 to 2, a value of 1.5 gives 1, or 0 when
// inverted. Inversion also applies to the fixed sources, so an inverted always-high switch gives
// 0.
double MoxaChannelSetup::outputFor(double d) const
{
    const int group = channelCode / 1000 * 1000;
    if (group == MoxaChannel::analogOut) {
        if (isAlwaysHigh())
            return 10.0;
        if (isAlwaysLow() || d < 0.0)
            return 0.0;
        return std::min(d, 10.0);
    }
    const bool active
        = isAlwaysHigh() || (!isAlwaysLow() && activeRangeMin <= d && d <= activeRangeMax);
    return active != inverted ? 1.0 : 0.0;
}

int MoxaIoLogikSettings::intervalMs(double rate)
{
    // Written as a negation so that NaN, which fails every comparison, also takes this branch.
    if (!(rate > 0.0))
        return 100;
    // A rate of 3 gives 333 ms; a rate of 2000 truncates to 0 and is raised to 1.
    return std::max(1, int(std::trunc(1000.0 / rate)));
}

MoxaIoLogikSettings readMoxaIoLogikSettings(const QVariantMap &map)
{
    MoxaIoLogikSettings settings;
    if (!map.contains(QStringLiteral("Model")))
        return settings;
    settings.model = map.value(QStringLiteral("Model")).toInt();
    settings.inputRate = map.value(QStringLiteral("InputRate"), 10.0).toDouble();
    settings.outputRate = map.value(QStringLiteral("OutputRate"), 10.0).toDouble();
    for (const int n :
        Tvl::Util::countedNumbers(map.value(QStringLiteral("ChannelCount"), 0).toInt(), map.keys(),
            QStringLiteral("Channel"), QStringLiteral("ChannelID"))) {
        // Missing keys fall back to the defaults of MoxaChannelSetup; a missing ID leaves the key
        // empty, which means always low.
        MoxaChannelSetup setup;
        setup.channelCode = map.value(channelKey(n, "ChannelID"), 0).toInt();
        setup.sourceKey = map.value(channelKey(n, "ID")).toString();
        setup.cMinusO = map.value(channelKey(n, "CMinusO"), 0.0).toDouble();
        setup.scaleFactor = map.value(channelKey(n, "ScaleFactor"), 1.0).toDouble();
        setup.activeRangeMin = map.value(channelKey(n, "ActiveRangeMin"), 1.0).toDouble();
        setup.activeRangeMax = map.value(channelKey(n, "ActiveRangeMax"), 2.0).toDouble();
        setup.inverted = map.value(channelKey(n, "InvertedAction"), false).toBool();
        // If two entries carry the same code, the one read later wins.
        settings.channels[setup.channelCode] = setup;
    }
    return settings;
}

QVariantMap writeMoxaIoLogikSettings(const MoxaIoLogikSettings &settings)
{
    QVariantMap map;
    map.insert(QStringLiteral("Model"), settings.model);
    map.insert(QStringLiteral("InputRate"), settings.inputRate);
    map.insert(QStringLiteral("OutputRate"), settings.outputRate);
    map.insert(QStringLiteral("ChannelCount"), int(settings.channels.size()));
    int n = 0;
    // The map is sorted by code, so entries are numbered from 1 in code order: codes 4000 and 4001
    // become Channel1 and Channel2.
    for (const auto &[code, setup] : settings.channels) {
        ++n;
        map.insert(channelKey(n, "ChannelID"), code);
        map.insert(channelKey(n, "ID"), setup.sourceKey);
        map.insert(channelKey(n, "CMinusO"), QString::number(setup.cMinusO, 'f', 10));
        map.insert(channelKey(n, "ScaleFactor"), QString::number(setup.scaleFactor, 'f', 10));
        map.insert(channelKey(n, "ActiveRangeMin"), QString::number(setup.activeRangeMin, 'f', 10));
        map.insert(channelKey(n, "ActiveRangeMax"), QString::number(setup.activeRangeMax, 'f', 10));
        map.insert(channelKey(n, "InvertedAction"), setup.inverted);
    }
    return map;
}
