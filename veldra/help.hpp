// veldra's help list and the name and edition that --version prints.
#pragma once

#include "common/options.hpp"

namespace veldra {

extern const kova::ProgramInfo programinfo;

}  // namespace veldra
