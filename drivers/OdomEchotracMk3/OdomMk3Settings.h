#pragma once

#include <QString>
#include <QVariantMap>

// What the Mk3 prints on its paper roll at a fix: one item set for start and
// end of line, one for ordinary fixes.
struct OdomMk3ItemSet
{
    bool fixNumber = true;
    bool date = false;
    bool time = true;
    bool plannedLineName = false;
    bool logFileName = false;
    bool position = true;
    bool userText = false;
    QString userTextString;

    bool operator==(const OdomMk3ItemSet &other) const;
    bool operator!=(const OdomMk3ItemSet &other) const { return !(*this == other); }
};

struct OdomMk3Settings
{
    OdomMk3Settings();

    // False, with the defaults, without "EnableAnnotation"; otherwise a
    // missing key reads as off (empty text).
    bool fromMap(const QVariantMap &map);
    QVariantMap toMap() const;

    bool enableAnnotation = true;
    bool useUtc = true;
    OdomMk3ItemSet lineEnds;
    OdomMk3ItemSet fixes;
};
