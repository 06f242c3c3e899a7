#include "modules/customitems/OperationFactory.h"

#include "modules/customitems/OperationGeneric.h"
#include "modules/customitems/OperationKeyMap.h"
#include "modules/customitems/OperationPosCompare.h"
#include "modules/customitems/WidgetGeneric.h"
#include "modules/customitems/WidgetKeyMap.h"
#include "modules/customitems/WidgetPosCompare.h"

namespace CustomItems {

OperationBase_Ptr createOperation(int type)
{
    switch (type) {
    case OperationPosCompare::Type:
        return std::make_shared<OperationPosCompare>();
    case OperationGeneric::Type:
        return std::make_shared<OperationGeneric>();
    case OperationKeyMap::Type:
        return std::make_shared<OperationKeyMap>();
    default:
        return {};
    }
}

std::unique_ptr<WidgetBase> createEditorWidget(int type)
{
    switch (type) {
    case OperationPosCompare::Type:
        return std::make_unique<WidgetPosCompare>();
    case OperationGeneric::Type:
        return std::make_unique<WidgetGeneric>();
    case OperationKeyMap::Type:
        return std::make_unique<WidgetKeyMap>();
    default:
        return {};
    }
}

QPair<QString, QString> typeTexts(int type)
{
    const OperationBase_Ptr operation = createOperation(type);
    if (!operation)
        return { QStringLiteral("??"), QStringLiteral("???") };
    return { operation->name(), operation->description() };
}

bool typeSupportsTextTranslation(int type)
{
    const OperationBase_Ptr operation = createOperation(type);
    return operation && operation->supportsTextTranslation();
}

bool typeHasSingleOutput(int type)
{
    const OperationBase_Ptr operation = createOperation(type);
    return operation && operation->outputItems().size() < 2;
}

std::vector<int> operationTypes()
{
    return { OperationPosCompare::Type, OperationGeneric::Type, OperationKeyMap::Type };
}

} // namespace CustomItems
