#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace Remoting {

// Authenticates the records of one direction of a proven link. Behind each record goes a
// trailer: its sequence number and an HMAC-SHA256 under the direction's session key over that
// number and the record's bytes. The receiver takes only the next number, so a changed, made
// up, repeated or reordered record shows.
class RecordAuthenticator
{
public:
    static constexpr int SequenceBytes = 8;
    static constexpr int TagBytes = 32;
    static constexpr int TrailerBytes = SequenceBytes + TagBytes;

    explicit RecordAuthenticator(const QByteArray &sessionKey);

    // The trailer of the next record sent.
    QByteArray sign(const QByteArray &record);
    // Empty when the trailer proves the record as the next one; otherwise why not.
    QString verify(const QByteArray &record, const QByteArray &trailer);

private:
    QByteArray tag(quint64 sequence, const QByteArray &record) const;

    QByteArray m_key;
    quint64 m_next = 0;
};

} // namespace Remoting
