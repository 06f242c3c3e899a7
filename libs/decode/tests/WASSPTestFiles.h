#pragma once

// Hand-built WASSP recordings: the sensor set-up in its configuration packet, the sensor
// update that dates the file, the PPS status and a whole recording with a ping and a GGA.

#include "WASSPTestPackets.h"

#include <QByteArray>

namespace WASSPTestFiles {

using namespace WASSPTestPackets;

// Sensor 1 a GPS at the origin; 2 roll, pitch and heading on port 2 with valid biases;
// 3 heave alone on port 2; 4 the transducer (its roll bias not valid); 5 motion on port 3
// without valid offsets; 6 disabled.
inline const char *const sensorSetup = R"(<?xml version="1.0"?>
<SystemCfg>
 <Version Major="3" minor="1"/>
 <Note>saved 10:30:00</Note>
 <HardwareManager><Sensor Id="99" Typ="32" dFlg="3" Xoff="7"/></HardwareManager>
 <AuxiliaryDataManager>
  <Sensor Id="1" Typ="0x40" dFlg="3" Prt="1" Lat="0.05" Xoff="0" Yoff="0" Zoff="0"/>
  <Sensor Id="2" Typ="19" dFlg="31" Prt="2" Lat="0.01" RBias="0.5" Pbias="-0.25" Ybias="1.5"
          Xoff="1" Yoff="2" Zoff="3"/>
  <Sensor Id="3" Typ="4" dFlg="1" Prt="2"/>
  <Sensor Id="4" Typ="32" dFlg="11" Xoff="2" Yoff="0" Zoff="1.5" RBias="9" Pbias="0.75"/>
  <Sensor Id="5" Typ="19" dFlg="1" Prt="3" Xoff="4"/>
  <Sensor Id="6" Typ="64" dFlg="2" Prt="9" Xoff="5"/>
 </AuxiliaryDataManager>
</SystemCfg>)";

inline QByteArray configurationPacket(const QByteArray &xml)
{
    const QByteArray text = QByteArray("other.xml\0<x/>cfg_sensor.xml\0", 30) + xml + "\0tail";
    Packet p("CFGFILES", 0, 40 + text.size());
    p.at(40).write(text);
    return p.bytes();
}

// 2021-06-01 10:30:00 UTC.
inline QByteArray sensorUpdate()
{
    Packet p("SENUPDAT", 0, 104);
    auto w = p.at(32);
    w.u16(2021);
    w.u8(6);
    w.u8(1);
    w.u8(10);
    w.u8(30);
    w.u16(0);
    return p.bytes();
}

inline QByteArray ppsStatus(quint32 locked = 7)
{
    Packet p("PPSSTATS", 5, 88);
    p.at(52).u32(locked);
    return p.bytes();
}

inline QByteArray other(const char *name = "OTHERPKT")
{
    return Packet(name, 1, 48).bytes();
}

// Set-up, an unknown packet, sensor update, PPS status, a ping of three beams and a GGA.
inline QByteArray recording()
{
    return configurationPacket(sensorSetup) + other() + sensorUpdate() + ppsStatus()
        + threeBeams(17)
        + rawSensor("$GPGGA,100000.00,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47", 2);
}

} // namespace WASSPTestFiles
