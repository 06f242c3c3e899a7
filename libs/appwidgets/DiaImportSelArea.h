#pragma once

#include <QDialog>

class QComboBox;
class QDialogButtonBox;
class QRadioButton;

namespace Tvl::Util {
class TvlGeometryCollection;
}

namespace Tvl::AppWidgets {

// Picks one of the project's selected areas and a preferred orientation; the caller fits the
// rotated box around the chosen outline.
class DiaImportSelArea : public QDialog
{
    Q_OBJECT

public:
    DiaImportSelArea(const Tvl::Util::TvlGeometryCollection &areas, int preselectedId,
        QWidget *parent = nullptr);
    ~DiaImportSelArea() override;

    // The current entry's id; 0 when nothing is offered.
    int selectedAreaId() const;
    bool preferLandscape() const;

    QComboBox *areaCombo() const { return m_areas; }
    QRadioButton *landscapeButton() const { return m_landscape; }
    QRadioButton *portraitButton() const { return m_portrait; }
    QDialogButtonBox *buttonBox() const { return m_buttons; }

public slots:
    void accept() override;
    void reject() override;

private:
    void buildForm();
    void restoreSettings();
    void saveSettings() const;

    QComboBox *m_areas = nullptr;
    QRadioButton *m_landscape = nullptr;
    QRadioButton *m_portrait = nullptr;
    QDialogButtonBox *m_buttons = nullptr;
};

} // namespace Tvl::AppWidgets
