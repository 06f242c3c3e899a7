#include "decode/parsers/MessageIdOptions.h"

namespace Tvl::Decode {

namespace {

const QString posKey = QStringLiteral("PosMessageID");
const QString motionKey = QStringLiteral("MotionMessageID");
const QString sbeKey = QStringLiteral("SbeMessageID");
const QString usblKey = QStringLiteral("UsblMessageID");
const QString fillZeroKey = QStringLiteral("FillZeroPRH");

constexpr qint32 idVtg = 10112;

void readInt(const QVariantMap &settings, const QString &key, qint32 &value)
{
    const auto it = settings.constFind(key);
    if (it != settings.constEnd())
        value = it->toInt();
}

} // namespace

MessageIdOptions MessageIdOptions::fromSettings(const QVariantMap &settings)
{
    MessageIdOptions options;
    readInt(settings, posKey, options.posMessageId);
    readInt(settings, motionKey, options.motionMessageId);
    readInt(settings, sbeKey, options.sbeMessageId);
    readInt(settings, usblKey, options.usblMessageId);
    const auto fillZero = settings.constFind(fillZeroKey);
    if (fillZero != settings.constEnd())
        options.fillZeroPRH = fillZero->toBool();
    else if (settings.contains(motionKey) && options.motionMessageId == idVtg)
        options.fillZeroPRH = true;
    return options;
}

void MessageIdOptions::toSettings(QVariantMap &settings) const
{
    settings.insert(posKey, posMessageId);
    settings.insert(motionKey, motionMessageId);
    settings.insert(sbeKey, sbeMessageId);
    settings.insert(usblKey, usblMessageId);
    settings.insert(fillZeroKey, fillZeroPRH);
}

bool MessageIdOptions::operator==(const MessageIdOptions &other) const
{
    return posMessageId == other.posMessageId && motionMessageId == other.motionMessageId
        && sbeMessageId == other.sbeMessageId && usblMessageId == other.usblMessageId
        && fillZeroPRH == other.fillZeroPRH;
}

} // namespace Tvl::Decode
