#pragma once
// Until a program has a help text of its own, its main window shows Arvello's
// with the program's name in place of Arvello's.

#include <string>

namespace halfplane {

std::string withProgramName(std::string text, const std::string& name);

} // namespace halfplane
