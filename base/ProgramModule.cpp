#include "base/ProgramModule.h"

namespace sky {

void* ProgramModule::module_ = nullptr;

}  // namespace sky
