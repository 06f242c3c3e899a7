#pragma once

#include <QByteArray>

// Reads a caster's answer to a stream request up to the end of its header, however the
// answer is split over reads, and says whether it is a login.
class CasterReply
{
public:
    enum eVerdict
    {
        ePending, // header not complete yet
        eLoggedIn, // "ICY 200 OK", or "HTTP/1.x 200" with a stream
        eNotFound, // a source table in place of the stream, or 404
        eUnauthorized, // 401
        eForbidden, // 403
        eRefused // any other answer, or a header that never ends
    };

    // Longest header waited for; a caster that sends more without a line end is refused.
    static constexpr int maximumHeaderBytes = 8192;

    void clear();
    // Adds the bytes of one read; once decided, the verdict stays and later bytes are not
    // looked at.
    eVerdict feed(const QByteArray &bytes);
    eVerdict verdict() const { return m_verdict; }
    // The status line (without its line end) once it is complete.
    QByteArray statusLine() const { return m_statusLine; }
    // Everything received so far, for messages.
    QByteArray received() const { return m_buffer; }
    // The bytes after the header of a login: the first corrections.
    QByteArray payload() const { return m_payload; }

private:
    eVerdict decide();

    QByteArray m_buffer;
    QByteArray m_statusLine;
    QByteArray m_payload;
    eVerdict m_verdict = ePending;
};
