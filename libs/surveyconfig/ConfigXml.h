#pragma once

#include <QString>

#include <cstdint>

class QXmlStreamReader;
class QXmlStreamWriter;

// Small pieces shared by the records' XML readers and writers. Records spell
// their booleans differently ("1"/"0" or "true"/"false"); each picks its own.
namespace Tvl::SurveyConfig::Xml {

QString digitText(bool value);
QString wordText(bool value);
QString fixedText(double value, int decimals);

// False for an empty text, "0" and "false" in any case; true otherwise.
bool wordToBool(const QString &text);
// A number that does not parse gives 0.
int32_t toInt(const QString &text);
double toDouble(const QString &text);

// The reader is on a start element of that exact name.
bool isStartOf(const QXmlStreamReader &reader, const QString &name);
// Advances one token; false at the end of the input, on an error or on the end
// element of that name, so that a loop over it reads one element completely.
bool readNextWithin(QXmlStreamReader &reader, const QString &name);
// The text of the current element; leaves the reader on its end element.
QString elementText(QXmlStreamReader &reader);

} // namespace Tvl::SurveyConfig::Xml
