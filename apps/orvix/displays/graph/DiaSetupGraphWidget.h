/*
 * Declares the modal set-up dialog that GraphWidget opens with its item lists and current options.
 * After exec() returns Accepted, the caller takes the result from settings(); on Cancel it simply
 * does not read it.
 */
#pragma once

#include "data/ItemId.h"
#include "displays/graph/sGraphSettings.h"

#include <QDialog>

#include <vector>

class QCheckBox;
class QComboBox;
class QSpinBox;

namespace Tvl::Widgets {
class QCheckComboBox;
}

namespace Display {

// Chooses up to three items to graph, the time span and the chart options; changes nothing
// itself: the graph display applies the settings after OK.
class DiaSetupGraphWidget : public QDialog
{
    Q_OBJECT

public:
    DiaSetupGraphWidget(const std::vector<Tvl::Data::ItemId> &rawItems,
        const std::vector<Tvl::Data::ItemId> &resultItems, const sGraphSettings &settings,
        QWidget *parent = nullptr);
    ~DiaSetupGraphWidget() override;

    sGraphSettings settings() const;
    QStringList selectedItemKeys() const;
    void fillItemCombos(const std::vector<Tvl::Data::ItemId> &rawItems,
        const std::vector<Tvl::Data::ItemId> &resultItems);
    // Lets a combo be used only while its row is ticked, and the column list only while statistics
    // are shown.
    void updateEnabledStates();

    // Row runs from 0 to 2 here and in graphCombo, and is not checked.
    QCheckBox *graphCheck(int row) const { return m_checks[row]; }
    QComboBox *graphCombo(int row) const { return m_combos[row]; }
    QSpinBox *timeSpanBox() const { return m_timeSpan; }
    Tvl::Widgets::QCheckComboBox *columnBox() const { return m_columns; }

private:
    void buildForm();
    void fillItemCombo(QComboBox *combo);
    void fillColumnChoices(unsigned int columns);

    // Own copies, from which fillItemCombo refills each combo.
    std::vector<Tvl::Data::ItemId> m_rawItems;
    std::vector<Tvl::Data::ItemId> m_resultItems;
    // Set by buildForm and owned by their Qt parents, like the widget pointers below.
    QCheckBox *m_checks[3] = {};
    QComboBox *m_combos[3] = {};
    QSpinBox *m_timeSpan = nullptr;
    QCheckBox *m_track = nullptr;
    QCheckBox *m_invert = nullptr;
    QCheckBox *m_legend = nullptr;
    QCheckBox *m_rotated = nullptr;
    QCheckBox *m_statistics = nullptr;
    Tvl::Widgets::QCheckComboBox *m_columns = nullptr;
};

} // namespace Display
