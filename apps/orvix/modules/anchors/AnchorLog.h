#pragma once

#include "data/results/AnchorStatusContainer.h"

#include <QFile>
#include <QString>

#include <functional>
#include <memory>

namespace Tvl::Anchors {

// The anchor log: Latin-1 lines ending "\r\n", each flushed at once. A session opens the
// file for appending and is framed by START and END marks with every anchor's state.
class AnchorLog
{
public:
    using Clock = std::function<double()>;

    AnchorLog(QString path, Clock clock);
    ~AnchorLog();

    bool isOpen() const { return m_file != nullptr; }
    // False when the file cannot be opened; nothing is written then.
    bool startSession(const Data::AnchorStatusContainer &status);
    void endSession(const Data::AnchorStatusContainer &status);
    void writeChange(const Data::AnchorStatus &anchor);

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
    std::unique_ptr<QFile> m_file;
};

} // namespace Tvl::Anchors
