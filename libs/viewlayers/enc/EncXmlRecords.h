#pragma once

#include <QString>

#include <functional>

class QXmlStreamReader;

namespace Tvl::Enc {

// The walk all presentation-library files share: the root element only sets a flag, each
// record element goes to the handler, anything else is passed over. Stops at the end or the
// first XML error, keeping what was read. False when the file does not open.
bool readXmlRecords(const QString &path, const QString &rootName, const QString &recordName,
    bool &rootSeen, const std::function<void(QXmlStreamReader &)> &readRecord);

// Calls the handler for each start element inside the record until the record's end element;
// an element the handler does not read is passed over, so its children come as more children.
void readRecordChildren(QXmlStreamReader &xml, const QString &recordName,
    const std::function<void(QXmlStreamReader &, const QString &)> &readChild);

// An element's text read as a decimal number; 0 when it does not parse.
int xmlInt(const QString &text);

} // namespace Tvl::Enc
