#pragma once

#include <QByteArray>
#include <QQueue>
#include <QString>
#include <QVariantMap>
#include <QtGlobal>

#include <vector>

namespace Tvl::Decode {

// How the SEI bus of US Digital encoders and inclinometers is polled, and what each module
// address measures: a pitch or roll of one of five pairs, an auxiliary value, or nothing.
class USDigitalSEISetup
{
public:
    struct Channel
    {
        qint32 channelId = 0; // module address
        qint32 function = 11; // an added entry is auxiliary
    };

    enum Function : qint32
    {
        NotUsed = 0,
        Pitch1 = 1,
        Roll1 = 6,
        Auxiliary = 11
    };

    USDigitalSEISetup();
    virtual ~USDigitalSEISetup();

    void setDefaults();
    // False without "RequestRate"; the set-up then keeps its defaults.
    bool fromSettings(const QVariantMap &settings);
    QVariantMap toSettings() const;

    qint32 functionOf(qint32 channelId) const;
    void setFunction(qint32 channelId, qint32 function);
    void clearFunctions();
    bool isUsed(qint32 channelId) const;
    QQueue<Channel> usedChannels() const;
    QByteArray extraCommandBytes() const;

    static QString channelFunctionName(qint32 function);
    static bool isPitchFunction(qint32 function);
    static bool isRollFunction(qint32 function);
    static bool isAuxiliaryFunction(qint32 function);
    // 1 to 5 for the pitch and roll functions, else 0.
    static qint32 pairNumber(qint32 function);
    static qint32 itemIdOfFunction(qint32 function);

    qint32 defaultChannelCount = 15;
    double requestRate = 1.0;
    qint32 waitAfterSending = 10;
    bool extraCommandEnabled = false;
    qint32 extraCommandIntervalSec = 10;
    QString extraCommand;
    std::vector<Channel> channels;
};

} // namespace Tvl::Decode
