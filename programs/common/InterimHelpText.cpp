/*
 * Puts `name` in place of every "Arvello" in `text`. The search resumes after each inserted name,
 * so a name containing "Arvello" is not replaced again.
 */
#include "programs/common/InterimHelpText.h"

namespace halfplane {

std::string withProgramName(std::string text, const std::string& name)
{
    const std::string arvello = "Arvello";
    for (std::size_t p = 0; (p = text.find(arvello, p)) != std::string::npos; p += name.size())
        text.replace(p, arvello.size(), name);
    return text;
}

} // namespace halfplane
