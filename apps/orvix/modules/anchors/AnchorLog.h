#pragma once

#include "data/results/AnchorStatusContainer.h"
#include "util/LineLogFile.h"

#include <QString>

#include <functional>
#include <memory>

namespace Tvl::Anchors {

// The anchor log: Latin-1 lines ending "\r\n", each written through at once. A session opens
// the file for appending and is framed by START and END marks with every anchor's state. A file
// that cannot be opened or written is reported once and its lines counted as lost until a line
// reaches it again.
class AnchorLog
{
public:
    using Clock = std::function<double()>;

    AnchorLog(QString path, Clock clock);
    ~AnchorLog();

    bool isOpen() const { return m_file.isOpen(); }
    // False when the file cannot be opened; nothing is written then.
    bool startSession(const Data::AnchorStatusContainer &status);
    void endSession(const Data::AnchorStatusContainer &status);
    void writeChange(const Data::AnchorStatus &anchor);
    // The lines written so far on the disk; false, as a failure, when it did not take them.
    bool sync() { return m_file.sync(); }

    // Empty while lines reach the file; otherwise what went wrong last.
    QString failure() const { return m_file.failure(); }
    qint64 lostLineCount() const { return m_file.lostLineCount(); }

    // "Racked", "Dropped" or "Picked By " and the picker.
    static QString stateText(const Data::AnchorStatus &anchor);
    // Tag, name, id, state and the position part, joined by ",".
    static QString anchorText(const QString &tag, const Data::AnchorStatus &anchor);

private:
    bool open();
    void writeMark(const QString &mark, const Data::AnchorStatusContainer &status);
    void writeLine(const QString &line);
    QString timePrefix() const;
    QString dateTimePrefix() const;

    QString m_path;
    Clock m_clock;
    Util::LineLogFile m_file;
};

} // namespace Tvl::Anchors
