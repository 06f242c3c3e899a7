#pragma once

#include "displaybase/OrvixWidgetBase.h"
#include "displays/numerical/NumericalCells.h"
#include "surveyconfig/SurveyConfiguration.h"

#include <map>
#include <memory>
#include <utility>

class QAction;

namespace Tvl::Data {
class IData;
using IData_Ptr = std::shared_ptr<IData>;
}

namespace Display {

class DuoLabelGrid;

// The numerical display: chosen items with their values, arrival and observation times and
// latency, in a raw or result table or a layout of the operator's own.
class NumericalWidget : public OrvixWidgetBase
{
    Q_OBJECT

public:
    explicit NumericalWidget(QWidget *parent = nullptr);
    ~NumericalWidget() override;

    int displayType() const override { return 102; }
    QString displayName() const override { return QStringLiteral("NumericalWidget"); }
    QVariantMap getSettings() const override;
    void setSettings(const QVariantMap &settings) override;
    void initialise(const DisplayInit &init) override;
    void onSurveyConfiguration(const Tvl::SurveyConfig::SurveyConfiguration &configuration) override;
    void onGlobalSettings(const Tvl::OrvixShared::GlobalSettings &settings) override;
    void onDefaultContent(const std::vector<Tvl::OrvixShared::OrvixMessage> &messages) override;

    int layoutMode() const { return m_mode; }
    const NumericalCells::Cells &cells() const { return m_cells; }
    const NumericalCells::Items &rawItems() const { return m_rawItems; }
    const NumericalCells::Items &resultItems() const { return m_resultItems; }
    DuoLabelGrid *grid() const { return m_grid; }

    // What the item selection gives back: the user layout's cells in its order, or in a
    // table layout the value cells whose items make up the new table.
    void applySelectedCells(const NumericalCells::Cells &chosen);
    // What the view properties give back.
    void applyViewProperties(int mode, const QFont &font, bool loadDefaultItems);
    // Replaces the user layout's cell at row and column; false when there is none there.
    bool applyItemProperties(int row, int column, const sNumericalItem &cell);

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    struct IndexEntry
    {
        bool updated = false;
        std::vector<size_t> cells;
        // The item whose value is shown, written again when the display units change.
        Tvl::Data::IData_Ptr shown;
    };
    using IndexKey = std::pair<QByteArray, qint32>;

    void buildForm();
    bool applyConfiguration(const Tvl::SurveyConfig::SurveyConfiguration &configuration);
    void resetLayout(int mode);
    void relayout();
    void rebuildValueIndex();
    int updateFromDataItem(const Tvl::Data::IData_Ptr &item);
    void redrawValues();
    QString valueText(const sNumericalItem &cell, const Tvl::Data::IData &item,
        const Tvl::Data::ItemValue &value) const;
    NumericalCells::Items allItems() const;

    void onSelectItems();
    void onSetupDisplay();
    void onEditItemProperties(int row, int column);

    QAction *m_actionSetup = nullptr;
    QAction *m_actionSelectItems = nullptr;
    DuoLabelGrid *m_grid = nullptr;

    Tvl::SurveyConfig::SurveyConfiguration m_configuration;
    bool m_configured = false;
    NumericalCells::Items m_rawItems;
    NumericalCells::Items m_resultItems;
    bool m_latency = false;
    int m_mode = NumericalCells::TableRawData;
    NumericalCells::Cells m_cells;
    std::map<IndexKey, IndexEntry> m_index;
};

} // namespace Display
