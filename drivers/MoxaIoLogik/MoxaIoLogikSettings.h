#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

#include <map>

// The inputs and outputs of an ioLogik E1200 model.
struct MoxaModel
{
    int analogInputs = 0;
    int digitalInputs = 0;
    int analogOutputs = 0;
    int digitalOutputs = 0;
    int relays = 0;

    // The known models; an unknown one has nothing.
    static MoxaModel of(int modelNumber);
    static QList<int> knownModels();
};

// Channel codes: group plus index from 0.
namespace MoxaChannel {
constexpr int analogIn = 1000;
constexpr int digitalIn = 2000;
constexpr int analogOut = 3000;
constexpr int digitalOut = 4000;
constexpr int relay = 5000;
} // namespace MoxaChannel

// The output channel codes a model offers.
QList<int> moxaOutputChannels(int modelNumber);
// "Dig Out Ch3" for 4003; "??" for no channel.
QString moxaChannelLabel(int code);

// How one output channel follows a value on the bus.
struct MoxaChannelSetup
{
    static constexpr const char *alwaysHigh = "-1";

    int channelCode = 0;
    // "-1" always high, empty always low, else a configuration item key.
    QString sourceKey;
    double cMinusO = 0.0;
    double scaleFactor = 1.0;
    double activeRangeMin = 1.0;
    double activeRangeMax = 2.0;
    bool inverted = false;

    bool isAlwaysHigh() const { return sourceKey == QLatin1String(alwaysHigh); }
    bool isAlwaysLow() const { return sourceKey.isEmpty(); }
    // The value written for a source value d (already corrected): 1 or 0 for a switch,
    // 0 to 10 for an analog output.
    double outputFor(double d) const;
};

struct MoxaIoLogikSettings
{
    int model = 1212;
    double inputRate = 10.0;
    double outputRate = 10.0;
    // By channel code.
    std::map<int, MoxaChannelSetup> channels;

    // Trunc(1000 / rate), 100 for 0 (and for a rate that is no number or negative).
    static int intervalMs(double rate);
};

// Resets first; a map without "Model" gives the defaults.
MoxaIoLogikSettings readMoxaIoLogikSettings(const QVariantMap &map);
QVariantMap writeMoxaIoLogikSettings(const MoxaIoLogikSettings &settings);
