#pragma once
// The names by which a program's inputs are given outside its windows, with
// the values each admits and what it means. Each program's home holds one
// such table (Names.cpp); the command-line tool's `PROGRAM --help`, its
// manual page and the README's table of quantities are written from it, so
// they cannot disagree.

#include <string>
#include <vector>

namespace halfplane {

// One input: a row of the input grid or a check box.
struct NamedInput {
    std::string name;    // the field name on the command line
    std::string label;   // the row's label as the grid shows it; a check box: its caption
    std::string range;   // the values admitted, as the row's rule corrects them
    std::string meaning; // one line, with its unit of measure
};

// A set of names for the program's inputs. The first set names the input
// grid's own rows; a later one (the same quantities in other units of
// measure) is chosen by the command-line option it names.
struct NameSet {
    std::string title;  // a heading of the help
    std::string option; // the option that chooses it; empty for the grid's own names
    std::vector<NamedInput> inputs;
};

struct ProgramNames {
    std::string summary; // what the program computes, in one line
    std::vector<NameSet> inputSets;
    std::vector<NamedInput> checkBoxes; // each takes 0 or 1
};

// The heading of the set that names the input grid's own rows.
inline const char* const gridNamesTitle = "Input rows (dimensionless, as the input grid shows them)";

} // namespace halfplane
