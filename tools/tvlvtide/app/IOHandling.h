#pragma once

#include "tvlvtide/app/TideInput.h"
#include "tvlvtide/app/VTideSettings.h"

#include <QObject>
#include <QUdpSocket>

#include <memory>

// Receives "$TVLTID" datagrams and sends "#QTIDE" datagrams.
class IOHandling : public QObject
{
    Q_OBJECT

public:
    explicit IOHandling(QObject *parent = nullptr);
    ~IOHandling() override;

    // (Re)opens both sockets; false, with neither open, when the input cannot be bound.
    bool start(const VTideSettings &settings);
    void sendTide(const QString &station, double value);

    // "#QTIDE,station,value,CD,M" with CR LF, the value with two decimals.
    static QByteArray tideSentence(const QString &station, double value);

signals:
    void recievedTideData(sTideInput tide);

private:
    void close();
    void onReadyRead();

    std::unique_ptr<QUdpSocket> m_input;
    std::unique_ptr<QUdpSocket> m_output;
    VTideSettings m_settings;
};
