#pragma once

#include "data/ItemId.h"
#include "data/ItemValue.h"
#include "displaybase/OrvixWidgetBase.h"
#include "displays/graph/sGraphSettings.h"

#include <map>
#include <vector>

class QAction;

namespace Tvl::Data {
class IData;
}

namespace Display {

class ChartTableWidget;

// The graph display: up to three chosen values against time, with their statistics.
class GraphWidget : public OrvixWidgetBase
{
    Q_OBJECT

public:
    using Items = std::vector<Tvl::Data::ItemId>;

    explicit GraphWidget(QWidget *parent = nullptr);
    ~GraphWidget() override;

    int displayType() const override { return 103; }
    QString displayName() const override { return QStringLiteral("GraphWidget"); }
    void setBackgroundColor(const QColor &color) override;
    QVariantMap getSettings() const override;
    void setSettings(const QVariantMap &settings) override;
    void initialise(const DisplayInit &init) override;
    void onSurveyConfiguration(
        const Tvl::SurveyConfig::SurveyConfiguration &configuration) override;
    void onGlobalSettings(const Tvl::OrvixShared::GlobalSettings &settings) override;
    void onDefaultContent(const std::vector<Tvl::OrvixShared::OrvixMessage> &messages) override;

    void updateItemLists(const Tvl::SurveyConfig::SurveyConfiguration &configuration);
    void rebuildGraphs();
    bool addDataItem(const Tvl::Data::IData *item);
    // False, keeping the old list, when the keys give the same items.
    bool applyItemSelection(const QStringList &typedKeys);
    // What the set-up dialog gives back after OK.
    void applySetup(const sGraphSettings &settings);
    void showCursorPosition(const QPointF &p);

    const Items &selectedItems() const { return m_selected; }
    const Items &rawDataItems() const { return m_rawItems; }
    const Items &resultItems() const { return m_resultItems; }
    ChartTableWidget *chart() const { return m_chart; }
    QAction *trackAction() const { return m_actionTrack; }
    // The menu as shown last, for the tests.
    QMenu *buildContextMenu();

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
    // Runs the set-up dialog on the settings; false on Cancel. Tests answer it themselves.
    virtual bool editSettings(sGraphSettings &settings);

private:
    void buildForm();
    const Tvl::Data::ItemId *offeredItem(const QByteArray &typedKey) const;
    void showContextMenu(const QPoint &screenPos);
    void followDisplayUnits();

    void onSetup();
    void onZoomAll();
    void onClear();
    void onTrackDataChanged();

    QAction *m_actionSetup = nullptr;
    QAction *m_actionZoomAll = nullptr;
    QAction *m_actionClear = nullptr;
    QAction *m_actionTrack = nullptr;
    ChartTableWidget *m_chart = nullptr;
    Items m_selected;
    Items m_rawItems;
    Items m_resultItems;
    // How a curve's values were converted: a value as it arrived (for its item type and
    // unit) and the factor into the display unit it is plotted in.
    struct PlottedUnit
    {
        Tvl::Data::ItemValue arrived;
        double factor = 1.0;
    };
    std::map<QString, PlottedUnit> m_plottedUnits;
};

} // namespace Display
