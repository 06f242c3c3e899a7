#pragma once

#include "math/Point3D.h"
#include "math/StationedLine.h"

#include <QStatusBar>
#include <QString>

class QLabel;

namespace Tvl::Drelm {

// The editor's status bar: the cursor read-out as its message and, as a permanent field, the
// line's name with the cursor's distances along and across it.
class StatusBar : public QStatusBar
{
    Q_OBJECT

public:
    explicit StatusBar(QWidget *parent = nullptr);

    void setLine(const Math::StationedLine &line);
    // "Across:a Along:b MP:m name"; the name alone for (0, 0, 0); nothing without a line.
    void setPosition(const Math::Point3D &point);
    QString lineText() const;

private:
    QLabel *m_lineLabel = nullptr;
    Math::StationedLine m_line;
    QString m_lineName;
};

} // namespace Tvl::Drelm
