#pragma once

#include "surveyconfig/settings/AnchorHandlingSetup.h"
#include "surveyconfig/widgets/widgetBase.h"

#include <QStringList>

#include <vector>

class QPushButton;
class QSpinBox;
class QToolButton;

namespace Tvl::Widgets {
class GridCtrl;
}

namespace Tvl::SurveyConfigWidgets {

// The anchors of the barge, the tugs that handle them and how often the anchor status is
// saved. Table edits reach the item when the editor stores the page; a store numbers the
// anchors and tugs by their rows and finds each anchor's barge from its fairlead.
class widgetAnchorSetup : public widgetBase
{
    Q_OBJECT

public:
    widgetAnchorSetup(
        SurveyConfig::SurveyConfiguration *configuration, int pageFlags, QWidget *parent);
    ~widgetAnchorSetup() override;

    void setItem(SurveyConfig::ConfigBase *item) override;
    void storeItem(SurveyConfig::ConfigBase *item) override;
    int getItemType() override { return SurveyConfig::ItemTypeAnchorHandlingSetup; }
    QString pageTitle() override;

private:
    struct Choices {
        QStringList names;
        std::vector<QVariant> ids;
    };

    void buildForm();
    void rebuildChoices();
    Choices vehicleOffsets(int vehicleId) const;
    void fillAnchors();
    void fillTugs();
    void setTugRow(int row, const SurveyConfig::AnchorTugEntry &tug);
    SurveyConfig::AnchorHandlingSetup readTables() const;
    void updateButtons();
    void addAnchor();
    void addTug();
    void tugCellEdited(int row, int column);
    void loadDefaults();
    void explore();

    SurveyConfig::AnchorHandlingSetup m_setup;
    Choices m_offsets;
    Choices m_observations;
    Choices m_vehicles;

    QSpinBox *m_spLogInterval = nullptr;
    QToolButton *m_tbExplore = nullptr;
    Widgets::GridCtrl *m_tableTugs = nullptr;
    QToolButton *m_btnAddTug = nullptr;
    QToolButton *m_btnRemoveTug = nullptr;
    QToolButton *m_btnCloneTug = nullptr;
    Widgets::GridCtrl *m_tableAnchors = nullptr;
    QToolButton *m_btnAdd = nullptr;
    QToolButton *m_btnRemove = nullptr;
    QToolButton *m_btnClone = nullptr;
    QToolButton *m_btnUp = nullptr;
    QToolButton *m_btnDown = nullptr;
    QPushButton *m_btnDefault = nullptr;
};

} // namespace Tvl::SurveyConfigWidgets
