#pragma once

#include "view/colormaps/ColorMapCollection.h"

#include <QWidget>

class QToolButton;

namespace Tvl::View {

class ColorMapComboBox;

// Picks one map of a collection by name, with a button that opens the colour-map editor on
// the picked map's file.
class WidgetColorMapSelector : public QWidget
{
    Q_OBJECT

public:
    explicit WidgetColorMapSelector(QWidget *parent = nullptr);

    // Without a collection the folder's files are read (not seeded).
    void setColorMapCollection(const QString &folder, const ColorMapCollection *collection);
    // Never signals; false, keeping the selection, for an unknown name.
    bool setCurrentName(const QString &name);
    QString currentName() const;
    QString currentFilePath() const;
    QString toolTipText() const;

    // Set after an edit through the editor; the colour picker reads and clears it.
    bool isEdited() const { return m_edited; }
    void clearEdited() { m_edited = false; }

signals:
    void selectionChanged(QString sSelectedColorMap);
    void modified(QString sModifiedColorMap);

protected:
    // What the editor dialog ended with.
    struct EditResult
    {
        bool accepted = false;
        bool modified = false;
        bool saved = false;
        QString name;
    };
    // Runs the editor modally on the file; apart so that tests can answer it.
    virtual EditResult runEditor(const QString &path);

private:
    void onCurrentIndexChanged();
    void onEditClicked();

    ColorMapComboBox *m_combo;
    QToolButton *m_edit;
    ColorMapCollection m_collection;
    QString m_folder;
    bool m_edited = false;
};

} // namespace Tvl::View
