#pragma once

#include "modules/customitems/OperationBase.h"
#include "modules/customitems/WidgetBase.h"

#include <QPair>
#include <QString>

#include <memory>
#include <vector>

namespace CustomItems {

// A fresh operation of the type; empty for a type not available.
OperationBase_Ptr createOperation(int type);
// A new editor page of the type, without parent; empty for a type without one.
std::unique_ptr<WidgetBase> createEditorWidget(int type);
// Name and description of the type; ("??", "???") for an unknown one.
QPair<QString, QString> typeTexts(int type);
bool typeSupportsTextTranslation(int type);
bool typeHasSingleOutput(int type);
std::vector<int> operationTypes();

} // namespace CustomItems
