#include "decode/parsers/MoxaIoSample.h"

#include "util/NumberText.h"

#include <QStringList>

#include <algorithm>
#include <array>

namespace Tvl::Decode {

namespace {

// A module has a few dozen channels at most; a larger count is a corrupt sentence and must
// not make the reader allocate for it.
constexpr int maximumChannels = 256;

const char *const countKeys[] = { "AICount", "DICount", "AOCount", "DOCount", "ROCount" };

std::array<QVector<double> *, 5> groups(MoxaIoSample &sample)
{
    return { &sample.analogInputs, &sample.digitalInputs, &sample.analogOutputs,
        &sample.digitalOutputs, &sample.relayOutputs };
}

} // namespace

QString writeMoxaSentence(const MoxaIoSample &sample)
{
    MoxaIoSample copy = sample;
    const auto lists = groups(copy);
    QString text = QStringLiteral("$TVLMOXA,Version=") + QStringLiteral("1")
        + QStringLiteral(",TimeSec1970=") + QString::number(sample.time, 'f', 4)
        + QStringLiteral(",ModelNr=") + QString::number(sample.modelNumber) + QStringLiteral(",IP=")
        + sample.ip;
    for (std::size_t i = 0; i < lists.size(); ++i)
        text += QLatin1Char(',') + QLatin1String(countKeys[i]) + QLatin1Char('=')
            + QString::number(lists[i]->size());
    for (const QVector<double> *list : lists)
        for (const double value : *list)
            text += QLatin1Char(',') + Util::numberText(value, 10);
    return text + QStringLiteral("\r\n");
}

MoxaIoSample readMoxaSentence(const QString &text)
{
    MoxaIoSample sample;
    if (!text.startsWith(QLatin1String("$TVLMOXA")))
        return sample;
    const int version = text.indexOf(QLatin1String("Version="));
    if (version < 0 || text.mid(version + 8, 1) != QLatin1String("1"))
        return sample;

    const QStringList fields = text.trimmed().split(QLatin1Char(','));
    const auto lists = groups(sample);
    int count = 1;
    for (const QString &field : fields) {
        if (!field.contains(QLatin1Char('=')))
            continue;
        ++count;
        const QStringList pieces = field.split(QLatin1Char('='));
        if (pieces.size() != 2)
            continue;
        const QString &key = pieces[0];
        const QString &value = pieces[1];
        if (key == QLatin1String("TimeSec1970"))
            sample.time = value.toDouble();
        else if (key == QLatin1String("ModelNr"))
            sample.modelNumber = value.toInt();
        else if (key == QLatin1String("IP"))
            sample.ip = value;
        for (std::size_t i = 0; i < lists.size(); ++i)
            if (key == QLatin1String(countKeys[i]))
                lists[i]->fill(0.0, std::clamp(value.toInt(), 0, maximumChannels));
    }
    int index = count;
    for (QVector<double> *list : lists) {
        for (double &value : *list) {
            if (index < fields.size())
                value = fields[index].toDouble();
            ++index;
        }
    }
    return sample;
}

} // namespace Tvl::Decode
