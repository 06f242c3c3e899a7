#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// What the position statistics viewer hands to the position check report; the report
// dialog fills the header texts and the plots.
struct PositionReportInfo
{
    QString project;
    QString surveyor;
    QString job;
    QString vessel;
    QString rawFilePath;
    QString crsText;
    QStringList targetValues;
    QStringList summaryLines;
    // Not owned; may be null.
    QWidget *horizontalPlot = nullptr;
    QWidget *verticalPlot = nullptr;
};
