// veldra's help list and the name and edition that --version prints (Part 1.4).
#pragma once

#include "options.hpp"

namespace veldra {

extern const kova::ProgramInfo programinfo;

}  // namespace veldra
