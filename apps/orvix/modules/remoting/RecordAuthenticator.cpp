/*
 * Signs or checks a run of records with a counter that starts at 0 and is shared by sign() and
 * verify(). One object therefore serves one direction only, and both ends must start theirs at the
 * same record.
 */
#include "modules/remoting/RecordAuthenticator.h"

#include "modules/remoting/LinkHandshake.h"

#include <QMessageAuthenticationCode>
#include <QtEndian>

namespace Remoting {

namespace {

QByteArray bigEndian(quint64 value)
{
    QByteArray bytes(RecordAuthenticator::SequenceBytes, Qt::Uninitialized);
    qToBigEndian(value, bytes.data());
    return bytes;
}

} // namespace

RecordAuthenticator::RecordAuthenticator(const QByteArray &sessionKey)
    : m_key(sessionKey)
{ }

QByteArray RecordAuthenticator::tag(quint64 sequence, const QByteArray &record) const
{
    QMessageAuthenticationCode code(QCryptographicHash::Sha256, m_key);
    code.addData(bigEndian(sequence));
    code.addData(record);
    return code.result();
}

QByteArray RecordAuthenticator::sign(const QByteArray &record)
{
    const quint64 sequence = m_next++;
    // The trailer is 8 bytes of number and 32 of tag.
    return bigEndian(sequence) + tag(sequence, record);
}

QString RecordAuthenticator::verify(const QByteArray &record, const QByteArray &trailer)
{
    if (trailer.size() != TrailerBytes)
        return QStringLiteral("a record came without its authentication");
    const quint64 sequence = qFromBigEndian<quint64>(trailer.constData());
    // The tag comes before the number is judged, as the number means something only once the key
    // vouches for it.
    if (!LinkHandshake::equalInConstantTime(trailer.mid(SequenceBytes), tag(sequence, record)))
        return QStringLiteral("a record failed its authentication check");
    if (sequence < m_next)
        return QStringLiteral("a record came again (number %1, %2 expected)").arg(sequence).arg(m_next);
    if (sequence > m_next)
        return QStringLiteral("a record came out of sequence (number %1, %2 expected)")
            .arg(sequence)
            .arg(m_next);
    // Moves on only after full success, so a rejected record does not use up a number.
    ++m_next;
    return {};
}

} // namespace Remoting
