#pragma once

#include <QColor>
#include <QWidget>

#include <memory>

namespace Ui {
class WidgetColorStopEditor;
}

namespace Tvl::View {

// The colour chooser of one stop: a colour box with user colours and a button that opens
// the colour dialog.
class WidgetColorStopEditor : public QWidget
{
    Q_OBJECT

public:
    explicit WidgetColorStopEditor(QWidget *parent = nullptr);
    ~WidgetColorStopEditor() override;

    // An exact entry, else a user entry of that colour.
    void setColor(const QColor &color);
    QColor color() const;

signals:
    void modifiedColor(QColor color);

private:
    void editColor();

    std::unique_ptr<Ui::WidgetColorStopEditor> ui;
};

} // namespace Tvl::View
