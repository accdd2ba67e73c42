#include "shell/logic/SavedInputs.h"

#include "model/EngineeringUnits.h"
#include "model/NumberText.h"
#include "output/FileOutput.h"
#include "shell/logic/EngineeringRows.h"

#include <cerrno>
#include <cmath>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace halfplane {

namespace {

// ---- a small JSON reader ------------------------------------------------------
//
// RFC 8259 grammar; numbers keep their text, so that a row receives exactly
// what the file spells. Nesting is limited, so that a hostile file cannot
// exhaust the stack.

struct JsonValue {
    enum class Kind { Null, Bool, Number, String, Array, Object } kind = Kind::Null;
    bool truth = false;
    std::string text;              // the number's spelling or the decoded string
    std::vector<std::string> keys; // an object's keys, its values in `items`
    std::vector<JsonValue> items;
    int line = 1; // where the value starts
};

constexpr int deepestNesting = 64;

struct ParseError {
    std::string message;
};

class JsonParser {
public:
    explicit JsonParser(std::string_view text) : s_(text) {}

    JsonValue document()
    {
        skipBlanks();
        JsonValue v = value(0);
        skipBlanks();
        if (i_ != s_.size()) fail("unexpected text after the end of the top-level value");
        return v;
    }

private:
    [[noreturn]] void fail(const std::string& what) const
    {
        throw ParseError{"line " + std::to_string(line_) + ": " + what};
    }

    void skipBlanks()
    {
        while (i_ < s_.size()) {
            const char c = s_[i_];
            if (c == '\n') ++line_;
            else if (c != ' ' && c != '\t' && c != '\r') break;
            ++i_;
        }
    }

    // An expected character is missing: at the end of the text, the file stops short.
    [[noreturn]] void missing(const std::string& what) const
    {
        fail(i_ >= s_.size() ? std::string("unexpected end of the file") : what);
    }

    bool take(char c)
    {
        if (i_ < s_.size() && s_[i_] == c) {
            ++i_;
            return true;
        }
        return false;
    }

    void expectWord(std::string_view word)
    {
        if (s_.substr(i_, word.size()) != word) fail("unexpected character");
        i_ += word.size();
    }

    JsonValue value(int depth)
    {
        if (depth > deepestNesting) fail("nested too deeply");
        JsonValue v;
        v.line = line_;
        if (i_ >= s_.size()) fail("unexpected end of the file");
        const char c = s_[i_];
        if (c == '{') {
            ++i_;
            v.kind = JsonValue::Kind::Object;
            skipBlanks();
            if (take('}')) return v;
            for (;;) {
                skipBlanks();
                if (i_ >= s_.size()) fail("unexpected end of the file");
                if (s_[i_] != '"') fail("expected a quoted key");
                std::string key = string();
                skipBlanks();
                if (!take(':')) missing("expected ':' after a key");
                skipBlanks();
                JsonValue member = value(depth + 1);
                v.keys.push_back(std::move(key));
                v.items.push_back(std::move(member));
                skipBlanks();
                if (take('}')) return v;
                if (!take(',')) missing("expected ',' or '}'");
            }
        }
        if (c == '[') {
            ++i_;
            v.kind = JsonValue::Kind::Array;
            skipBlanks();
            if (take(']')) return v;
            for (;;) {
                skipBlanks();
                v.items.push_back(value(depth + 1));
                skipBlanks();
                if (take(']')) return v;
                if (!take(',')) missing("expected ',' or ']'");
            }
        }
        if (c == '"') {
            v.kind = JsonValue::Kind::String;
            v.text = string();
            return v;
        }
        if (c == 't' || c == 'f') {
            v.kind = JsonValue::Kind::Bool;
            v.truth = c == 't';
            expectWord(v.truth ? "true" : "false");
            return v;
        }
        if (c == 'n') {
            expectWord("null");
            return v;
        }
        v.kind = JsonValue::Kind::Number;
        v.text = number();
        return v;
    }

    static bool isDigit(char c) { return c >= '0' && c <= '9'; }

    // -? (0 | [1-9][0-9]*) (. [0-9]+)? ([eE] [+-]? [0-9]+)?
    std::string number()
    {
        const std::size_t start = i_;
        take('-');
        if (i_ >= s_.size() || !isDigit(s_[i_])) fail("unexpected character");
        if (!take('0'))
            while (i_ < s_.size() && isDigit(s_[i_])) ++i_;
        if (take('.')) {
            if (i_ >= s_.size() || !isDigit(s_[i_])) fail("a digit must follow the decimal point");
            while (i_ < s_.size() && isDigit(s_[i_])) ++i_;
        }
        if (i_ < s_.size() && (s_[i_] == 'e' || s_[i_] == 'E')) {
            ++i_;
            if (!take('+')) take('-');
            if (i_ >= s_.size() || !isDigit(s_[i_])) fail("a digit must follow the exponent mark");
            while (i_ < s_.size() && isDigit(s_[i_])) ++i_;
        }
        return std::string(s_.substr(start, i_ - start));
    }

    unsigned hex4()
    {
        if (s_.size() - i_ < 4) fail("a \\u escape needs four hex digits");
        unsigned v = 0;
        for (int k = 0; k < 4; ++k) {
            const char c = s_[i_++];
            v <<= 4;
            if (c >= '0' && c <= '9') v |= static_cast<unsigned>(c - '0');
            else if (c >= 'a' && c <= 'f') v |= static_cast<unsigned>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F') v |= static_cast<unsigned>(c - 'A' + 10);
            else fail("a \\u escape needs four hex digits");
        }
        return v;
    }

    static void appendUtf8(std::string& out, unsigned cp)
    {
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }

    std::string string()
    {
        ++i_; // the opening quote
        std::string out;
        for (;;) {
            if (i_ >= s_.size()) fail("a string is not closed");
            const char c = s_[i_++];
            if (c == '"') return out;
            if (static_cast<unsigned char>(c) < 0x20) fail("a control character inside a string");
            if (c != '\\') {
                out += c;
                continue;
            }
            if (i_ >= s_.size()) fail("a string is not closed");
            const char e = s_[i_++];
            switch (e) {
            case '"': out += '"'; break;
            case '\\': out += '\\'; break;
            case '/': out += '/'; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'u': {
                unsigned cp = hex4();
                // A high surrogate joins the low one that follows; a lone
                // half becomes U+FFFD.
                if (cp >= 0xD800 && cp < 0xDC00 && s_.substr(i_, 2) == "\\u") {
                    const std::size_t back = i_;
                    i_ += 2;
                    const unsigned low = hex4();
                    if (low >= 0xDC00 && low < 0xE000) cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                    else i_ = back;
                }
                if (cp >= 0xD800 && cp < 0xE000) cp = 0xFFFD;
                appendUtf8(out, cp);
                break;
            }
            default: fail("an unknown escape in a string");
            }
        }
    }

    std::string_view s_;
    std::size_t i_ = 0;
    int line_ = 1;
};

// A name as a message quotes it: printable ASCII only, cut after 60 characters.
std::string shown(const std::string& name)
{
    std::string out;
    for (const char c : name) {
        if (out.size() >= 60) return out + "...";
        out += (c >= 0x20 && c < 0x7F) ? c : '?';
    }
    return out;
}

std::string lowerCase(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// The members besides "program" and "inputs" of the tool's --json output.
bool isReportKey(std::string_view key)
{
    return key == "exact" || key == "approx" || key == "residual" || key == "warnings";
}

// The key under which --json reports the count a window shows.
constexpr std::string_view shownCountKey = "n";

// The key of the unit system the windows show.
constexpr std::string_view engineeringUnitsKey = "engineeringUnits";

// The scale of this name that the program's files store (H, G, gamma), or nullptr.
const InputRow* scaleRowOfName(const std::vector<InputRow>& scales, const std::string& name)
{
    for (const InputRow& r : scales)
        if (r.name == name) return &r;
    return nullptr;
}

} // namespace

SavedInputsResult readSavedInputs(std::string_view text, const ProgramDefinition& def)
{
    SavedInputsResult result;
    const std::string& program = def.start.cliName;
    try {
        if (text.size() > largestInputsFile) throw ParseError{"too large for an inputs file"};
        // A byte-order mark that an editor put before the text is skipped.
        if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
        const JsonValue doc = JsonParser(text).document();
        if (doc.kind != JsonValue::Kind::Object)
            throw ParseError{"not an inputs file: it holds no JSON object with \"program\" and \"inputs\""};
        const JsonValue* programValue = nullptr;
        const JsonValue* inputsValue = nullptr;
        for (std::size_t m = 0; m < doc.keys.size(); ++m) {
            const std::string& key = doc.keys[m];
            const JsonValue& member = doc.items[m];
            const JsonValue** slot = key == "program" ? &programValue : key == "inputs" ? &inputsValue : nullptr;
            // The rest of what the tool's --json writes: a run's output
            // repeats the run from its "program" and "inputs".
            if (!slot && isReportKey(key)) continue;
            if (!slot && key == "units") {
                result.inputs.engineeringRecord = true;
                continue;
            }
            if (!slot) throw ParseError{"line " + std::to_string(member.line) + ": unknown key '" + shown(key) + "'"};
            if (*slot) throw ParseError{"line " + std::to_string(member.line) + ": \"" + key + "\" given twice"};
            *slot = &member;
        }
        if (!programValue || programValue->kind != JsonValue::Kind::String)
            throw ParseError{"not an inputs file: \"program\" with the program's name is missing"};
        if (programValue->text != program && lowerCase(programValue->text) == lowerCase(program))
            throw ParseError{"\"program\" is '" + shown(programValue->text) + "'; " + def.start.name +
                             "'s inputs files name it '" + program + "'"};
        if (programValue->text != program)
            throw ParseError{"these are the inputs of '" + shown(programValue->text) + "', not of " + def.start.name};
        if (!inputsValue || inputsValue->kind != JsonValue::Kind::Object)
            throw ParseError{"not an inputs file: the object \"inputs\" is missing"};
        result.inputs.program = programValue->text;
        const std::vector<InputRow> scales = savedScaleRows(def.start.resultScale);
        const std::vector<InputRow> engineeringRows = result.inputs.engineeringRecord
                                                          ? engineeringInputRows(def.inputRows, def.start.resultScale)
                                                          : std::vector<InputRow>{};
        const auto isEngineeringRow = [&](const std::string& name) {
            for (const InputRow& r : engineeringRows)
                if (!name.empty() && r.name == name && r.commit) return true;
            return false;
        };
        for (std::size_t m = 0; m < inputsValue->keys.size(); ++m) {
            const std::string& name = inputsValue->keys[m];
            const JsonValue& member = inputsValue->items[m];
            const std::string where = "line " + std::to_string(member.line) + ": ";
            for (const SavedInput& earlier : result.inputs.entries)
                if (earlier.name == name) throw ParseError{where + "'" + shown(name) + "' given twice"};
            SavedInput entry;
            entry.name = name;
            const int row = name.empty() ? 0 : def.rowOfName(name);
            if (result.inputs.engineeringRecord
                    ? isEngineeringRow(name)
                    : (row != 0 && def.inputRows[static_cast<std::size_t>(row) - 1].store) ||
                          scaleRowOfName(scales, name)) {
                if (member.kind != JsonValue::Kind::Number)
                    throw ParseError{where + "'" + shown(name) + "' takes a number"};
                entry.isNumber = true;
                entry.numberText = member.text;
            } else if (!name.empty() &&
                       (def.checkBoxOfName(name) || def.savedFlagOfName(name) || name == engineeringUnitsKey)) {
                if (member.kind != JsonValue::Kind::Bool)
                    throw ParseError{where + (def.checkBoxOfName(name) ? "check box '" : "'") + shown(name) +
                                     "' takes true or false"};
                entry.truth = member.truth;
            } else if (name == shownCountKey) {
                // The count a window shows (--json reports it): found by the
                // computation, never an input.
                if (member.kind != JsonValue::Kind::Number)
                    throw ParseError{where + "'" + shown(name) + "' takes a number"};
                continue;
            } else {
                throw ParseError{where + "unknown name '" + shown(name) + "' for " + def.start.name};
            }
            result.inputs.entries.push_back(std::move(entry));
        }
    } catch (const ParseError& e) {
        result.inputs = {};
        result.error = e.message;
    }
    return result;
}

std::vector<std::string> applySavedInputs(ProgramSession& session, const SavedInputs& inputs)
{
    const ProgramDefinition& def = session.definition();
    ProgramState& state = session.state();
    std::vector<std::string> reports;

    // Every input back to its start value: the parameters, the boxes and the
    // marks. The view settings and file names are not inputs and stay.
    const bool wasEngineering = showsEngineeringUnits(state);
    const auto fresh = std::make_unique<ProgramState>(def.start);
    fresh->resetToDefaults();
    state.params = fresh->params;
    state.series.ostrel.nTerms = fresh->series.ostrel.nTerms;
    for (const CheckBox& box : def.checkBoxes) box.set(state, box.get(*fresh));
    for (const SavedFlag& flag : def.savedFlags) flag.set(state, flag.get(*fresh));

    // The boxes first: whether a row means anything may depend on them (a
    // count under the optimum box).
    for (const SavedInput& e : inputs.entries)
        if (!e.isNumber)
            if (const CheckBox* box = def.checkBoxOfName(e.name)) box->set(state, e.truth);

    if (inputs.engineeringRecord) {
        // A run's record in engineering units: its values committed in their
        // order through the rows that took them, the marks after them.
        state.params.units.engineering = wasEngineering;
        session.setEngineeringUnits(true);
        const std::vector<InputRow>& shown = session.inputRows();
        for (const SavedInput& e : inputs.entries) {
            if (!e.isNumber) continue;
            for (std::size_t i = 0; i < shown.size(); ++i) {
                if (shown[i].name != e.name) continue;
                const InputCommit done = session.commitInputRow(static_cast<int>(i) + 1, e.numberText);
                if (done.outcome == InputCommit::Outcome::Corrected)
                    reports.push_back(shown[i].label + " (\"" + e.name + "\"): " + e.numberText +
                                      " is outside the row's range and becomes " + formatShortestRoundTrip(done.used));
                break;
            }
        }
        for (const SavedInput& e : inputs.entries)
            if (!e.isNumber)
                if (const SavedFlag* flag = def.savedFlagOfName(e.name)) flag->set(state, e.truth);
        state.currentInputRow = 1;
        session.recalculate();
        return reports;
    }

    // Then the rows, each value held to its own row's range alone and stored
    // as it stands. The bounds that depend on another row (an amplitude
    // bounded by r/h, a point kept out of the cavity) hold only at the moment
    // a row is typed, so the state a window reached through later rows
    // (a point that a larger r/h put inside the cavity) reopens as it was.
    // The scales of the engineering units (H, G, gamma) are rows of their
    // own range too; they change no ratio.
    std::vector<InputRow> rows = savedScaleRows(def.start.resultScale);
    rows.insert(rows.begin(), def.inputRows.begin(), def.inputRows.end());
    for (const InputRow& row : rows)
        for (const SavedInput& e : inputs.entries) {
            if (!e.isNumber || e.name != row.name || !row.store) continue;
            if (row.ignoredWhen && row.ignoredWhen(state)) continue;
            const double read =
                row.integerValue ? static_cast<double>(readCellInteger(e.numberText)) : readCellNumber(e.numberText);
            double v = row.ownRange ? row.ownRange(read) : read;
            if (v != read)
                reports.push_back(row.label + " (\"" + row.name + "\"): " + e.numberText +
                                  " is outside the row's range and becomes " + formatShortestRoundTrip(v));
            else v = read; // keeps the sign of a zero as the file spells it
            row.store(state, v);
        }

    // The marks last: storing a row sets or clears none of them.
    for (const SavedInput& e : inputs.entries)
        if (!e.isNumber) {
            if (const SavedFlag* flag = def.savedFlagOfName(e.name)) flag->set(state, e.truth);
        }
    // The unit system last, through the session, so that the contour
    // interval, kept in the unit shown, follows the switch.
    bool engineering = false;
    for (const SavedInput& e : inputs.entries)
        if (!e.isNumber && e.name == engineeringUnitsKey) engineering = e.truth;
    state.params.units.engineering = wasEngineering;
    session.setEngineeringUnits(engineering);

    state.updateDerived();
    state.resetTermCounts();
    state.currentInputRow = 1;
    session.recalculate();
    return reports;
}

std::string savedInputsText(const ProgramSession& session)
{
    const ProgramDefinition& def = session.definition();
    const ProgramState& state = session.state();
    std::vector<std::string> lines;
    std::vector<InputRow> rows = def.inputRows;
    for (InputRow& scale : savedScaleRows(def.start.resultScale)) rows.push_back(std::move(scale));
    for (const InputRow& r : rows) {
        if (r.name.empty() || !r.store) continue;
        double v = r.value(state);
        if (!std::isfinite(v)) v = 0.0;
        const std::string number = r.integerValue ? std::to_string(static_cast<long long>(v)) : formatShortestRoundTrip(v);
        lines.push_back("\"" + r.name + "\": " + number);
    }
    for (const CheckBox& c : def.checkBoxes)
        lines.push_back("\"" + c.name + "\": " + (c.get(state) ? "true" : "false"));
    for (const SavedFlag& f : def.savedFlags)
        lines.push_back("\"" + f.name + "\": " + (f.get(state) ? "true" : "false"));
    lines.push_back("\"" + std::string(engineeringUnitsKey) +
                    "\": " + (showsEngineeringUnits(state) ? "true" : "false"));
    std::string text = "{\n  \"program\": \"" + def.start.cliName + "\",\n  \"inputs\": {\n";
    for (std::size_t i = 0; i < lines.size(); ++i) text += "    " + lines[i] + (i + 1 < lines.size() ? ",\n" : "\n");
    return text + "  }\n}\n";
}

bool saveInputsFile(const ProgramSession& session, const std::string& path)
{
    return writeTextFile(path, savedInputsText(session));
}

SavedInputsResult readSavedInputsFile(const std::string& path, const ProgramDefinition& def)
{
    SavedInputsResult result;
    const auto cannotRead = [&result](int error) {
        result.error = "cannot be read: " + std::error_code(error, std::generic_category()).message();
        return result;
    };
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return cannotRead(errno);
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        return cannotRead(EISDIR);
    }
    // At most one byte more than a file may hold, so that a larger one is seen.
    std::string text(largestInputsFile + 1, '\0');
    std::size_t got = 0;
    while (got < text.size()) {
        const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int error = errno;
            ::close(fd);
            return cannotRead(error);
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    text.resize(got);
    return readSavedInputs(text, def);
}

} // namespace halfplane
