#pragma once

#include "surveyconfig/PortProperties.h"

#include <QString>
#include <QVariantMap>
#include <QVector>

class QSettings;

namespace Tvl::Platform {
class SecretKeeper;
}

// Every setting of the NTRIP client: caster, stream, login, position source, reconnection,
// window and ports. A plain value, copied whole.
struct RanvelSettings
{
    static const QString groupName;

    RanvelSettings();

    QString casterHost;
    int casterPort = 2101;
    QString userAgent;
    QString mountPointId;
    QString mountPointDescription;
    bool mountPointVrs = false;
    QString user;
    QString password;
    bool useStaticPosition = true;
    double staticPosLatitude = 52.0;
    double staticPosLongitude = 4.0;
    bool connectOnStartup = false;
    bool autoReconnect = true;
    int rxTimeOut = 15;
    int reconnectTimeOut = 10;
    bool alwaysOnTop = false;
    bool useOutputPort2 = false;
    bool useOutputPort3 = false;
    QVector<Tvl::SurveyConfig::Devices::sPortProperties> outputPorts;
    bool useRedirectPort1 = false;
    bool useRedirectPort2 = false;
    bool useRedirectPort3 = false;
    QVector<Tvl::SurveyConfig::Devices::sPortProperties> redirectPorts;

    bool operator==(const RanvelSettings &other) const;
    bool operator!=(const RanvelSettings &other) const { return !(*this == other); }

    // Resets first; false, with the defaults, when the map has no "CasterHost".
    bool fromMap(const QVariantMap &map);
    // Every key; "Password" as it is, so the map never goes to a file.
    QVariantMap toMap() const;

    // The group "RanvelSettings" of the store. The password is kept in the secret keeper and
    // the file holds only its reference; a clear password of an older file is taken as it
    // is and stored protected by the next save. A reference that does not resolve gives an
    // empty password and the message.
    bool load(QSettings &settings, QString *message = nullptr);
    bool load(QSettings &settings, Tvl::Platform::SecretKeeper &keeper, QString *message);
    void save(QSettings &settings, QString *message = nullptr) const;
    void save(QSettings &settings, Tvl::Platform::SecretKeeper &keeper, QString *message) const;

    // The keeper for the settings file: the secret service, else an owner-only file beside
    // the settings file.
    static Tvl::Platform::SecretKeeper secretKeeperFor(const QSettings &settings);
};
