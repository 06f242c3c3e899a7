#pragma once

#include "surveyconfig/ImportItems.h"
#include "surveyconfig/SurveyConfiguration.h"

#include <QMap>
#include <QWidget>

#include <memory>

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class QSettings;
class QSplitter;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace Tvl::Util {
class IPositionProvider;
}

namespace Tvl::Widgets {
class QDropDownToolButton;
}

namespace Tvl::SurveyConfigWidgets {

class IOFactoryBase;
class widgetBase;

// The survey-configuration editor: a page tree on the left, the page of the selected item on
// the right. Works on its own copy of a configuration and hands the edited copy back; writes
// no files. Pages load on selection and store on leave, on their edits and before commands.
class widgetSurveyConfig : public QWidget
{
    Q_OBJECT

public:
    explicit widgetSurveyConfig(int editorFlags, QWidget *parent = nullptr);
    ~widgetSurveyConfig() override;

    // Both must be set before the first setSurveyConfig: pages get them when they are made.
    void setIOFactory(std::unique_ptr<IOFactoryBase> factory);
    void setPositionProvider(Util::IPositionProvider *provider) { m_positionProvider = provider; }

    // A reference, when given, is what revertConfig goes back to.
    void setSurveyConfig(const SurveyConfig::SurveyConfiguration &config,
        const SurveyConfig::SurveyConfiguration *reference = nullptr);
    // Stores the current page first.
    const SurveyConfig::SurveyConfiguration &getSurveyConfig();

    void saveState(QSettings &settings, const QString &group);
    // Whether a dialog geometry was restored.
    bool restoreState(QSettings &settings, const QString &group);

    // Adds the picked items of the source; copy mode numbers names that are taken already.
    void applyImport(const SurveyConfig::SurveyConfiguration &source,
        const QList<SurveyConfig::ImportItemEntry> &selection, bool copyMode);

    int editorFlags() const { return m_flags; }
    QAction *addAction(int index) const;

public slots:
    int getCurrentPageIndex();
    void setCurrentPageIndex(int nIndex);
    void revertConfig();
    bool checkValidity(bool bVerbose);
    void changePage(QTreeWidgetItem *current, QTreeWidgetItem *previous);
    void onPageModified();

    void addDevice();
    void addSystem();
    void addAllSystems();
    void addVehicle();
    void addObjectDetection();
    void addTpuCalculation();
    void addAnchorHandling();
    void addSoundVelocityProfile();
    void importItems();
    void copyItems();
    void removeItem();

    void onVehicleNameChanged(int nVehicleID, const QString &sNewName);
    void onVehicleTypeChanged(int nVehicleID, Tvl::SurveyConfig::eVehicleType type);
    void onSupportedSystemChanged(int nDeviceID, int nSystemID, int nSlotID, const QString &sName);
    void onDeviceDriverChanged(int nDeviceID, const QString &sDriverDllName);
    void onDeviceActiveStateChanged(int nDeviceID, int nActiveState);

private:
    struct PageEntry
    {
        int id = 0;
        int pageIndex = 0;
        int itemType = 0;
        widgetBase *page = nullptr;
    };

    void buildForm();
    void buildAddMenu();
    void rebuildTree();
    QTreeWidgetItem *addTreeItem(QTreeWidgetItem *parent, const QString &text, const QIcon &icon,
        int id, int itemType);
    void addSystemItems(QTreeWidgetItem *parent, const SurveyConfig::Vehicle &vehicle, int deviceId,
        bool filter);
    void refreshTreeIcons();
    widgetBase *pageForType(int itemType);
    widgetBase *createPage(int itemType);
    void storePage(QTreeWidgetItem *item);
    void storeCurrentPage();
    void updateButtons();
    void showItem(int itemType, int id);
    // The id of the device chosen in the tree; 0 when the current item is no device.
    int32_t currentDeviceId();
    QTreeWidgetItem *treeItemOf(int itemType, int id) const;
    SurveyConfig::ConfigBase *configItemOf(QTreeWidgetItem *item);
    void setHeaderIcon(const QIcon &icon);
    void chooseAddVehicleWhenEmpty();

    SurveyConfig::SurveyConfiguration m_config;
    SurveyConfig::SurveyConfiguration m_reference;
    bool m_hasReference = false;
    int m_flags;
    QMap<QTreeWidgetItem *, PageEntry> m_entries;
    QMap<int, widgetBase *> m_pages;
    std::unique_ptr<IOFactoryBase> m_ioFactory;
    Util::IPositionProvider *m_positionProvider = nullptr;
    QTreeWidgetItem *m_devicesItem = nullptr;

    QSplitter *m_splitter = nullptr;
    QTreeWidget *m_navBar = nullptr;
    Widgets::QDropDownToolButton *m_butAdd = nullptr;
    QPushButton *m_butRemove = nullptr;
    QFrame *m_frameHeader = nullptr;
    QLabel *m_lbPageIcon = nullptr;
    QLabel *m_lbPageHeader = nullptr;
    QStackedWidget *m_stackedWidget = nullptr;
    QWidget *m_emptyPage = nullptr;
    QMenu *m_addMenu = nullptr;

    enum eAddAction
    {
        ActAddDevice,
        ActAddSystem,
        ActAddAllSystems,
        ActAddVehicle,
        ActAddObjectDetection,
        ActAddTpu,
        ActAddAnchor,
        ActAddSvp,
        ActImport,
        ActCopy,
        ActCount
    };
    QAction *m_actions[ActCount] = {};
};

} // namespace Tvl::SurveyConfigWidgets
