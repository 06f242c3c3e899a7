#pragma once

#include "modules/customitems/OperationBase.h"

#include <QPair>
#include <QString>

#include <vector>

namespace CustomItems {

// A fresh operation of the type; empty for a type not available.
OperationBase_Ptr createOperation(int type);
// Name and description of the type; ("??", "???") for an unknown one.
QPair<QString, QString> typeTexts(int type);
bool typeSupportsTextTranslation(int type);
bool typeHasSingleOutput(int type);
std::vector<int> operationTypes();

} // namespace CustomItems
