#pragma once

#include <QObject>

struct AddFilesWizardData;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QWidget;

// "Import only Points " inside or outside one of the project's selected areas, as the two
// options pages show it.
class AreaFilterControls
{
public:
    AreaFilterControls(QWidget *parent, QGridLayout *grid, int row);

    // Fills the combos from the wizard data and sets the choice.
    void show(const AddFilesWizardData &data);
    void updateEnabled();
    void store(AddFilesWizardData &data) const;

    QCheckBox *check = nullptr;
    QComboBox *insideOutside = nullptr;
    QLabel *areaLabel = nullptr;
    QComboBox *area = nullptr;
};

// "[Found All n Tvl Raw files, size]" or the missing count: the own raw files beside the listed
// files.
QString rawFileSummary(const QStringList &files);
