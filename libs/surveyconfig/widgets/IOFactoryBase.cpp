/*
 * Defines the I/O factory base's virtual destructor outside its class.
 */
#include "surveyconfig/widgets/IOFactoryBase.h"

namespace Tvl::SurveyConfigWidgets {

IOFactoryBase::~IOFactoryBase() = default;

} // namespace Tvl::SurveyConfigWidgets
