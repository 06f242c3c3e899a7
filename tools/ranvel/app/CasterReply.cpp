#include "ranvel/app/CasterReply.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

// The end of the header block (an empty line) at or after from; -1 when not there yet.
int headerEnd(const QByteArray &buffer, int from, int &terminatorLength)
{
    const int crlf = buffer.indexOf("\r\n\r\n", from);
    const int lf = buffer.indexOf("\n\n", from);
    if (crlf >= 0 && (lf < 0 || crlf <= lf)) {
        terminatorLength = 4;
        return crlf;
    }
    terminatorLength = 2;
    return lf;
}

} // namespace

void CasterReply::clear()
{
    *this = CasterReply();
}

CasterReply::eVerdict CasterReply::feed(const QByteArray &bytes)
{
    if (m_verdict != ePending)
        return m_verdict;
    m_buffer += bytes;
    m_verdict = decide();
    if (m_verdict == ePending && m_buffer.size() > maximumHeaderBytes)
        m_verdict = eRefused;
    return m_verdict;
}

CasterReply::eVerdict CasterReply::decide()
{
    const int lineEnd = m_buffer.indexOf('\n');
    if (lineEnd < 0)
        return ePending;
    m_statusLine = m_buffer.left(lineEnd);
    if (m_statusLine.endsWith('\r'))
        m_statusLine.chop(1);
    const QByteArray status = m_statusLine.trimmed();

    if (status.startsWith("SOURCETABLE"))
        return eNotFound;
    if (status == "ICY 200 OK") {
        // An NTRIP 1.0 stream follows its status line at once.
        m_payload = m_buffer.mid(lineEnd + 1);
        return eLoggedIn;
    }
    static const QRegularExpression http(QStringLiteral("^HTTP/1\\.[0-9] ([0-9]{3})"));
    const QRegularExpressionMatch match = http.match(QString::fromLatin1(status));
    if (!match.hasMatch())
        return eRefused;
    const int code = match.captured(1).toInt();
    switch (code) {
    case 401:
        return eUnauthorized;
    case 403:
        return eForbidden;
    case 404:
        return eNotFound;
    case 200:
        break;
    default:
        return eRefused;
    }
    // Header lines follow up to an empty line; the status line itself may be the last.
    int terminatorLength = 0;
    const int end = headerEnd(m_buffer, std::max(0, lineEnd - 1), terminatorLength);
    if (end < 0)
        return ePending;
    const QByteArray header = m_buffer.left(end).toLower();
    if (header.contains("content-type: gnss/sourcetable"))
        return eNotFound;
    m_payload = m_buffer.mid(end + terminatorLength);
    return eLoggedIn;
}
