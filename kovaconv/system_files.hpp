// The system's files, for main: paths opened with open(2), "-" the process's standard input.
#pragma once

#include "kovaconv/files.hpp"

namespace kovaconv {

class SystemFiles final : public Files {
  public:
    std::unique_ptr<kova::ByteSource> openinput(const std::string& name,
                                                std::string& reason) override;
    std::unique_ptr<kova::ByteSink> openoutput(const std::string& name,
                                               std::string& reason) override;
};

}  // namespace kovaconv
