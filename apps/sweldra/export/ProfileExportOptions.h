#pragma once

#include <QList>
#include <QString>

class QSettings;

// What a profile export writes: the lines (geo-locators or planned lines), the sample spacing,
// the grid attribute and the treatment of empty samples. Kept in the program settings.
class ProfileExportOptions
{
public:
    enum EmptyHandling { DropEmpty = 0, InterpolateEmpty = 1, FillEmpty = 2 };

    virtual ~ProfileExportOptions();

    // Resets to the defaults first; false (defaults kept) when nothing was stored.
    bool load(QSettings &settings);
    void save(QSettings &settings) const;

    int selectionMethod = 0; // 0 geo-locators, 1 planned lines
    QList<int> selectionIds;
    double interval = 0.0; // 0: a third of the grid's cell size
    double maxSearchRange = 0.0;
    QString format;
    bool useSuffix = false;
    QString suffix;
    int emptyCellHandling = DropEmpty;
    double emptyZValue = 0.0;
    bool ignoreEmptyCellsAtEnds = false;
    bool exportHeader = true;
    int gridCellAttribute = 1;
    QString outputFolder;
};
