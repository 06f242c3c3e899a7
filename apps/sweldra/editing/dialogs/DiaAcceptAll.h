/*
 * Declares the dialog that is given an area kind, lets the user change it along with the reset
 * flags, and hands both back through areaKind() and options().
 */
#pragma once

#include "filter/filters/FilterAcceptAll.h"

#include <QDialog>

class QRadioButton;

namespace Tvl::Filter {
class widgetAcceptAll;
}

using AcceptAllOptions = Tvl::Filter::FilterAcceptAll::Settings;

// "Reset Modifications": the area and the kinds of modification to undo.
class DiaAcceptAll : public QDialog
{
    Q_OBJECT

public:
    explicit DiaAcceptAll(QWidget *parent = nullptr);
    ~DiaAcceptAll() override;

    // Kinds are 1 entire survey, 2 inspection area, 3 selected area and 5 selected line; the three
    // bools tell which of the last three can be chosen.
    void setAreaKind(int kind, bool inspectionArea, bool selectedArea, bool line);
    int areaKind() const;
    AcceptAllOptions options() const;
    // The options shown at construction.
    static AcceptAllOptions storedOptions();

    QRadioButton *entireRadio() const { return m_rbEntire; }
    QRadioButton *lineRadio() const { return m_rbLine; }
    QRadioButton *selectionRadio() const { return m_rbSelection; }
    QRadioButton *inspectionRadio() const { return m_rbInspection; }
    Tvl::Filter::widgetAcceptAll *settingsWidget() const { return m_settings; }

public slots:
    void accept() override;

private:
    QRadioButton *m_rbEntire = nullptr;
    QRadioButton *m_rbLine = nullptr;
    QRadioButton *m_rbSelection = nullptr;
    QRadioButton *m_rbInspection = nullptr;
    // Owned by the group box it sits in.
    Tvl::Filter::widgetAcceptAll *m_settings = nullptr;
};
