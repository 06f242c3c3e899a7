#pragma once

#include <QComboBox>

namespace Tvl::Widgets {

// Chooses or types an offset from UTC, handled in seconds: the list holds the system's
// standard offsets; typed hours ("5.5") or hours and minutes ("UTC-03:30") are read too.
class QTimeOffsetComboBox : public QComboBox
{
    Q_OBJECT

public:
    QTimeOffsetComboBox(bool showUtc, double offsetSeconds, QWidget *parent = nullptr);

    void setOffsetSeconds(double seconds);
    double offsetSeconds() const;
    void setShowUtc(bool showUtc);
    bool showUtc() const { return m_showUtc; }

    // The offset a text stands for; 0 for anything unreadable.
    static double offsetSecondsFromText(const QString &text);

private:
    void fillOffsets();

    bool m_showUtc;
};

} // namespace Tvl::Widgets
