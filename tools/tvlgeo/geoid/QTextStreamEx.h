#pragma once

#include <QTextStream>

class QIODevice;

namespace Tvl::TvlGeo {

// A geoid reader's input: a text stream over the file for text formats, a stream without
// device for binary ones. Both carry the file size and the opened file for progress and bytes.
class QTextStreamEx : public QTextStream
{
public:
    QTextStreamEx() = default;
    QTextStreamEx(QIODevice *textDevice, qint64 size, QIODevice *file);
    ~QTextStreamEx() override;

    qint64 fileSize = 0;
    QIODevice *fileDevice = nullptr; // not owned
};

} // namespace Tvl::TvlGeo
