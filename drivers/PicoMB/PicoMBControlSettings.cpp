#include "PicoMBControlSettings.h"

#include "PicoMBRegisterWord.h"

#include "math/ScalarMath.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>

namespace {

const QString pingRateKey = QStringLiteral("PingRate");
const QString frequencyKey = QStringLiteral("FreqKHz");
const QString pulseKey = QStringLiteral("PulseLengthUS");
const QString minRangeKey = QStringLiteral("MinRange");
const QString maxRangeKey = QStringLiteral("MaxRange");
const QString bottomKey = QStringLiteral("BottomDetectionMode");
const QString pgaKey = QStringLiteral("PgaGain");
const QString tvgMinKey = QStringLiteral("TvgMin");
const QString tvgMaxKey = QStringLiteral("TvgMax");
const QString wcdKey = QStringLiteral("WcdReductionFactor");
const QString modelKey = QStringLiteral("Model");
const QString soundVelocityKey = QStringLiteral("LastsoundVelo");

constexpr quint32 gainRegister = 1;
constexpr quint32 frequencyRegister = 5;
constexpr quint32 rangeRegister = 7;
constexpr quint32 periodRegister = 8;
constexpr quint32 waterColumnRegister = 13;
constexpr quint32 bottomRegister = 15;
constexpr double periodTicksPerSecond = 50000.0;
constexpr float tvgSpan = 46.0f;
constexpr float tvgCounts = 4000.0f;
constexpr double tvgPerCount = 0.0115;
constexpr double defaultSoundVelocity = 1500.0;

qint32 sampleRate(qint32 model)
{
    return model == PicoMBControlSettings::FamilyModel ? 25000 : 50000;
}

double rounded(double value)
{
    return Tvl::Math::roundToDecimals(value, 0);
}

quint32 pgaCode(qint32 gain)
{
    switch (gain) {
    case 20:
        return 0;
    case 25:
        return 1;
    case 27:
        return 2;
    default:
        return 3;
    }
}

quint32 tvgCount(qint32 tvg)
{
    return static_cast<quint32>(static_cast<qint32>(static_cast<float>(tvg) / tvgSpan * tvgCounts));
}

quint32 rangeCount(qint32 range, qint32 rate, double soundVelocity)
{
    // A 32-bit product, as the sonar's own software forms it.
    const auto product = static_cast<qint32>(static_cast<qint64>(range) * rate);
    return static_cast<quint32>(static_cast<qint64>(std::floor(2.0 * product / soundVelocity)));
}

quint32 waterColumnCode(qint32 factor)
{
    switch (factor) {
    case 2:
        return 1;
    case 4:
        return 2;
    case 8:
        return 3;
    default:
        return 0;
    }
}

} // namespace

PicoMBControlSettings::PicoMBControlSettings()
{
    reset();
}

PicoMBControlSettings::~PicoMBControlSettings() = default;

void PicoMBControlSettings::reset()
{
    pingRate = 2;
    frequencyKHz = 337;
    pulseLengthUs = 500;
    minRange = 1;
    maxRange = 240;
    bottomDetectionMode = 0;
    pgaGain = 30;
    tvgMin = 0;
    tvgMax = 46;
    wcdReductionFactor = 8;
    model = FamilyModel;
    lastSoundVelocity = defaultSoundVelocity;
}

QVariantMap PicoMBControlSettings::toMap() const
{
    return {
        { pingRateKey, pingRate },
        { frequencyKey, frequencyKHz },
        { pulseKey, pulseLengthUs },
        { minRangeKey, minRange },
        { maxRangeKey, maxRange },
        { bottomKey, bottomDetectionMode },
        { pgaKey, pgaGain },
        { tvgMinKey, tvgMin },
        { tvgMaxKey, tvgMax },
        { wcdKey, wcdReductionFactor },
        { modelKey, model },
        { soundVelocityKey, lastSoundVelocity },
    };
}

bool PicoMBControlSettings::fromMap(const QVariantMap &map)
{
    if (!map.contains(pingRateKey)) {
        return false;
    }
    pingRate = map.value(pingRateKey).toInt();
    frequencyKHz = map.value(frequencyKey).toInt();
    pulseLengthUs = map.value(pulseKey).toInt();
    minRange = map.value(minRangeKey).toInt();
    maxRange = map.value(maxRangeKey).toInt();
    bottomDetectionMode = map.value(bottomKey).toInt();
    pgaGain = map.value(pgaKey).toInt();
    tvgMin = map.value(tvgMinKey).toInt();
    tvgMax = map.value(tvgMaxKey).toInt();
    wcdReductionFactor = map.value(wcdKey).toInt();
    model = map.value(modelKey).toInt();
    lastSoundVelocity = map.value(soundVelocityKey).toDouble();
    return true;
}

bool PicoMBControlSettings::differsFrom(const PicoMBControlSettings &other) const
{
    return pingRate != other.pingRate || frequencyKHz != other.frequencyKHz
        || pulseLengthUs != other.pulseLengthUs || minRange != other.minRange
        || maxRange != other.maxRange || bottomDetectionMode != other.bottomDetectionMode
        || pgaGain != other.pgaGain || tvgMin != other.tvgMin || tvgMax != other.tvgMax
        || wcdReductionFactor != other.wcdReductionFactor || model != other.model
        || !(lastSoundVelocity == other.lastSoundVelocity);
}

QByteArray PicoMBControlSettings::toCommand() const
{
    const qint32 rate = sampleRate(model);
    // The widget never offers these; the defaults keep the words meaningful.
    const qint32 pings = std::max(pingRate, 1);
    const double soundVelocity = lastSoundVelocity > 0.0 ? lastSoundVelocity : defaultSoundVelocity;
    const auto ticks = static_cast<qint32>(std::floor(1.0 / pings * periodTicksPerSecond));
    quint32 period = static_cast<quint32>(ticks - 1);
    if (model == FamilyModel) {
        period |= 1u;
    }
    quint32 words[] = {
        PicoMBRegisterWord::gainWord(
            gainRegister, pgaCode(pgaGain), tvgCount(tvgMin), tvgCount(tvgMax)),
        PicoMBRegisterWord::make(frequencyRegister,
            PicoMBRegisterWord::frequencyCode(frequencyKHz, pulseLengthUs, model)),
        PicoMBRegisterWord::rangeWord(rangeRegister, rangeCount(minRange, rate, soundVelocity),
            rangeCount(maxRange, rate, soundVelocity)),
        PicoMBRegisterWord::make(periodRegister, PicoMBRegisterWord::value(period)),
        PicoMBRegisterWord::make(waterColumnRegister, waterColumnCode(wcdReductionFactor)),
        PicoMBRegisterWord::make(
            bottomRegister, PicoMBRegisterWord::value(static_cast<quint32>(bottomDetectionMode))),
    };
    std::sort(std::begin(words), std::end(words));
    QByteArray command(CommandBytes, '\0');
    for (int i = 0; i < 6; ++i) {
        qToLittleEndian<quint32>(words[i], command.data() + 4 * i);
    }
    return command;
}

std::pair<qint32, qint32> PicoMBControlSettings::frequencyFromCode(quint32 code)
{
    static const qint32 frequencies[] = { 337, 360, 380, 450 };
    if (code > 7) {
        return { 337, 500 };
    }
    return { frequencies[code / 2], (code % 2) ? 500 : 5000 };
}

bool PicoMBControlSettings::fromRegisters(const QList<quint32> &words, qint32 modelNumber)
{
    reset();
    model = modelNumber;
    if (words.isEmpty()) {
        return false;
    }
    static const qint32 gains[] = { 20, 25, 27, 30 };
    static const qint32 factors[] = { 1, 2, 4, 8 };
    for (int i = 0; i < words.size(); ++i) {
        const quint32 v = PicoMBRegisterWord::value(words.at(i));
        switch (i) {
        case 0: {
            const PicoMBRegisterWord::GainFields gain = PicoMBRegisterWord::gainFields(v);
            pgaGain = gains[gain.pgaCode];
            tvgMin = static_cast<qint32>(rounded(gain.low * tvgPerCount));
            tvgMax = static_cast<qint32>(rounded(gain.high * tvgPerCount));
            break;
        }
        case 4:
            std::tie(frequencyKHz, pulseLengthUs) = frequencyFromCode(v);
            break;
        case 6: {
            const double metresPerCount = lastSoundVelocity / (2.0 * sampleRate(model));
            const auto [low, high] = PicoMBRegisterWord::rangeFields(v);
            minRange = static_cast<qint32>(rounded(low * metresPerCount));
            maxRange = static_cast<qint32>(rounded(high * metresPerCount));
            break;
        }
        case 7:
            pingRate = static_cast<qint32>(rounded(1.0 / ((v + 1.0) / periodTicksPerSecond)));
            break;
        case 12:
            if (v < 4) {
                wcdReductionFactor = factors[v];
            }
            break;
        case 14:
            bottomDetectionMode = static_cast<qint32>(v);
            break;
        default:
            break;
        }
    }
    return true;
}

bool PicoMBControlSettings::fromRegisterBytes(const QByteArray &bytes, qint32 modelNumber)
{
    if (bytes.isEmpty() || bytes.size() % 4 != 0) {
        return false;
    }
    QList<quint32> words;
    for (int at = 0; at < bytes.size(); at += 4) {
        words.append(qFromLittleEndian<quint32>(bytes.constData() + at));
    }
    return fromRegisters(words, modelNumber);
}
