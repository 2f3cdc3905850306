/*
 * Defines ProgramModule's static module pointer, which starts as nullptr.
 */
#include "ui/core/ProgramModule.h"

namespace sky {

void* ProgramModule::module_ = nullptr;

}  // namespace sky
