#pragma once

#include <QObject>

// A plug-in named like a driver whose object offers no driver interface.
class FakeNotADriver : public QObject
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "Tvl.Orvix.NotADriver" FILE "OrvixDrv_FakeNotADriver.json")
};
