#pragma once

#include <QString>

class QWidget;

// The report dialog's choices: header texts and which views go in as screenshots. The widgets
// are not owned and must outlive the report.
struct ReportOptions
{
    QString project;
    QString surveyor;
    QString job;
    QString vessel;
    bool printChartView = true;
    bool printRollSlice = true;
    bool printPitchSlice = true;
    bool printHeadingSlice = true;
    QWidget *chartView = nullptr;
    QWidget *rollSlice = nullptr;
    QWidget *pitchSlice = nullptr;
    QWidget *headingSlice = nullptr;
};
