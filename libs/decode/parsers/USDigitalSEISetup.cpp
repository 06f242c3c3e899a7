#include "decode/parsers/USDigitalSEISetup.h"

#include <algorithm>

namespace Tvl::Decode {

namespace {

// More entries than this are a corrupt setting, not a bus (addresses run 0 to 15).
constexpr qint32 maximumChannels = 256;

QString channelKey(const char *name, int index)
{
    return QString::fromLatin1(name) + QString::number(index);
}

} // namespace

USDigitalSEISetup::USDigitalSEISetup()
{
    setDefaults();
}

USDigitalSEISetup::~USDigitalSEISetup() = default;

void USDigitalSEISetup::setDefaults()
{
    requestRate = 1.0;
    waitAfterSending = 10;
    extraCommandEnabled = false;
    extraCommandIntervalSec = 10;
    extraCommand = QStringLiteral("F0 0A 0E E0");
    channels.clear();
    for (qint32 i = 0; i < defaultChannelCount; ++i)
        channels.push_back({ i, i == 0 ? Roll1 : i == 1 ? Pitch1 : NotUsed });
}

bool USDigitalSEISetup::fromSettings(const QVariantMap &settings)
{
    setDefaults();
    if (!settings.contains(QStringLiteral("RequestRate")))
        return false;
    requestRate = settings.value(QStringLiteral("RequestRate")).toDouble();
    waitAfterSending = settings.value(QStringLiteral("WaitAfterSending"), waitAfterSending).toInt();
    extraCommandEnabled
        = settings.value(QStringLiteral("ExtraCommandEnabled"), extraCommandEnabled).toBool();
    extraCommandIntervalSec
        = settings.value(QStringLiteral("ExtraCommandIntervalSec"), extraCommandIntervalSec)
              .toInt();
    extraCommand = settings.value(QStringLiteral("ExtraCommand"), extraCommand).toString();
    const qint32 count
        = std::clamp(settings.value(QStringLiteral("ChannelCount")).toInt(), 0, maximumChannels);
    channels.assign(std::size_t(count), Channel());
    for (qint32 i = 0; i < count; ++i) {
        Channel &channel = channels[std::size_t(i)];
        channel.channelId = settings.value(channelKey("ChannelID", i)).toInt();
        channel.function = settings.value(channelKey("ChannelFunction", i)).toInt();
    }
    return true;
}

QVariantMap USDigitalSEISetup::toSettings() const
{
    QVariantMap settings;
    settings.insert(QStringLiteral("RequestRate"), requestRate);
    settings.insert(QStringLiteral("WaitAfterSending"), waitAfterSending);
    settings.insert(QStringLiteral("ExtraCommandEnabled"), extraCommandEnabled);
    settings.insert(QStringLiteral("ExtraCommandIntervalSec"), extraCommandIntervalSec);
    settings.insert(QStringLiteral("ExtraCommand"), extraCommand);
    settings.insert(QStringLiteral("ChannelCount"), int(channels.size()));
    for (std::size_t i = 0; i < channels.size(); ++i) {
        settings.insert(channelKey("ChannelID", int(i)), channels[i].channelId);
        settings.insert(channelKey("ChannelFunction", int(i)), channels[i].function);
    }
    return settings;
}

qint32 USDigitalSEISetup::functionOf(qint32 channelId) const
{
    for (const Channel &channel : channels)
        if (channel.channelId == channelId)
            return channel.function;
    return NotUsed;
}

void USDigitalSEISetup::setFunction(qint32 channelId, qint32 function)
{
    for (Channel &channel : channels) {
        if (channel.channelId == channelId) {
            channel.function = function;
            return;
        }
    }
}

void USDigitalSEISetup::clearFunctions()
{
    for (Channel &channel : channels)
        channel.function = NotUsed;
}

bool USDigitalSEISetup::isUsed(qint32 channelId) const
{
    return functionOf(channelId) != NotUsed;
}

QQueue<USDigitalSEISetup::Channel> USDigitalSEISetup::usedChannels() const
{
    QQueue<Channel> used;
    for (const Channel &channel : channels)
        if (channel.function != NotUsed)
            used.enqueue(channel);
    return used;
}

QByteArray USDigitalSEISetup::extraCommandBytes() const
{
    QString hex = extraCommand.simplified().toUpper();
    hex.remove(QLatin1Char(' '));
    return QByteArray::fromHex(hex.toLatin1());
}

QString USDigitalSEISetup::channelFunctionName(qint32 function)
{
    if (function == NotUsed)
        return QStringLiteral("<Not Used>");
    if (isPitchFunction(function))
        return QStringLiteral("PITCH%1").arg(pairNumber(function));
    if (isRollFunction(function))
        return QStringLiteral("ROLL%1").arg(pairNumber(function));
    if (isAuxiliaryFunction(function))
        return QStringLiteral("AUXILIARY");
    return QStringLiteral("???");
}

bool USDigitalSEISetup::isPitchFunction(qint32 function)
{
    return function >= 1 && function <= 5;
}

bool USDigitalSEISetup::isRollFunction(qint32 function)
{
    return function >= 6 && function <= 10;
}

bool USDigitalSEISetup::isAuxiliaryFunction(qint32 function)
{
    return function == Auxiliary;
}

qint32 USDigitalSEISetup::pairNumber(qint32 function)
{
    if (isPitchFunction(function))
        return function;
    if (isRollFunction(function))
        return function - 5;
    return 0;
}

qint32 USDigitalSEISetup::itemIdOfFunction(qint32 function)
{
    if (isPitchFunction(function))
        return 1;
    if (isRollFunction(function))
        return 2;
    return 23;
}

} // namespace Tvl::Decode
