/*
 * Builds the end of a help text: a rule of 118 dashes, then two newline-ended lines in the given
 * program's name.
 */
#include "programs/common/HelpFooter.h"

namespace halfplane {

std::string helpFooter(const std::string& name)
{
    return std::string(118, '-') + "\n" + name +
           " belongs to a suite of programs for the analysis of tunnels in elastic soil.\n" + name +
           " may be copied and distributed freely, provided it is not changed and no charge is made.\n";
}

} // namespace halfplane
