#include "ranvel/app/RanvelSettings.h"

#include "platform/secrets/SecretKeeper.h"
#include "util/VariantMapSettings.h"

#include <QFileInfo>
#include <QSettings>

using Tvl::SurveyConfig::Devices::sPortProperties;

const QString RanvelSettings::groupName = QStringLiteral("RanvelSettings");

namespace {

const QString keyPassword = QStringLiteral("Password");
const QString secretKey = QStringLiteral("RanvelSettings/Password");
constexpr int minimumPortCount = 3;

QVector<sPortProperties> defaultPorts()
{
    sPortProperties port;
    port.networkIp = QStringLiteral("127.0.0.1");
    return QVector<sPortProperties>(minimumPortCount, port);
}

void readPorts(const QVariantMap &map, const QString &countKey, const QString &letter,
    QVector<sPortProperties> &ports)
{
    const int count = std::max(map.value(countKey).toInt(), minimumPortCount);
    ports = defaultPorts();
    ports.resize(count);
    for (int n = 1; n <= count; ++n) {
        sPortProperties &port = ports[n - 1];
        if (!port.fromVariantMap(map, letter + QString::number(n) + QLatin1Char('-')))
            port.networkIp = QStringLiteral("127.0.0.1");
    }
}

void writePorts(QVariantMap &map, const QString &countKey, const QString &letter,
    const QVector<sPortProperties> &ports)
{
    map.insert(countKey, ports.size());
    for (int n = 1; n <= ports.size(); ++n) {
        const QVariantMap portMap
            = ports[n - 1].toVariantMap(letter + QString::number(n) + QLatin1Char('-'));
        for (auto it = portMap.cbegin(); it != portMap.cend(); ++it)
            map.insert(it.key(), it.value());
    }
}

} // namespace

RanvelSettings::RanvelSettings()
    : casterHost(QStringLiteral("rtk2go.com"))
    , userAgent(QStringLiteral("NTRIP GNSSInternetRadio/2.12.17"))
    , outputPorts(defaultPorts())
    , redirectPorts(defaultPorts())
{ }

bool RanvelSettings::operator==(const RanvelSettings &other) const
{
    return toMap() == other.toMap();
}

bool RanvelSettings::fromMap(const QVariantMap &map)
{
    *this = RanvelSettings();
    if (!map.contains(QStringLiteral("CasterHost")))
        return false;
    const RanvelSettings defaults;
    const auto text = [&](const char *key) { return map.value(QLatin1String(key)).toString(); };
    const auto number = [&](const char *key) { return map.value(QLatin1String(key)).toInt(); };
    const auto flag = [&](const char *key) { return map.value(QLatin1String(key)).toBool(); };
    const auto real = [&](const char *key) { return map.value(QLatin1String(key)).toDouble(); };
    const auto has = [&](const char *key) { return map.contains(QLatin1String(key)); };

    casterHost = text("CasterHost");
    casterPort = number("CasterPort");
    if (has("UserAgent"))
        userAgent = text("UserAgent");
    mountPointId = text("MountPointID");
    mountPointDescription = text("MountPointDescription");
    mountPointVrs = flag("MointPointVRS");
    user = text("User");
    password = map.value(keyPassword).toString();
    useStaticPosition = flag("UseStaticPosition");
    staticPosLatitude = real("StaticPosLatitude");
    staticPosLongitude = real("StaticPosLongitude");
    connectOnStartup = flag("ConnectOnStartup");
    autoReconnect = has("AutoReconnect") ? flag("AutoReconnect") : defaults.autoReconnect;
    rxTimeOut = has("RxTimeOut") ? number("RxTimeOut") : defaults.rxTimeOut;
    reconnectTimeOut
        = has("ReconnectTimeOut") ? number("ReconnectTimeOut") : defaults.reconnectTimeOut;
    alwaysOnTop = flag("AlwaysOnTop");
    useOutputPort2 = flag("UseOutputPort2");
    useOutputPort3 = flag("UseOutputPort3");
    readPorts(map, QStringLiteral("OutputPortCount"), QStringLiteral("P"), outputPorts);
    useRedirectPort1 = flag("UseRedirectPort1");
    useRedirectPort2 = flag("UseRedirectPort2");
    useRedirectPort3 = flag("UseRedirectPort3");
    readPorts(map, QStringLiteral("RedirectPortCount"), QStringLiteral("R"), redirectPorts);
    return true;
}

QVariantMap RanvelSettings::toMap() const
{
    QVariantMap map;
    map.insert(QStringLiteral("CasterHost"), casterHost);
    map.insert(QStringLiteral("CasterPort"), casterPort);
    map.insert(QStringLiteral("UserAgent"), userAgent);
    map.insert(QStringLiteral("MountPointID"), mountPointId);
    map.insert(QStringLiteral("MountPointDescription"), mountPointDescription);
    map.insert(QStringLiteral("MointPointVRS"), mountPointVrs);
    map.insert(QStringLiteral("User"), user);
    map.insert(keyPassword, password);
    map.insert(QStringLiteral("UseStaticPosition"), useStaticPosition);
    map.insert(QStringLiteral("StaticPosLatitude"), staticPosLatitude);
    map.insert(QStringLiteral("StaticPosLongitude"), staticPosLongitude);
    map.insert(QStringLiteral("ConnectOnStartup"), connectOnStartup);
    map.insert(QStringLiteral("AutoReconnect"), autoReconnect);
    map.insert(QStringLiteral("RxTimeOut"), rxTimeOut);
    map.insert(QStringLiteral("ReconnectTimeOut"), reconnectTimeOut);
    map.insert(QStringLiteral("AlwaysOnTop"), alwaysOnTop);
    map.insert(QStringLiteral("UseOutputPort2"), useOutputPort2);
    map.insert(QStringLiteral("UseOutputPort3"), useOutputPort3);
    writePorts(map, QStringLiteral("OutputPortCount"), QStringLiteral("P"), outputPorts);
    map.insert(QStringLiteral("UseRedirectPort1"), useRedirectPort1);
    map.insert(QStringLiteral("UseRedirectPort2"), useRedirectPort2);
    map.insert(QStringLiteral("UseRedirectPort3"), useRedirectPort3);
    writePorts(map, QStringLiteral("RedirectPortCount"), QStringLiteral("R"), redirectPorts);
    return map;
}

Tvl::Platform::SecretKeeper RanvelSettings::secretKeeperFor(const QSettings &settings)
{
    const QString folder = QFileInfo(settings.fileName()).absolutePath();
    return Tvl::Platform::SecretKeeper(
        QStringLiteral("Tarvelin NTRIP Client"), folder + QStringLiteral("/RanvelSecrets"));
}

bool RanvelSettings::load(QSettings &settings, QString *message)
{
    Tvl::Platform::SecretKeeper keeper = secretKeeperFor(settings);
    return load(settings, keeper, message);
}

bool RanvelSettings::load(
    QSettings &settings, Tvl::Platform::SecretKeeper &keeper, QString *message)
{
    QVariantMap map;
    Tvl::Util::readVariantMapSettings(groupName, map, settings);
    const bool found = fromMap(map);
    QString secret;
    keeper.resolve(password, secret, message);
    password = secret;
    return found;
}

void RanvelSettings::save(QSettings &settings, QString *message) const
{
    Tvl::Platform::SecretKeeper keeper = secretKeeperFor(settings);
    save(settings, keeper, message);
}

void RanvelSettings::save(
    QSettings &settings, Tvl::Platform::SecretKeeper &keeper, QString *message) const
{
    QVariantMap map = toMap();
    map.insert(keyPassword, keeper.store(secretKey, password, message));
    Tvl::Util::writeVariantMapSettings(groupName, map, settings);
}
