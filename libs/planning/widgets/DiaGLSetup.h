#pragma once

#include "planning/geolocators/GLSetup.h"

#include <QDialog>

class QComboBox;

namespace Tvl::Widgets {
class QCheckComboBox;
}

namespace Tvl::AppWidgets {

// "Geo Locator Setup": the list columns, the edit dialog's items, the meta
// field mode and the active meta definition. Stores only its geometry.
class DiaGLSetup : public QDialog
{
public:
    explicit DiaGLSetup(const GL::GLSetup &setup, QWidget *parent = nullptr);
    ~DiaGLSetup() override;

    GL::GLSetup setup() const;

    void accept() override;
    void reject() override;

private:
    void setSetup(const GL::GLSetup &setup);
    void fillDefinitionFiles(const QString &wanted);
    void fillItems(Widgets::QCheckComboBox *box, const GL::ItemList &offered,
        const GL::ItemList &checked);
    void explore();
    void restoreDefaults();

    Widgets::QCheckComboBox *m_listItems;
    Widgets::QCheckComboBox *m_editItems;
    QComboBox *m_posMode;
    QComboBox *m_metaDefFile;
    QComboBox *m_metaFieldMode;
};

} // namespace Tvl::AppWidgets
