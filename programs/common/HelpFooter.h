#pragma once
// The end of a program's help text: the dashed rule, then the credit and
// distribution notice in the program's own name.

#include <string>

namespace halfplane {

std::string helpFooter(const std::string& name);

} // namespace halfplane
