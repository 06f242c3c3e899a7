#pragma once

#include <QObject>

// Looks like the NMEA driver to anything that reads metadata only.
class NoInterfaceObject : public QObject
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "Tvl.Orvix.Driver.QINSy" FILE "../../OrvixDrv_NMEA.json")
};
