#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace Tvl::SurveyConfigWidgets {

// A label in bold type, as forms head their columns.
QLabel *boldLabel(const QString &text, const char *name, QWidget *parent);

} // namespace Tvl::SurveyConfigWidgets
