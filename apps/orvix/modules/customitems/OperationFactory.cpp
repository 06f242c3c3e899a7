#include "modules/customitems/OperationFactory.h"

#include "modules/customitems/OperationGeneric.h"
#include "modules/customitems/OperationKeyMap.h"
#include "modules/customitems/OperationPosCompare.h"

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
