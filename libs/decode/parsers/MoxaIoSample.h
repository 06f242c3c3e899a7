#pragma once

#include <QString>
#include <QVector>
#include <QtGlobal>

namespace Tvl::Decode {

// One reading of a Moxa ioLogik module, as the driver hands it on in a "$TVLMOXA" sentence.
struct MoxaIoSample
{
    QString ip;
    // 0: the sentence gave no reading.
    qint32 modelNumber = 0;
    double time = 0.0;
    QVector<double> analogInputs;
    QVector<double> digitalInputs;
    QVector<double> analogOutputs;
    QVector<double> digitalOutputs;
    QVector<double> relayOutputs;
};

// "$TVLMOXA,Version=1,TimeSec1970=...,ModelNr=...,IP=...," the five counts, then the values
// of AI, DI, AO, DO and RO in that order, and CR LF.
QString writeMoxaSentence(const MoxaIoSample &sample);
// The default sample unless the text is a version-1 sentence.
MoxaIoSample readMoxaSentence(const QString &text);

} // namespace Tvl::Decode
