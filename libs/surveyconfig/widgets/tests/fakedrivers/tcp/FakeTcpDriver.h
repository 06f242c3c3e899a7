#pragma once

#include "surveyconfig/widgets/tests/fakedrivers/FakeDriverBase.h"

#include <QObject>

// Decodes, would offer serial and TCP by its bits, but names TCP client as its only port.
class FakeTcpDriver : public QObject, public FakeDriverBase
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "Tvl.Orvix.Driver.FakeTcp" FILE "OrvixDrv_FakeTcp.json")
    Q_INTERFACES(Tvl::OrvixShared::DriverInterface)

public:
    QString getName() const override { return QStringLiteral("Fake Tcp Driver"); }
    int getDeviceType() const override { return 20; }
    int getSupportedPortTypes() const override { return 4; }
    QList<Tvl::OrvixShared::DriverSystemDef> getSystemDefinitions(
        const Tvl::SurveyConfig::Devices::sDriverSettings &) const override
    {
        Tvl::OrvixShared::DriverSystemDef motion;
        motion.systemKind = 2;
        motion.primary = true;
        motion.name = QStringLiteral("Fake Motion");
        return { motion };
    }
};
